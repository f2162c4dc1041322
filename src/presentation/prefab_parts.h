#pragma once
// PrefabParts: the small steps the scene builders share: an object at a local position, a
// picture from the resources sized in world units, and a sprite by path (null when missing).
#include <string>
#include <string_view>

#include "platform/engine/engine.h"
#include "platform/engine/image.h"

namespace nf::presentation {

class PrefabParts {
  public:
    static services::SpritePtr spriteAt(engine::Engine& e, std::string_view path);
    static engine::GameObject& object(engine::Engine& e, std::string name,
                                      engine::GameObject* parent, engine::Vec3 position);
    static engine::Image& picture(engine::Engine& e, engine::GameObject& o, std::string_view path,
                                  float width, float height, int order);
};

}  // namespace nf::presentation
