#pragma once
// Window: the game's portrait window and its event pump. By default it is as tall as the
// desktop's usable height allows at the design aspect of 640 x 1136, resizable and high-DPI;
// F11 toggles desktop fullscreen. It renders through a vsync'd, accelerated SDL renderer with
// linear filtering. Where there is none, where the only OpenGL is a rasteriser on the processor
// (Mesa's llvmpipe on a machine without a GPU driver), or where SDL_RENDER_DRIVER=software asks
// for none, frames are drawn by SoftwareRenderer, the screenshots' filler, and copied to the
// window's own surface; SDL_RENDER_DRIVER naming any other renderer keeps that one. Where it
// can (Linux), which renderer the display offers is found by a short-lived child process, so an
// OpenGL driver that will not be used is never loaded into the game.
// It turns SDL's events into engine input in renderer pixels (touches arrive as SDL's mouse
// events, so one path serves both). Key repeats are dropped: holding a key presses its button
// once.
//
// A frame whose draw list equals the one shown last is not drawn again: an idle screen costs
// the game's logic and nothing else. A frame that differs from it in a small area is drawn again
// only there: on the software path in the filler's surface, of which only that area is sent to
// the display; on an accelerated renderer through a FrameCanvas. Exposing,
// resizing or restoring the window shows the next frame whatever it holds. At debug level the
// log says every ten seconds how many frames were shown.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/design_screen.h"
#include "platform/engine/draw_list.h"
#include "platform/engine/input.h"
#include "platform/sdl/frame_canvas.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/sdl_ptr.h"
#include "platform/sdl/software_renderer.h"
#include "platform/services/log.h"

namespace nf::sdl {

struct WindowOptions {
    std::string title = "Ninefold";
    int width = 0, height = 0;  // in screen points; 0: fit the desktop
    bool fullscreen = false;
    // Pictures' decoded pixels go once they are textures of an accelerated renderer: for a run
    // where nothing else draws from them (no screenshots).
    bool releasePicturePixels = false;
};

class Window : public engine::RenderBackend {
  public:
    static constexpr int kDesignWidth = engine::DesignScreen::kWidth;
    static constexpr int kDesignHeight = engine::DesignScreen::kHeight;
    static constexpr float kDesktopShare = 0.92f;  // of the usable height, leaving the title bar
    static constexpr int kMinHeight = 480;

    // Opens the window; null with a one-line `error` when there is no display to open it on.
    static std::unique_ptr<Window> open(const std::filesystem::path& resourcesRoot,
                                        services::Log* log, std::string& error,
                                        const WindowOptions& options = {});
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Every event waiting since the last call, as engine input. F11 is handled here as well.
    std::vector<engine::InputEvent> pollEvents();
    // Draws and presents the list, unless it equals the list presented last and the window has
    // been neither exposed nor resized since.
    void render(const engine::DrawList& list) override;
    int pixelWidth() const override;
    int pixelHeight() const override;
    void toggleFullscreen();
    // Whether frames are drawn by the software filler (no accelerated renderer).
    bool softwareFallback() const { return fallback_ != nullptr; }
    std::uint64_t framesPresented() const { return presented_; }
    // The accelerated renderer's kept picture (null on the software fallback).
    const FrameCanvas* canvas() const { return canvas_.get(); }
    // Draws the frame shown last again, whole, and counts the pixels in which the window's
    // picture differed from it before: the check that frames drawn in part give the picture of
    // the frame drawn whole. -1 where the picture cannot be read back (no accelerated renderer,
    // nothing shown yet). Meaningful only where the window's buffer keeps its picture between
    // frames (FrameCanvas::keepsDrawingBuffer).
    std::int64_t redrawWholeAndCompare();
    SDL_Window* handle() const { return window_.get(); }

    // Whether an event means the window's picture must be shown again even if nothing changed.
    static bool needsRedraw(const SDL_Event& event);

    // The window size for a desktop of the given usable height.
    static SDL_Point fitDesktop(int usableHeight);
    static engine::Key mapKey(SDL_Keycode key);
    // One SDL event as engine input; `pixelsPerPoint` converts window points to pixels.
    static std::optional<engine::InputEvent> translate(const SDL_Event& event,
                                                       float pixelsPerPointX, float pixelsPerPointY,
                                                       int pixelWidth, int pixelHeight);

  private:
    static constexpr Uint64 kCountSeconds = 10;  // between the debug lines of frames shown

    Window() = default;
    void outputSize(int& width, int& height) const;
    bool present(const engine::DrawList& list, int width, int height);
    void countFrame(bool presented);

    services::Log* log_ = nullptr;
    WindowPtr window_;
    RendererPtr sdlRenderer_;              // null on the software fallback
    std::unique_ptr<Renderer> renderer_;   // draws through sdlRenderer_
    std::unique_ptr<FrameCanvas> canvas_;  // the accelerated renderer's kept picture
    std::unique_ptr<SoftwareRenderer> fallback_;
    engine::DrawList shown_;  // the list presented last
    int shownWidth_ = 0, shownHeight_ = 0;
    bool redraw_ = true;  // show the next frame whatever it holds
    std::uint64_t presented_ = 0;
    std::uint64_t countedFrames_ = 0, countedPresented_ = 0;
    Uint64 countStart_ = 0;
};

}  // namespace nf::sdl
