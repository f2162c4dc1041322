#pragma once
// SpriteLoader: the one sheet loader every display uses. `Load("reel", "tape1")` fetches the
// sheet "Sprites/reel" and returns its first sprite named exactly "tape1" (sheet order), or null
// when the sheet or the name is missing; the caller then shows no picture. Each call fetches the
// whole sheet, so callers load when they start or when a reel kind changes, never per frame.
// Single sprites need no loader: ask the resources for their path ("Sprites/reel/cherry").
#include <string_view>

#include "platform/services/sprite.h"

namespace nf::engine {
class Launch;
}
namespace nf::services {
class Resources;
}

namespace nf::kit {

class SpriteLoader {
  public:
    static constexpr std::string_view kSpriteFolder = "Sprites/";

    static services::SpritePtr load(services::Resources& resources, std::string_view fileName,
                                    std::string_view spriteName);
    // The same over the launch's resources; null when the launch has none.
    static services::SpritePtr load(engine::Launch& launch, std::string_view fileName,
                                    std::string_view spriteName);
};

}  // namespace nf::kit
