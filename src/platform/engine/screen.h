#pragma once
// Screen: the controller component of a scene (title, play, shop ...). It publishes its handler
// table: the names its buttons, keys and scripts call. The engine finds the current scene's
// Screen and calls handlers through it, so a button press, a key and a script line all take the
// same path and the same acceptance rules.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/input.h"
#include "platform/engine/math.h"

namespace nf::engine {

class Screen : public Component {
  public:
    // Calls the handler of that name; false when this screen has no such handler.
    virtual bool invoke(std::string_view handler) = 0;
    // Keyboard: each screen maps its own keys (usually to invoke()).
    virtual void onKey(Key /*key*/) {}
    // Every pointer down, move and up, at its world point (drags and swipes); a press on a
    // button is still answered through invoke() as well.
    virtual void onPointer(InputEvent::Type /*type*/, Vec2 /*world*/) {}
    // A file handed to the game (InputEvent::Type::Drop); a screen that takes none ignores it.
    virtual void onDrop(const std::string& /*path*/) {}
};

// A scene as registered with the engine: its name, the builder that makes its objects, and the
// handler names its Screen answers (checked against scripts before the first frame).
class Engine;
struct SceneInfo {
    std::string name;
    void (*build)(Engine&) = nullptr;
    std::vector<std::string> handlers;
};

}  // namespace nf::engine
