/*
 * Turns text into textures and keeps the most recently used ones. The constructor settles which
 * file serves each face; get() then looks for a finished texture and, failing that, takes a font
 * from font(), renders the text in white and uploads it. entries_ holds the textures with the
 * latest used in front, and index_ finds them by key through iterators into that list, so the two
 * must change together. Without SDL_ttf or a usable font get() returns nothing, and the program
 * runs on without text.
 */
#include "platform/sdl/text_cache.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace nf::sdl {

namespace fs = std::filesystem;

namespace {

constexpr int kReferencePoints = 100;  // size at which a face's line skip is measured
constexpr const char* kDisplayFile = "display.ttf";
constexpr const char* kBodyFile = "body.ttf";

// The fallback is the first font by path, sorted because a folder is listed in no fixed order. A
// folder that cannot be read sets `ec` and counts as empty.
std::optional<fs::path> anyFont(const fs::path& folder) {
    std::error_code ec;
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.path().extension() == ".ttf" || e.path().extension() == ".TTF")
            found.push_back(e.path());
    if (found.empty())
        return std::nullopt;
    std::sort(found.begin(), found.end());
    return found.front();
}

}  // namespace

std::size_t TextCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::string>{}(k.text);
    // Folds one field into the hash, shifting so that the order of the fields matters. Without it
    // the same text in another size or weight would land in the same bucket.
    const auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(std::size_t(k.face));
    mix(std::size_t(k.lineHeight));
    mix(std::size_t(k.bold));
    mix(std::size_t(k.align));
    return h;
}

TextCache::TextCache(SDL_Renderer* renderer, const fs::path& fontsFolder, services::Log* log)
    : renderer_(renderer), log_(log) {
    // SDL_ttf counts its initialisations, so the destructor calls TTF_Quit only when this one
    // succeeded.
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) {
        if (log)
            log->warning(std::string("Text: SDL_ttf unavailable, text is not drawn: ") +
                         TTF_GetError());
        return;
    }
    std::error_code ec;
    const auto existing = [&](const char* name) -> std::optional<fs::path> {
        const fs::path p = fontsFolder / name;
        if (fs::is_regular_file(p, ec))
            return p;
        return std::nullopt;
    };
    auto display = existing(kDisplayFile);
    auto body = existing(kBodyFile);
    const auto fallback = anyFont(fontsFolder);
    // A missing face is drawn in another one; said once, so a broken install shows in the log.
    if (log && (display || body || fallback)) {
        if (!display)
            log->warning("Text: missing font " + (fontsFolder / kDisplayFile).string() +
                         ", titles are drawn in another face");
        if (!body)
            log->warning("Text: missing font " + (fontsFolder / kBodyFile).string() +
                         ", text is drawn in another face");
    }
    // Display is settled first, as Body may then borrow it. With only body.ttf both faces use that
    // file; with only other.ttf Display takes it as the fallback and Body follows.
    if (!display)
        display = body ? body : fallback;
    if (!body)
        body = display;
    if (display)
        fontFiles_[engine::FontFace::Display] = *display;
    if (body)
        fontFiles_[engine::FontFace::Body] = *body;
    // Said in place of the two warnings above, which are held back when there is no font at all.
    if (fontFiles_.empty() && log)
        log->warning("Text: no font in " + fontsFolder.string() + ", text is not drawn");
    // Each face is opened now, so a file that is not a font is said once even when the run draws
    // no text in that face.
    for (const auto& [face, file] : fontFiles_)
        font(face, kMinLineHeight, false);
}

TextCache::~TextCache() {
    // The index goes first because it points into entries_. Fonts must be closed before TTF_Quit,
    // and the SDL renderer must still exist while the textures are destroyed.
    index_.clear();
    entries_.clear();
    fonts_.clear();
    if (ttfReady_)
        TTF_Quit();
}

const fs::path* TextCache::fontFile(engine::FontFace face) const {
    auto it = fontFiles_.find(face);
    return it == fontFiles_.end() ? nullptr : &it->second;
}

