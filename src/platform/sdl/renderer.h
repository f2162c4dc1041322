#pragma once
// Renderer: draws one frame's DrawList through an SDL_Renderer, back to front.
//   quads    textured with their sprite's region (all four corners, so turned, scaled and
//            mirrored pictures are right), tinted by colour and opacity; solid without a sprite;
//            a soft round dot for sparks; additive where asked
//   lines    thick polylines as one strip of triangles with mitred joins (no overlap, so an
//            additive line is evenly bright at its corners)
//   texts    through TextCache, placed by alignment inside their box
// Textures of pictures are made on first use and kept per ImageData id; they belong to the
// SDL_Renderer, which must outlive this object. Linear filtering throughout.
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/draw_list.h"
#include "platform/sdl/projection.h"
#include "platform/sdl/sdl_ptr.h"
#include "platform/sdl/text_cache.h"
#include "platform/services/log.h"

namespace nf::sdl {

class Renderer {
  public:
    static constexpr float kMiterLimit = 3;  // longest mitre as a multiple of half the width
    static constexpr int kSparkTextureSize = 64;

    // Fonts are read from `fontsFolder` (the resources' Fonts folder). `log` may be null.
    Renderer(SDL_Renderer* renderer, const std::filesystem::path& fontsFolder, services::Log* log);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears to the camera's background and draws every command onto a target of the given size.
    void draw(const engine::DrawList& list, int pixelWidth, int pixelHeight);
    const TextCache& texts() const { return texts_; }

  private:
    void drawQuad(const engine::DrawQuad& quad, const Projection& p);
    void drawLine(const engine::DrawLine& line, const Projection& p);
    void drawText(const engine::DrawText& text, const Projection& p);
    void drawGeometry(SDL_Texture* texture, bool additive);
    SDL_Texture* textureFor(const services::SpritePtr& sprite);
    SDL_Texture* sparkTexture();

    struct CachedTexture {
        std::weak_ptr<const services::ImageData> image;
        TexturePtr texture;
    };
    SDL_Renderer* renderer_;
    TextCache texts_;
    std::unordered_map<std::uint32_t, CachedTexture> textures_;
    TexturePtr spark_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace nf::sdl
