#include "platform/sdl/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace nf::sdl {

namespace {

using engine::Vec2;

Uint8 channel(float v) {
    return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color toSdl(const engine::Color& c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
Vec2 operator*(Vec2 a, float s) {
    return {a.x * s, a.y * s};
}
float length(Vec2 a) {
    return std::hypot(a.x, a.y);
}
float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

SDL_Vertex vertex(Vec2 at, SDL_Color color, float u, float v) {
    return SDL_Vertex{SDL_FPoint{at.x, at.y}, color, SDL_FPoint{u, v}};
}

constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

constexpr float kUprightTolerance = 1e-3f;         // pixels two corners may differ by and line up
constexpr Uint8 kWhite[4] = {255, 255, 255, 255};  // the picture of a solid quad

// x / 255 rounded, exact for 0 .. 255 * 255.
inline unsigned div255(unsigned x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// The first pixel whose centre lies at or after `edge`.
int firstCentreAtOrAfter(float edge) {
    return int(std::ceil(edge - 0.5f));
}

// A quad's colour and opacity applied to picture pixels, as tables of the 256 values of each
// channel, so a pixel is tinted by four look-ups.
struct Tint {
    Uint8 channel[4][256];
    explicit Tint(const unsigned (&mod)[4]) {
        for (int c = 0; c < 4; ++c)
            for (unsigned v = 0; v < 256; ++v)
                channel[c][v] = Uint8(div255(v * mod[c]));
    }
};

// The quad's corners in pixels; false when its sides do not run along the target's rows and
// columns (turned).
bool uprightCorners(const engine::DrawQuad& quad, const Projection& p, Vec2 (&c)[4]) {
    for (int i = 0; i < 4; ++i)
        c[i] = p.toPixels(quad.corners[i]);
    const auto same = [](float a, float b) { return std::fabs(a - b) <= kUprightTolerance; };
    return same(c[0].y, c[1].y) && same(c[2].y, c[3].y) && same(c[0].x, c[3].x) &&
           same(c[1].x, c[2].x);
}

// Pixels a quad's corners leave around it: sampling and triangle edges stay inside one.
constexpr int kQuadMargin = 2;

// The pixels a quad can touch on a target of the given size, its margin included; nullopt when a
// corner is not a number.
std::optional<SDL_Rect> quadPixels(const engine::DrawQuad& quad, const Projection& p,
                                   int pixelWidth, int pixelHeight) {
    Vec2 lo = p.toPixels(quad.corners[0]), hi = lo;
    for (const Vec2 corner : quad.corners) {
        const Vec2 at = p.toPixels(corner);
        lo = {std::min(lo.x, at.x), std::min(lo.y, at.y)};
        hi = {std::max(hi.x, at.x), std::max(hi.y, at.y)};
    }
    if (!std::isfinite(lo.x) || !std::isfinite(lo.y) || !std::isfinite(hi.x) ||
        !std::isfinite(hi.y))
        return std::nullopt;
    const auto edge = [](float v, float limit) { return std::clamp(v, -1.0f, limit + 1); };
    const int x0 = int(std::floor(edge(lo.x, float(pixelWidth)))) - kQuadMargin;
    const int y0 = int(std::floor(edge(lo.y, float(pixelHeight)))) - kQuadMargin;
    const int x1 = int(std::ceil(edge(hi.x, float(pixelWidth)))) + kQuadMargin;
    const int y1 = int(std::ceil(edge(hi.y, float(pixelHeight)))) + kQuadMargin;
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

// One picture pixel (straight RGBA) tinted and laid over `dst`: normal blending (colour by
// opacity over what is there, opacity accumulated) or additive (colour by opacity added,
// opacity kept), as SDL's software renderer blends.
template <bool Additive>
inline void blendPixel(Uint8* dst, const Uint8* src, const Tint& tint) {
    const unsigned a = tint.channel[3][src[3]];
    if (a == 0)
        return;
    const unsigned r = tint.channel[0][src[0]], g = tint.channel[1][src[1]],
                   b = tint.channel[2][src[2]];
    if constexpr (Additive) {
        dst[0] = Uint8(std::min(255u, dst[0] + div255(r * a)));
        dst[1] = Uint8(std::min(255u, dst[1] + div255(g * a)));
        dst[2] = Uint8(std::min(255u, dst[2] + div255(b * a)));
    } else {
        if (a == 255) {
            const Uint8 px[4] = {Uint8(r), Uint8(g), Uint8(b), 255};
            std::memcpy(dst, px, 4);
            return;
        }
        const unsigned k = 255 - a;
        dst[0] = Uint8(div255(r * a + dst[0] * k));
        dst[1] = Uint8(div255(g * a + dst[1] * k));
        dst[2] = Uint8(div255(b * a + dst[2] * k));
        dst[3] = Uint8(a + div255(dst[3] * k));
    }
}

// One row of a fill: picture columns through `column` (byte offsets into `row`), or the solid
// colour when `row` is null.
template <bool Additive>
void blendRow(Uint8* dst, int n, const Uint8* row, const int* column, const Tint& tint) {
    if (!row) {
        for (int i = 0; i < n; ++i, dst += 4)
            blendPixel<Additive>(dst, kWhite, tint);
        return;
    }
    for (int i = 0; i < n; ++i, dst += 4)
        blendPixel<Additive>(dst, row + column[i], tint);
}

// Whether a command can draw inside `area`: a text or a line always may (a text's glyphs may
// reach past its box), a quad when its pixels touch the area.
bool reaches(const engine::DrawCommand& command, const SDL_Rect& area, const Projection& p,
             int pixelWidth, int pixelHeight) {
    const auto* quad = std::get_if<engine::DrawQuad>(&command.item);
    const std::optional<SDL_Rect> touched =
        quad ? quadPixels(*quad, p, pixelWidth, pixelHeight) : std::nullopt;
    return !touched || SDL_HasIntersection(&*touched, &area);
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, const std::filesystem::path& fontsFolder,
                   services::Log* log, SDL_Surface* target)
    : renderer_(renderer),
      target_(target && target->format->format == SDL_PIXELFORMAT_RGBA32 ? target : nullptr),
      texts_(renderer, fontsFolder, log) {}

Renderer::~Renderer() = default;

void Renderer::draw(const engine::DrawList& list, int pixelWidth, int pixelHeight,
                    const SDL_Rect* area) {
    const SDL_Color bg = toSdl(list.view.background);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
    const SDL_Rect whole =
        target_ ? SDL_Rect{0, 0, target_->w, target_->h} : SDL_Rect{0, 0, pixelWidth, pixelHeight};
    if (area) {
        if (!SDL_IntersectRect(area, &whole, &clip_))
            return;
        SDL_RenderSetClipRect(renderer_, &clip_);
        SDL_RenderFillRect(renderer_, &clip_);  // a clear would ignore the clip
    } else {
        clip_ = whole;
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderClear(renderer_);
    }
    const Projection p(list.view, pixelWidth, pixelHeight);
    std::size_t first = 0;
    for (std::size_t i = list.commands.size(); i-- > 0;) {
        const auto* quad = std::get_if<engine::DrawQuad>(&list.commands[i].item);
        if (quad && coversTarget(*quad, p)) {
            first = i;
            break;
        }
    }
    for (std::size_t i = first; i < list.commands.size(); ++i) {
        const engine::DrawCommand& command = list.commands[i];
        // Drawn only inside the area: a quad that lies wholly outside it changes nothing.
        if (area && !reaches(command, clip_, p, pixelWidth, pixelHeight))
            continue;
        std::visit(
            [&](const auto& item) {
                using T = std::decay_t<decltype(item)>;
                if constexpr (std::is_same_v<T, engine::DrawQuad>) {
                    drawQuad(item, p);
                } else if constexpr (std::is_same_v<T, engine::DrawLine>) {
                    drawLine(item, p);
                } else {
                    drawText(item, p);
                }
            },
            command.item);
    }
}

std::optional<SDL_Rect> Renderer::changedArea(const engine::DrawList& before,
                                              const engine::DrawList& after, int pixelWidth,
                                              int pixelHeight) {
    if (!(before.view == after.view))
        return std::nullopt;
    const Projection p(after.view, pixelWidth, pixelHeight);
    std::optional<SDL_Rect> area;
    const auto changes = [&](const engine::DrawCommand& command) {
        const auto* quad = std::get_if<engine::DrawQuad>(&command.item);
        if (!quad)
            return false;  // a text's glyphs may reach past its box
        const std::optional<SDL_Rect> r = quadPixels(*quad, p, pixelWidth, pixelHeight);
        if (!r)
            return false;
        if (area)
            SDL_UnionRect(&*area, &*r, &*area);
        else
            area = r;
        return true;
    };
    const auto& was = before.commands;
    const auto& now = after.commands;
    if (was.size() == now.size()) {
        for (std::size_t i = 0; i < now.size(); ++i)
            if (!(was[i] == now[i]) && (!changes(was[i]) || !changes(now[i])))
                return std::nullopt;
    } else {
        // A command came or went (a lamp that fades out leaves the list): what lies between the
        // lists' common beginning and common end changed.
        const std::size_t shorter = std::min(was.size(), now.size());
        std::size_t head = 0, tail = 0;
        while (head < shorter && was[head] == now[head])
            ++head;
        while (tail < shorter - head && was[was.size() - 1 - tail] == now[now.size() - 1 - tail])
            ++tail;
        for (std::size_t i = head; i < was.size() - tail; ++i)
            if (!changes(was[i]))
                return std::nullopt;
        for (std::size_t i = head; i < now.size() - tail; ++i)
            if (!changes(now[i]))
                return std::nullopt;
    }
    const SDL_Rect whole{0, 0, pixelWidth, pixelHeight};
    SDL_Rect inside{0, 0, 0, 0};
    if (!area || !SDL_IntersectRect(&*area, &whole, &inside))
        return SDL_Rect{0, 0, 0, 0};
    if (2 * std::int64_t(inside.w) * inside.h > std::int64_t(pixelWidth) * pixelHeight)
        return std::nullopt;  // most of the picture: drawn whole
    return inside;
}

std::vector<engine::DrawCommand> Renderer::commandsReaching(const engine::DrawList& list,
                                                            const SDL_Rect& area, int pixelWidth,
                                                            int pixelHeight) {
    const Projection p(list.view, pixelWidth, pixelHeight);
    std::vector<engine::DrawCommand> reaching;
    for (const engine::DrawCommand& command : list.commands)
        if (reaches(command, area, p, pixelWidth, pixelHeight))
            reaching.push_back(command);
    return reaching;
}

void Renderer::drawGeometry(SDL_Texture* texture, bool additive) {
    const SDL_BlendMode mode = additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    if (texture) {
        SDL_SetTextureBlendMode(texture, mode);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    }
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), int(vertices_.size()), indices_.data(),
                       int(indices_.size()));
}

SDL_Texture* Renderer::textureFor(const services::SpritePtr& sprite) {
    const auto& image = sprite->image;
    if (!image)
        return nullptr;
    // The texture first: once it is made the pixels may have gone.
    auto it = textures_.find(image->id);
    if (it != textures_.end() && it->second.image.lock() == image)
        return it->second.texture.get();
    const std::shared_ptr<void> pixels = image->pixels.held();
    if (!pixels)
        return nullptr;
    TexturePtr texture(
        SDL_CreateTextureFromSurface(renderer_, static_cast<SDL_Surface*>(pixels.get())));
    if (!texture)
        return nullptr;
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    SDL_Texture* raw = texture.get();
    textures_[image->id] = CachedTexture{image, std::move(texture)};
    if (releasePixels_ && !target_)
        image->pixels.release();
    return raw;
}

SDL_Texture* Renderer::sparkTexture() {
    if (spark_)
        return spark_.get();
    // White with a soft round falloff of opacity: bright core, no hard rim.
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, kSparkTextureSize, kSparkTextureSize, 32,
                                                      SDL_PIXELFORMAT_RGBA32));
    if (!surface)
        return nullptr;
    const float half = kSparkTextureSize / 2.0f;
    auto* pixels = static_cast<Uint8*>(surface->pixels);
    for (int y = 0; y < kSparkTextureSize; ++y) {
        for (int x = 0; x < kSparkTextureSize; ++x) {
            const float d = std::hypot(x + 0.5f - half, y + 0.5f - half) / half;
            const float a = d >= 1 ? 0 : (1 - d) * (1 - d) * (3 - 2 * (1 - d));
            Uint8* px = pixels + std::ptrdiff_t{y} * surface->pitch + std::ptrdiff_t{x} * 4;
            px[0] = px[1] = px[2] = 255;
            px[3] = channel(std::sqrt(a));
        }
    }
    spark_.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (spark_)
        SDL_SetTextureScaleMode(spark_.get(), SDL_ScaleModeLinear);
    return spark_.get();
}

bool Renderer::opaque(const services::SpritePtr& sprite) {
    auto it = opacity_.find(sprite.get());
    if (it != opacity_.end() && it->second.sprite.lock() == sprite)
        return it->second.opaque;
    bool all = false;
    const std::shared_ptr<void> pixels = sprite->image ? sprite->image->pixels.held() : nullptr;
    const auto* picture = static_cast<const SDL_Surface*>(pixels.get());
    if (picture && picture->format->format == SDL_PIXELFORMAT_RGBA32 && sprite->x >= 0 &&
        sprite->y >= 0 && sprite->width > 0 && sprite->height > 0 &&
        sprite->x + sprite->width <= picture->w && sprite->y + sprite->height <= picture->h) {
        all = true;
        for (int y = sprite->y; all && y < sprite->y + sprite->height; ++y) {
            const Uint8* row =
                static_cast<const Uint8*>(picture->pixels) + std::ptrdiff_t{y} * picture->pitch;
            for (int x = sprite->x; x < sprite->x + sprite->width; ++x)
                if (row[x * 4 + 3] != 255) {
                    all = false;
                    break;
                }
        }
    }
    opacity_[sprite.get()] = Opacity{sprite, all};
    return all;
}

bool Renderer::coversTarget(const engine::DrawQuad& quad, const Projection& p) {
    if (quad.additive || quad.round || toSdl(quad.color).a != 255)
        return false;
    Vec2 c[4];
    if (!uprightCorners(quad, p, c))
        return false;
    const Vec2 c0 = c[0], c1 = c[1], c3 = c[3];
    // The filler fills exactly the pixels whose centres the quad holds, nearest-sampled. A GPU's
    // edge pixels may fall either way, and its linear sampling reaches half a picture pixel past
    // the sprite into its neighbours on the sheet: there the quad must reach a pixel and a picture
    // pixel further.
    float inset = 0;
    if (!target_) {
        inset = 1;
        if (quad.sprite && quad.sprite->width > 0 && quad.sprite->height > 0)
            inset += std::max(std::fabs(c1.x - c0.x) / float(quad.sprite->width),
                              std::fabs(c0.y - c3.y) / float(quad.sprite->height));
    }
    if (firstCentreAtOrAfter(std::min(c0.x, c1.x) + inset) > clip_.x ||
        firstCentreAtOrAfter(std::max(c0.x, c1.x) - inset) < clip_.x + clip_.w ||
        firstCentreAtOrAfter(std::min(c0.y, c3.y) + inset) > clip_.y ||
        firstCentreAtOrAfter(std::max(c0.y, c3.y) - inset) < clip_.y + clip_.h)
        return false;
    return !quad.sprite || opaque(quad.sprite);
}

bool Renderer::fillUpright(const engine::DrawQuad& quad, const Projection& p) {
    if (quad.round)
        return false;
    Vec2 c[4];
    if (!uprightCorners(quad, p, c))
        return false;
    const Vec2 c0 = c[0], c1 = c[1], c3 = c[3];
    std::shared_ptr<void> pixels;  // held while the quad is filled
    const SDL_Surface* picture = nullptr;
    int sx = 0, sy = 0, sw = 1, sh = 1;
    if (quad.sprite) {
        const auto& image = quad.sprite->image;
        if (image)
            pixels = image->pixels.held();
        if (!pixels)
            return true;  // nothing to draw, as on the SDL path
        picture = static_cast<const SDL_Surface*>(pixels.get());
        if (picture->format->format != SDL_PIXELFORMAT_RGBA32)
            return false;
        sx = quad.sprite->x;
        sy = quad.sprite->y;
        sw = quad.sprite->width;
        sh = quad.sprite->height;
        if (sw <= 0 || sh <= 0 || sx < 0 || sy < 0 || sx + sw > picture->w || sy + sh > picture->h)
            return false;
    }
    const float width = c1.x - c0.x, height = c0.y - c3.y;  // signed: mirrored when negative
    if (std::fabs(width) < kUprightTolerance || std::fabs(height) < kUprightTolerance)
        return true;
    const int x0 = std::max(clip_.x, firstCentreAtOrAfter(std::min(c0.x, c1.x)));
    const int x1 = std::min(clip_.x + clip_.w, firstCentreAtOrAfter(std::max(c0.x, c1.x)));
    const int y0 = std::max(clip_.y, firstCentreAtOrAfter(std::min(c0.y, c3.y)));
    const int y1 = std::min(clip_.y + clip_.h, firstCentreAtOrAfter(std::max(c0.y, c3.y)));
    if (x0 >= x1 || y0 >= y1)
        return true;
    SDL_RenderFlush(renderer_);  // what the SDL renderer has queued lies underneath
    const SDL_Color color = toSdl(quad.color);
    const unsigned mod[4] = {color.r, color.g, color.b, color.a};
    // The picture's left edge is at corner 0 and its top at corner 3, mirrored or not.
    columns_.resize(std::size_t(x1 - x0));
    for (int x = x0; x < x1; ++x) {
        const int u = int(std::floor((x + 0.5f - c0.x) / width * float(sw)));
        columns_[std::size_t(x - x0)] = (sx + std::clamp(u, 0, sw - 1)) * 4;
    }
    auto* targetPixels = static_cast<Uint8*>(target_->pixels);
    const bool plain =
        !quad.additive && mod[0] == 255 && mod[1] == 255 && mod[2] == 255 && mod[3] == 255;
    const Tint tint(mod);
    for (int y = y0; y < y1; ++y) {
        Uint8* dst = targetPixels + std::ptrdiff_t{y} * target_->pitch + std::ptrdiff_t{x0} * 4;
        const int n = x1 - x0;
        const Uint8* row = nullptr;
        if (picture) {
            const int v =
                std::clamp(int(std::floor((y + 0.5f - c3.y) / height * float(sh))), 0, sh - 1);
            row = static_cast<const Uint8*>(picture->pixels) +
                  std::ptrdiff_t{sy + v} * picture->pitch;
        }
        const int* column = columns_.data();
        if (plain && row) {
            // Untinted and opaque: most pixels of a picture are copied as they are.
            for (int i = 0; i < n; ++i, dst += 4) {
                const Uint8* src = row + column[i];
                if (src[3] == 255)
                    std::memcpy(dst, src, 4);
                else if (src[3] != 0)
                    blendPixel<false>(dst, src, tint);
            }
        } else if (quad.additive) {
            blendRow<true>(dst, n, row, column, tint);
        } else {
            blendRow<false>(dst, n, row, column, tint);
        }
    }
    return true;
}

void Renderer::drawQuad(const engine::DrawQuad& quad, const Projection& p) {
    const SDL_Color color = toSdl(quad.color);
    if (color.a == 0 && !quad.additive)
        return;
    if (target_ && fillUpright(quad, p))
        return;
    SDL_Texture* texture = nullptr;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (quad.sprite) {
        texture = textureFor(quad.sprite);
        if (!texture)
            return;
        const auto& image = *quad.sprite->image;
        u0 = float(quad.sprite->x) / image.width;
        u1 = float(quad.sprite->x + quad.sprite->width) / image.width;
        v0 = float(quad.sprite->y) / image.height;
        v1 = float(quad.sprite->y + quad.sprite->height) / image.height;
    } else if (quad.round) {
        texture = sparkTexture();
        if (!texture)
            return;
    }
    // Corners run bottom-left, bottom-right, top-right, top-left; the picture's top is v0.
    vertices_ = {vertex(p.toPixels(quad.corners[0]), color, u0, v1),
                 vertex(p.toPixels(quad.corners[1]), color, u1, v1),
                 vertex(p.toPixels(quad.corners[2]), color, u1, v0),
                 vertex(p.toPixels(quad.corners[3]), color, u0, v0)};
    indices_.assign(std::begin(kQuadIndices), std::end(kQuadIndices));
    drawGeometry(texture, quad.additive);
}

void Renderer::drawLine(const engine::DrawLine& line, const Projection& p) {
    std::vector<Vec2> points;
    points.reserve(line.points.size());
    for (const Vec2& w : line.points) {
        const Vec2 px = p.toPixels(w);
        if (points.empty() || length(px - points.back()) > 1e-3f)
            points.push_back(px);
    }
    const float half = line.width * p.scale() / 2;
    if (points.size() < 2 || half <= 0)
        return;
    const SDL_Color color = toSdl(line.color);
    const auto normalOf = [&](std::size_t i) {  // unit normal of segment i -> i+1
        const Vec2 d = points[i + 1] - points[i];
        const float len = length(d);
        return Vec2{-d.y / len, d.x / len};
    };
    vertices_.clear();
    indices_.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
        Vec2 offset;
        if (i == 0) {
            offset = normalOf(0) * half;
        } else if (i + 1 == points.size()) {
            offset = normalOf(i - 1) * half;
        } else {
            // Mitre: along the mean of the two normals, long enough to keep the width.
            const Vec2 a = normalOf(i - 1), b = normalOf(i);
            Vec2 m = a + b;
            const float ml = length(m);
            m = ml < 1e-4f ? a : m * (1 / ml);
            const float cosHalf = std::max(dot(m, b), 1.0f / kMiterLimit);
            offset = m * (half / cosHalf);
        }
        vertices_.push_back(vertex(points[i] + offset, color, 0, 0));
        vertices_.push_back(vertex(points[i] - offset, color, 0, 0));
        if (i > 0) {
            const int k = int(2 * i);
            for (int idx : {k - 2, k - 1, k + 1, k - 2, k + 1, k})
                indices_.push_back(idx);
        }
    }
    drawGeometry(nullptr, line.additive);
}

