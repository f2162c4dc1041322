#pragma once
// Button: makes its object's picture (Image, or SpriteRenderer) clickable. A press is a pointer
// down and up on the same button, topmost first; the engine then calls the handler of that name
// on the current scene's Screen, exactly as a script line or a key would.
#include <string>

#include "platform/engine/component.h"

namespace nf::engine {

class Button : public ComponentOf<Button> {
  public:
    Button() = default;
    explicit Button(std::string handlerName) : handler(std::move(handlerName)) {}
    std::string handler;
    bool interactable = true;
};

}  // namespace nf::engine
