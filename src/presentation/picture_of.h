#pragma once
// PictureOf: the picture a decoration works on: the object's Image, else its SpriteRenderer, else
// any other drawable it carries (null when it has none).
#include "platform/engine/drawable.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/sprite_renderer.h"

namespace nf::presentation {

class PictureOf {
  public:
    static engine::Drawable* get(const engine::GameObject& object) {
        if (auto* image = object.getComponent<engine::Image>())
            return image;
        if (auto* sprite = object.getComponent<engine::SpriteRenderer>())
            return sprite;
        return object.getComponent<engine::Drawable>();
    }
};

}  // namespace nf::presentation
