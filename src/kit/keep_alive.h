#pragma once
// KeepAlive (historical name: PelkKeepAlive): keeps the object it sits on alive across scene
// changes (when `dontDestroyEnabled`). `Keep` is the one way the shell keeps an object alive: an
// object lives only as long as its parents, so the whole tree it belongs to is moved under the
// engine's persistent root.
#include "platform/engine/component.h"

namespace nf::engine {
class GameObject;
}

namespace nf::kit {

class KeepAlive : public engine::ComponentOf<KeepAlive> {
  public:
    bool dontDestroyEnabled = true;

    void start() override;

    // Keeps `object` (and so the tree it hangs in) alive across scene loads.
    static void keep(engine::GameObject& object);
};

}  // namespace nf::kit
