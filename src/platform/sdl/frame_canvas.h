#pragma once
// FrameCanvas: the window's picture kept between frames of the accelerated renderer, so that a
// frame which differs from the one shown only in a small area (an idle screen's pulsing lamp) is
// drawn again only there. A window's back buffer holds nothing once it has been presented, so
// each frame that changed anything would otherwise be drawn whole.
//   - Where the window's OpenGL can send part of its back buffer to the screen (X11 with GLX's
//     MESA_copy_sub_buffer, as Mesa's drivers have), a frame that differs from the one shown in
//     a small area (at most an eighth of the window) is drawn there in the back buffer itself,
//     which is not swapped while frames change that little, and only that area is sent. It is
//     sent without waiting for the display; a tear could only show inside that area.
//   - Where the window's drawing buffer keeps its picture after a present (WebGL asked to
//     preserve it, as the web build does), every frame that changes part of the picture (the
//     lamp, the turning reels) is drawn again only there, straight into that buffer, and
//     presented as usual: no render target and no copy of the whole picture.
//   - Other frames that change part of the picture (the turning reels) are drawn again only there
//     in a render target that keeps the picture, which reaches the window by one copy of the
//     whole target and a present in step with the display.
//   - With a kept back buffer, the pictures of such small areas are kept too, each in a buffer
//     of its own (a GLX pixel buffer laid out as the window's, else a texture), once one has been
//     drawn a second time (an idle lamp pulses through the same dozen pictures again and again).
//     A frame whose area would be drawn from the same commands again gets its kept picture
//     copied back into the back buffer instead: for an OpenGL that fills pixels on the processor
//     a copy of memory (a texture: one unblended layer) in place of all the area's layers.
// A frame that changes most of the picture is drawn straight onto the window and presented, as
// before; the next frame that changes less fills the canvas whole again. Where the renderer has
// no render targets either, those frames are drawn whole.
#include <SDL.h>

#include <cstdint>
#include <memory>

#include "platform/engine/draw_list.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/sdl_ptr.h"

namespace nf::sdl {

class FrameCanvas {
  public:
    // Draws with `renderer` through `sdlRenderer`; both must outlive the canvas. Pictures of
    // small areas are kept in pixel buffers of the window's own layout where the window system
    // has them and `pixelBuffers` allows, else in textures.
    FrameCanvas(SDL_Renderer* sdlRenderer, Renderer& renderer, bool pixelBuffers = true);
    ~FrameCanvas();

    // Draws the list's picture onto the renderer's output (the window's back buffer), ready for
    // present(). `changed`: the pixels where the list differs from the frame drawn last
    // (Renderer::changedArea); null when the whole picture is to be drawn.
    void draw(const engine::DrawList& list, int pixelWidth, int pixelHeight,
              const SDL_Rect* changed);
    // Sends the frame drawn last to the display.
    void present();
    // The render targets lost their pictures (SDL_RENDER_TARGETS_RESET): fill the canvas again.
    void forget();
    // The renderer lost its textures (SDL_RENDER_DEVICE_RESET): make the canvas again.
    void discard();
    // Whether the render target holds the frame drawn last.
    bool holdsFrame() const { return held_; }
    // Whether small changes are drawn in the back buffer and sent to the screen in part.
    bool keepsBackBuffer() const { return partial_ != nullptr; }
    // Whether the window's drawing buffer keeps its picture after a present, so that frames
    // that change part of it are drawn only there, straight into it.
    bool keepsDrawingBuffer() const { return keptBuffer_; }
    // With a kept drawing buffer: how many frames were drawn in part into it since the last
    // frame drawn whole.
    std::uint64_t partsSinceWhole() const { return partsSinceWhole_; }
    // How many frames were sent as a picture of their area kept from before, not drawn again.
    std::uint64_t picturesPutBack() const { return putBack_; }
    // Whether those pictures are kept in pixel buffers of the window's layout.
    bool keepsPicturesInPixelBuffers() const;

  private:
    struct PartialPresent;  // the window system's call that sends part of the back buffer
    struct WindowBuffers;   // pixel buffers laid out as the window's back buffer
    struct PictureCache;    // pictures of small areas drawn before

    bool canvasFor(int pixelWidth, int pixelHeight);
    void drawKept(const engine::DrawList& list, int pixelWidth, int pixelHeight,
                  const SDL_Rect* changed);

    SDL_Renderer* sdlRenderer_;
    Renderer& renderer_;
    std::unique_ptr<PartialPresent> partial_;
    std::unique_ptr<PictureCache> pictures_;  // with partial_ only
    TexturePtr canvas_;
    static constexpr int kSmallShare = 8;  // of the window: a change sent in part by GLX

    bool held_ = false;      // the render target holds the frame drawn last
    bool backHeld_ = false;  // the back buffer does (not swapped since it was drawn)
    bool unsupported_ = false;
    bool keptBuffer_ = false;             // the drawing buffer keeps its picture after a present
    int heldWidth_ = 0, heldHeight_ = 0;  // of the frame the kept drawing buffer holds
    std::uint64_t partsSinceWhole_ = 0;
    SDL_Rect sent_{};      // with a kept back buffer: the area present() sends
    bool sendAll_ = true;  // present() presents (swaps) the whole back buffer
    std::uint64_t putBack_ = 0;
};

}  // namespace nf::sdl
