/*
 * Keeps an object alive across scene loads, if its flag is set, by climbing to the topmost parent
 * and marking that one as persistent.
 */
#include "shell/pelk_keep_alive.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace nf::shell {

void PelkKeepAlive::start() {
    if (DontDestroyEnabled)
        Keep(gameObject());
}

void PelkKeepAlive::Keep(engine::GameObject& object) {
    engine::GameObject* root = &object;
    while (root->parent() != nullptr)
        root = root->parent();
    root->engine().dontDestroyOnLoad(*root);
}

}  // namespace nf::shell
