/*
 * Resolves a component's shortcuts through its owner, so they may be used only once it is
 * attached.
 */
#include "platform/engine/component.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace nf::engine {

Transform& Component::transform() const {
    return owner_->transform();
}
Engine& Component::engine() const {
    return owner_->engine();
}
Launch& Component::launch() const {
    return owner_->engine().launch();
}

}  // namespace nf::engine
