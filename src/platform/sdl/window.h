#pragma once
// Window: the game's portrait window and its event pump. By default it is as tall as the
// desktop's usable height allows at the design aspect of 640 x 1136, resizable and high-DPI;
// F11 toggles desktop fullscreen. It renders through a vsync'd SDL renderer with linear
// filtering, and turns SDL's events into engine input in renderer pixels (touches arrive as
// SDL's mouse events, so one path serves both). Key repeats are dropped: holding a key presses
// its button once.
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/design_screen.h"
#include "platform/engine/draw_list.h"
#include "platform/engine/input.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/sdl_ptr.h"
#include "platform/services/log.h"

namespace nf::sdl {

struct WindowOptions {
    std::string title = "Ninefold";
    int width = 0, height = 0;  // in screen points; 0: fit the desktop
    bool fullscreen = false;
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
    void render(const engine::DrawList& list) override;  // draws and presents
    int pixelWidth() const override;
    int pixelHeight() const override;
    void toggleFullscreen();

    // The window size for a desktop of the given usable height.
    static SDL_Point fitDesktop(int usableHeight);
    static engine::Key mapKey(SDL_Keycode key);
    // One SDL event as engine input; `pixelsPerPoint` converts window points to pixels.
    static std::optional<engine::InputEvent> translate(const SDL_Event& event,
                                                       float pixelsPerPointX, float pixelsPerPointY,
                                                       int pixelWidth, int pixelHeight);

  private:
    Window() = default;
    WindowPtr window_;
    RendererPtr sdlRenderer_;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace nf::sdl
