#pragma once
// Renderer: draws one frame's DrawList through an SDL_Renderer, back to front.
//   quads    textured with their sprite's region (all four corners, so turned, scaled and
//            mirrored pictures are right), tinted by colour and opacity; solid without a sprite;
//            a soft round dot for sparks; additive where asked
//   lines    thick polylines as one strip of triangles with mitred joins (no overlap, so an
//            additive line is evenly bright at its corners)
//   texts    through TextCache, placed by alignment inside their box
// Textures of pictures are made on first use and kept per ImageData id; they belong to the
// SDL_Renderer, which must outlive this object. Linear filtering throughout. A renderer told to
// (releasePicturePixels) lets a picture's decoded pixels go once its texture is made, for a run
// where nothing else draws from them; the texture is always looked up before the pixels.
// Given the RGBA32 surface a software SDL_Renderer draws into, upright quads (pictures and solid
// colours, mirrored or not) are filled straight into it, clipped to it, nearest-sampled as SDL's
// software renderer samples them: SDL fills textured triangles pixel by pixel through its generic
// blender at about 30 ns a pixel, which made a full-screen layer cost 20 ms.
// Turned quads, sparks, lines and texts still go through the SDL_Renderer, in their order.
// On every target, everything drawn before an opaque picture or colour that covers all of the
// part drawn (the whole target, or the area drawn again) is skipped: it cannot show.
// A frame can also be drawn again only inside the area where it differs from the frame the
// target holds (changedArea), on such a surface or on a render target that keeps its picture
// (FrameCanvas), which is what an idle screen with one pulsing lamp needs.
#include <filesystem>
#include <memory>
#include <optional>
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
    // `target` is the surface `renderer` draws into when it is a software renderer, else null.
    Renderer(SDL_Renderer* renderer, const std::filesystem::path& fontsFolder, services::Log* log,
             SDL_Surface* target = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears to the camera's background and draws every command onto a target of the given size.
    // With `area`, only the pixels inside it are cleared and drawn again, by every command that
    // reaches into it, in order; the rest of the target keeps what it holds.
    void draw(const engine::DrawList& list, int pixelWidth, int pixelHeight,
              const SDL_Rect* area = nullptr);
    // The pixels of a target of the given size that can differ between the two lists' pictures:
    // an empty rectangle when none can, nullopt when the whole picture is to be drawn (the view
    // changed, a text or line changed, came or went, or the changes cover most of it). Commands
    // may come and go: what lies between the lists' common beginning and end counts as changed.
    static std::optional<SDL_Rect> changedArea(const engine::DrawList& before,
                                               const engine::DrawList& after, int pixelWidth,
                                               int pixelHeight);
    // The commands that draw(list, pixelWidth, pixelHeight, &area) draws inside `area`, in order:
    // every text and line, and the quads that reach into it. With the view and the target's size
    // they decide the area's picture.
    static std::vector<engine::DrawCommand> commandsReaching(const engine::DrawList& list,
                                                             const SDL_Rect& area, int pixelWidth,
                                                             int pixelHeight);
    const TextCache& texts() const { return texts_; }
    // Whether pictures' pixels go once they are textures (never on a software target, which
    // fills from them).
    void releasePicturePixels(bool release) { releasePixels_ = release; }

  private:
    void drawQuad(const engine::DrawQuad& quad, const Projection& p);
    void drawLine(const engine::DrawLine& line, const Projection& p);
    void drawText(const engine::DrawText& text, const Projection& p);
    void drawGeometry(SDL_Texture* texture, bool additive);
    // Fills an upright quad straight into target_; false when the quad is not one it can fill.
    bool fillUpright(const engine::DrawQuad& quad, const Projection& p);
    // Whether the quad's own pixels hide everything under the part of the target drawn in this
    // frame (clip_).
    bool coversTarget(const engine::DrawQuad& quad, const Projection& p);
    bool opaque(const services::SpritePtr& sprite);
    SDL_Texture* textureFor(const services::SpritePtr& sprite);
    SDL_Texture* sparkTexture();

    struct CachedTexture {
        std::weak_ptr<const services::ImageData> image;
        TexturePtr texture;
    };
    SDL_Renderer* renderer_;
    SDL_Surface* target_;
    bool releasePixels_ = false;
    SDL_Rect clip_{};  // the part of target_ drawn in this frame
    TextCache texts_;
    std::unordered_map<std::uint32_t, CachedTexture> textures_;
    TexturePtr spark_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<int> columns_;  // per target column of an upright fill, its picture column
    struct Opacity {
        std::weak_ptr<const services::Sprite> sprite;
        bool opaque;
    };
    std::unordered_map<const services::Sprite*, Opacity> opacity_;
};

}  // namespace nf::sdl