// Returns a font shared by all sizes of a face and weight: the next call may resize it, so use it
// before asking for another. Null when the face has no file, the file does not open or the size
// cannot be set.
TTF_Font* TextCache::font(engine::FontFace face, int lineHeight, bool bold) {
    const fs::path* file = fontFile(face);
    if (!file)
        return nullptr;
    const auto key = std::make_pair(face, bold);
    auto it = fonts_.find(key);
    if (it == fonts_.end()) {
        // One open font per face and weight, resized on demand: reopening reads the file again.
        if (unreadable_.count(*file) != 0)
            return nullptr;
        FontPtr opened(TTF_OpenFont(file->string().c_str(), kReferencePoints));
        // Remembered by file, not by face, so two faces sharing one broken file cause a single
        // warning.
        if (!opened) {
            // Tried once: the text of that face is not drawn, and the file is not read again.
            unreadable_.insert(*file);
            if (log_)
                log_->warning("Text: cannot read font " + file->string() + ": " + TTF_GetError() +
                              "; its text is not drawn");
            return nullptr;
        }
        if (bold)
            TTF_SetFontStyle(opened.get(), TTF_STYLE_BOLD);
        const int skip = TTF_FontLineSkip(opened.get());
        // Callers give a line height, but SDL_ttf wants points. If 100 points give a line skip of
        // 125, this is 0.8, and a line height of 40 is opened at 32 points.
        const double perLine = skip > 0 ? double(kReferencePoints) / skip : 1.0;
        it = fonts_.emplace(key, OpenFont{std::move(opened), perLine, kReferencePoints}).first;
    }
    OpenFont& f = it->second;
    const int points = std::max(1, int(std::lround(lineHeight * f.pointsPerLine)));
    if (points != f.points) {
        // On failure f.points keeps its old value, so the next call for this size tries again.
        if (TTF_SetFontSize(f.font.get(), points) != 0)
            return nullptr;
        f.points = points;
    }
    return f.font.get();
}

std::optional<RenderedText> TextCache::get(const std::string& text, engine::FontFace face,
                                           int lineHeight, bool bold, LineAlign align) {
    if (text.empty() || lineHeight < kMinLineHeight || !ttfReady_)
        return std::nullopt;
    // Capped before the key is made, so all larger heights share one texture. The size returned is
    // that of the capped text, not of the height asked for.
    lineHeight = std::min(lineHeight, kMaxLineHeight);
    Key key{text, face, lineHeight, bold, align};
    if (auto it = index_.find(key); it != index_.end()) {
        // splice moves the entry to the front without copying it, so the iterator held in index_
        // stays valid.
        entries_.splice(entries_.begin(), entries_, it->second);
        const Entry& e = *it->second;
        return RenderedText{e.texture.get(), e.width, e.height};
    }
    TTF_Font* f = font(face, lineHeight, bold);
    if (!f)
        return std::nullopt;
    // Set before each rendering, since one font serves every alignment and still has the last one
    // used.
    TTF_SetFontWrappedAlign(f, align == LineAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                               : align == LineAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                           : TTF_WRAPPED_ALIGN_CENTER);
    // Wrap length 0: lines break only at the text's own newlines.
    SurfacePtr surface(
        TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255}, 0));
    // Failures from here on are not stored, so the same text is tried again at the next request.
    if (!surface)
        return std::nullopt;
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!texture)
        return std::nullopt;
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    // Drops the entry unused for longest. Its index record goes first, as the key is read from the
    // entry. This destroys a texture an earlier get() may have handed out, so callers should ask
    // again rather than keep the pointer.
    if (entries_.size() >= kMaxTextures) {
        index_.erase(entries_.back().key);
        entries_.pop_back();
    }
    // The entry takes a copy of the key, needed later for eviction; the original is then moved
    // into the index.
    entries_.push_front(Entry{key, std::move(texture), surface->w, surface->h});
    index_.emplace(std::move(key), entries_.begin());
    const Entry& e = entries_.front();
    return RenderedText{e.texture.get(), e.width, e.height};
}

}  // namespace nf::sdl
