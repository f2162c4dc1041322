#pragma once
// SoftwareRenderer: the Renderer drawing into an SDL_Surface in memory, through SDL's software
// renderer, and written out as PNG. Needs no display and no video subsystem, so headless runs
// and tests can take screenshots anywhere. Also a RenderBackend of its current size, so the
// engine can render into it every frame and a frame can be saved afterwards.
// Not shared between threads: each simulator thread that takes pictures makes its own.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/design_screen.h"
#include "platform/engine/draw_list.h"
#include "platform/engine/screenshot_renderer.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/sdl_ptr.h"
#include "platform/services/log.h"

namespace nf::sdl {

class SoftwareRenderer : public engine::RenderBackend, public engine::ScreenshotRenderer {
  public:
    static constexpr int kDesignWidth = engine::DesignScreen::kWidth;
    static constexpr int kDesignHeight = engine::DesignScreen::kHeight;

    // Fonts come from <resourcesRoot>/Fonts. `log` may be null.
    SoftwareRenderer(const std::filesystem::path& resourcesRoot, services::Log* log,
                     int width = kDesignWidth, int height = kDesignHeight);
    ~SoftwareRenderer() override;

    // Draws the list at width x height pixels (resizing the surface when needed) and writes the
    // picture to `path`. False, with an error line in the log and no partial file left, when the
    // picture cannot be made or written.
    bool renderToPng(const engine::DrawList& list, int width, int height,
                     const std::string& path) override;

    // Draws the list at width x height pixels (resizing the surface when needed); false when the
    // surface cannot be made at that size. With `area`, and a surface of that size already, only
    // the pixels inside it are drawn again (see Renderer::changedArea).
    bool renderAt(const engine::DrawList& list, int width, int height,
                  const SDL_Rect* area = nullptr);

    void render(const engine::DrawList& list) override;
    int pixelWidth() const override;
    int pixelHeight() const override;
    // Writes the last rendered picture; false (with an error line) unless every byte reached
    // the file.
    bool savePng(const std::string& path);
    // The picture as PNG bytes, made in memory.
    static bool encodePng(SDL_Surface& surface, std::vector<unsigned char>& out);
    // The picture drawn last, RGBA32 top row first (for checks).
    SDL_Surface* surface() const { return surface_.get(); }
    bool valid() const { return renderer_ != nullptr; }

  private:
    bool resize(int width, int height);

    std::filesystem::path fonts_;
    services::Log* log_;
    SurfacePtr surface_;
    RendererPtr sdlRenderer_;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace nf::sdl
