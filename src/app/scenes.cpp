#include "app/scenes.h"

#include "platform/engine/engine.h"
#include "shell/shell_scenes.h"

namespace nf::app {

void registerGameScenes(engine::Engine& engine) {
    // Start-up and logo ("Startup", the first scene), title and other apps.
    shell::ShellScenes::registerScenes(engine);
}

}  // namespace nf::app
