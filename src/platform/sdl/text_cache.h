#pragma once
// TextCache: SDL_ttf text turned into textures, one per distinct (string, face, pixel line height,
// bold, line alignment), the least recently used dropped past kMaxTextures. Text is rendered in
// white and tinted by the renderer, so colour changes and fades reuse the same texture.
// Faces: <fonts>/display.ttf (bold condensed display face) and <fonts>/body.ttf; a missing face
// falls back to the other, then to any .ttf in the folder; with none, text is not drawn and one
// warning is written. Textures belong to the SDL_Renderer given at construction, which must
// outlive this cache.
#include <filesystem>
#include <list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/engine/draw_list.h"
#include "platform/sdl/sdl_ptr.h"
#include "platform/services/log.h"

namespace nf::sdl {

struct RenderedText {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // pixels
};

class TextCache {
  public:
    static constexpr std::size_t kMaxTextures = 256;
    static constexpr int kMinLineHeight = 2;    // pixels; smaller text is not drawn
    static constexpr int kMaxLineHeight = 512;  // pixels
    enum class LineAlign { Left, Center, Right };

    TextCache(SDL_Renderer* renderer, const std::filesystem::path& fontsFolder, services::Log* log);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    bool hasFonts() const { return !fontFiles_.empty(); }
    // The texture of the text at a line height of `lineHeight` pixels; nullopt for empty text, no
    // font, or a size outside the drawable range.
    std::optional<RenderedText> get(const std::string& text, engine::FontFace face, int lineHeight,
                                    bool bold, LineAlign align);
    std::size_t size() const { return entries_.size(); }

  private:
    struct Key {
        std::string text;
        engine::FontFace face;
        int lineHeight;
        bool bold;
        LineAlign align;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        Key key;
        TexturePtr texture;
        int width, height;
    };
    TTF_Font* font(engine::FontFace face, int lineHeight, bool bold);
    const std::filesystem::path* fontFile(engine::FontFace face) const;

    SDL_Renderer* renderer_;
    services::Log* log_;
    bool ttfReady_ = false;
    std::set<std::filesystem::path> unreadable_;  // font files that failed to open
    std::map<engine::FontFace, std::filesystem::path> fontFiles_;
    struct OpenFont {
        FontPtr font;
        double pointsPerLine;  // font size giving one pixel of line skip
        int points;            // the size it is set to now
    };
    std::map<std::pair<engine::FontFace, bool>, OpenFont> fonts_;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
};

}  // namespace nf::sdl