void Renderer::drawText(const engine::DrawText& text, const Projection& p) {
    const SDL_Color color = toSdl(text.color);
    if (color.a == 0)
        return;
    const int lineHeight = int(std::lround(text.size * p.scale()));
    using A = engine::TextAlign;
    const int column =
        (text.align == A::UpperLeft || text.align == A::MiddleLeft || text.align == A::LowerLeft)
            ? 0
        : (text.align == A::UpperRight || text.align == A::MiddleRight ||
           text.align == A::LowerRight)
            ? 2
            : 1;
    const int row =
        (text.align == A::UpperLeft || text.align == A::UpperCenter || text.align == A::UpperRight)
            ? 0
        : (text.align == A::LowerLeft || text.align == A::LowerCenter ||
           text.align == A::LowerRight)
            ? 2
            : 1;
    const auto lineAlign = column == 0   ? TextCache::LineAlign::Left
                           : column == 2 ? TextCache::LineAlign::Right
                                         : TextCache::LineAlign::Center;
    const auto rendered = texts_.get(text.text, text.font, lineHeight, text.bold, lineAlign);
    if (!rendered)
        return;
    // The box's own axes in pixels: x from its left edge to its right, y from bottom to top.
    const Vec2 origin = p.toPixels(text.corners[0]);
    Vec2 ax = p.toPixels(text.corners[1]) - origin;
    Vec2 ay = p.toPixels(text.corners[3]) - origin;
    const float boxW = length(ax), boxH = length(ay);
    ax = boxW > 1e-3f ? ax * (1 / boxW) : Vec2{1, 0};
    ay = boxH > 1e-3f ? ay * (1 / boxH) : Vec2{0, -1};
    const float w = float(rendered->width), h = float(rendered->height);
    const float x0 = column == 0 ? 0 : column == 2 ? boxW - w : (boxW - w) / 2;
    const float y0 = row == 0 ? boxH - h : row == 2 ? 0 : (boxH - h) / 2;
    const auto at = [&](float x, float y) { return origin + ax * x + ay * y; };
    vertices_ = {vertex(at(x0, y0), color, 0, 1), vertex(at(x0 + w, y0), color, 1, 1),
                 vertex(at(x0 + w, y0 + h), color, 1, 0), vertex(at(x0, y0 + h), color, 0, 0)};
    indices_.assign(std::begin(kQuadIndices), std::end(kQuadIndices));
    drawGeometry(rendered->texture, false);
}

}  // namespace nf::sdl
