#pragma once
// FrameCanvas: the window's picture kept between frames of the accelerated renderer, so that a
// frame which differs from the one shown only in a small area (an idle screen's pulsing lamp) is
// drawn again only there. A window's back buffer holds nothing once it has been presented, so
// each frame that changed anything would otherwise be drawn whole.
//   - Where the window's OpenGL can send part of its back buffer to the screen (X11 with GLX's
//     MESA_copy_sub_buffer, as Mesa's drivers have), the back buffer itself is the canvas: it is
//     never swapped while frames change little, and only the changed area is drawn and sent.
//   - Elsewhere the picture is kept in a render target and reaches the window by one copy of
//     the whole target, then a present (the web build's WebGL among them).
// A frame that changes most of the picture (a turning reel) is drawn straight onto the window and
// presented (in step with the display), as before; the next frame that changes little fills the
// canvas whole again. Where the renderer has no render targets either, every frame is drawn
// whole.
#include <SDL.h>

#include "platform/engine/draw_list.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/sdl_ptr.h"

namespace nf::sdl {

class FrameCanvas {
  public:
    // Draws with `renderer` through `sdlRenderer`; both must outlive the canvas.
    FrameCanvas(SDL_Renderer* sdlRenderer, Renderer& renderer);
    ~FrameCanvas();

    // Draws the list's picture onto the renderer's output (the window's back buffer), ready for
    // present(). `changed`: the pixels where the list differs from the frame drawn last
    // (Renderer::changedArea); null when the whole picture is to be drawn.
    void draw(const engine::DrawList& list, int pixelWidth, int pixelHeight,
              const SDL_Rect* changed);
    // Sends the frame drawn last to the display.
    void present();
    // The render targets lost their pictures (SDL_RENDER_TARGETS_RESET): fill the canvas again.
    void forget() { held_ = false; }
    // The renderer lost its textures (SDL_RENDER_DEVICE_RESET): make the canvas again.
    void discard();
    // Whether the canvas holds the frame drawn last (frames change in small areas).
    bool holdsFrame() const { return held_; }
    // Whether the canvas is the window's back buffer, sent to the screen in part.
    bool keepsBackBuffer() const { return partial_ != nullptr; }

  private:
    struct PartialPresent;  // the window system's call that sends part of the back buffer

    bool canvasFor(int pixelWidth, int pixelHeight);

    SDL_Renderer* sdlRenderer_;
    Renderer& renderer_;
    std::unique_ptr<PartialPresent> partial_;
    TexturePtr canvas_;
    bool held_ = false;  // the canvas holds the frame drawn last
    bool unsupported_ = false;
    SDL_Rect sent_{};      // with a kept back buffer: the area present() sends
    bool sendAll_ = true;  // present() presents (swaps) the whole back buffer
};

}  // namespace nf::sdl
