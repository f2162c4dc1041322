#pragma once
// Button: makes its object's picture (Image, or SpriteRenderer) clickable. A press is a pointer
// down and up on the same button, topmost first; the engine then calls the handler of that name
// on the current scene's Screen, exactly as a script line or a key would. `touchSize` gives the
// button a touch area of its own, centred on the object, that takes presses in place of the
// picture at the picture's place in draw order (a cover above still catches them first): larger
// than a small picture, or split with a neighbour where the pictures meet.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace nf::engine {

class Button : public ComponentOf<Button> {
  public:
    Button() = default;
    explicit Button(std::string handlerName) : handler(std::move(handlerName)) {}
    std::string handler;
    bool interactable = true;
    // Width and height of the touch area in world units (the object's scale not applied); zero:
    // the picture is the touch area.
    Vec2 touchSize{};
    // Whether the world point lies in the touch area.
    bool inTouchArea(Vec2 world) const;
};

}  // namespace nf::engine
