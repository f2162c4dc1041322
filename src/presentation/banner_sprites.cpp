/*
 * Maps a banner's word to a resource path and loads the picture at that path. The path functions
 * only look words up in fixed tables and touch no resources; load() takes the resulting path and
 * does the loading.
 */
#include "presentation/banner_sprites.h"

#include <array>
#include <utility>

#include "platform/services/resources.h"

namespace nf::presentation {

namespace {
using Row = std::pair<std::string_view, std::string_view>;
// The lookup matches the whole word, case and spaces included: "win" is not "WIN" and gets the
// fallback.
constexpr std::array<Row, 11> kDispwin = {{
    {"WIN", "Sprites/rogo/win"},
    {"LOSE", "Sprites/rogo/lose"},
    {"DRAW", "Sprites/rogo/draw"},
    {"BLUE7 BONUS", "Sprites/rogo/blue7bonus"},
    {"SUPER BONUS", "Sprites/rogo/superbonus"},
    {"BINGO WIN", "Sprites/rogo/bingowin"},
    {"FREE GAME", "Sprites/rogo/freegame"},
    {"CHANCE", "Sprites/rogo/CHANCE"},
    {"DRAGON BONUS", "Sprites/rogo/DRAGON BONUS"},
    {"NUMBER BONUS", "Sprites/rogo/NUMBER BONUS"},
    {"DICE BONUS", "Sprites/rogo/DICE BONUS"},
}};
constexpr std::array<Row, 4> kInfo2 = {{
    {"GOOD LUCK!!", "Sprites/rogo/good luck"},
    {"SUPER BONUS", "Sprites/rogo/superbonus"},
    {"LIMIT", "Sprites/rogo/limit"},
    {"something happen", "Sprites/rogo/something happen"},
}};

// Scans in order and returns the first match; the returned view points at a string literal, so it
// stays valid for the whole run.
template <std::size_t N>
std::string_view lookup(const std::array<Row, N>& table, std::string_view word) {
    for (const Row& row : table)
        if (row.first == word)
            return row.second;
    return BannerSprites::kFallback;
}
}  // namespace

std::string_view BannerSprites::dispwinPath(std::string_view word) {
    return lookup(kDispwin, word);
}

std::string_view BannerSprites::info2Path(std::string_view word) {
    return lookup(kInfo2, word);
}

std::string_view BannerSprites::infoPath(std::string_view word) {
    return word == "SELECT YOUR REEL" ? "Sprites/rogo/selectyourreel" : kFallback;
}

// Without a resource service the sprite is left alone.
void BannerSprites::load(services::Resources* resources, std::string_view path,
                         services::SpritePtr& sprite) {
    if (!resources)
        return;
    // The result is tested before it is moved, so a null one never replaces the picture on show.
    if (auto loaded = resources->sprite(path))
        sprite = std::move(loaded);
}

}  // namespace nf::presentation
