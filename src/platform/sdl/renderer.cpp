#include "platform/sdl/renderer.h"

#include <algorithm>
#include <cmath>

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

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, const std::filesystem::path& fontsFolder,
                   services::Log* log)
    : renderer_(renderer), texts_(renderer, fontsFolder, log) {}

Renderer::~Renderer() = default;

void Renderer::draw(const engine::DrawList& list, int pixelWidth, int pixelHeight) {
    const SDL_Color bg = toSdl(list.view.background);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, bg.a);
    SDL_RenderClear(renderer_);
    const Projection p(list.view, pixelWidth, pixelHeight);
    for (const engine::DrawCommand& command : list.commands) {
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
    if (!image || !image->pixels)
        return nullptr;
    auto it = textures_.find(image->id);
    if (it != textures_.end() && it->second.image.lock() == image)
        return it->second.texture.get();
    auto* surface = static_cast<SDL_Surface*>(image->pixels.get());
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface));
    if (!texture)
        return nullptr;
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    SDL_Texture* raw = texture.get();
    textures_[image->id] = CachedTexture{image, std::move(texture)};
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
            Uint8* px = pixels + y * surface->pitch + x * 4;
            px[0] = px[1] = px[2] = 255;
            px[3] = channel(std::sqrt(a));
        }
    }
    spark_.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (spark_)
        SDL_SetTextureScaleMode(spark_.get(), SDL_ScaleModeLinear);
    return spark_.get();
}

void Renderer::drawQuad(const engine::DrawQuad& quad, const Projection& p) {
    const SDL_Color color = toSdl(quad.color);
    if (color.a == 0 && !quad.additive)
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
