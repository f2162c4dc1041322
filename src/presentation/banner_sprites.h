#pragma once
// BannerSprites: the key words of the banners and the pictures they show, all under
// "Sprites/rogo/". A word a banner does not know shows the "win" picture. Loading keeps the
// previous picture when the resource is missing.
#include <string>
#include <string_view>

#include "platform/services/sprite.h"

namespace nf::services {
class Resources;
}

namespace nf::presentation {

class BannerSprites {
  public:
    static constexpr std::string_view kFallback = "Sprites/rogo/win";
    // The result banner (winDisplay).
    static std::string_view dispwinPath(std::string_view word);
    // The blinking notice (blinkingNotice).
    static std::string_view info2Path(std::string_view word);
    // The sliding bar (info).
    static std::string_view infoPath(std::string_view word);
    // Loads `path` into `sprite`; leaves it as it was when the resource is missing.
    static void load(services::Resources* resources, std::string_view path,
                     services::SpritePtr& sprite);
};

}  // namespace nf::presentation
