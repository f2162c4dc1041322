/*
 * Walks the parent links up to the topmost object and marks that one, so siblings and ancestors of
 * the given object persist too.
 */
#include "kit/keep_alive.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace nf::kit {

void KeepAlive::start() {
    if (dontDestroyEnabled)
        keep(gameObject());
}

void KeepAlive::keep(engine::GameObject& object) {
    engine::GameObject* root = &object;
    while (root->parent() != nullptr)
        root = root->parent();
    root->engine().dontDestroyOnLoad(*root);
}

}  // namespace nf::kit
