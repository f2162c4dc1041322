#include "app/scenes.h"

#include "platform/engine/engine.h"

namespace nf::app {

void registerGameScenes(engine::Engine& engine) {
    (void)engine;
}

}  // namespace nf::app
