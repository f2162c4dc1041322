#include "platform/sdl/software_renderer.h"

#include <SDL_image.h>

namespace nf::sdl {

SoftwareRenderer::SoftwareRenderer(const std::filesystem::path& resourcesRoot, services::Log* log,
                                   int width, int height)
    : fonts_(resourcesRoot / "Fonts"), log_(log) {
    resize(width, height);
}

SoftwareRenderer::~SoftwareRenderer() {
    renderer_.reset();  // its textures first, then the SDL renderer, then the surface
    sdlRenderer_.reset();
    surface_.reset();
}

bool SoftwareRenderer::resize(int width, int height) {
    if (surface_ && surface_->w == width && surface_->h == height && renderer_)
        return true;
    if (width <= 0 || height <= 0) {
        if (log_)
            log_->error("Screenshot: bad size " + std::to_string(width) + "x" +
                        std::to_string(height));
        return false;
    }
    // Pictures and glyph textures belong to the SDL renderer, so a new size starts afresh.
    renderer_.reset();
    sdlRenderer_.reset();
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (surface_)
        sdlRenderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!sdlRenderer_) {
        if (log_)
            log_->error(std::string("Screenshot: no software renderer: ") + SDL_GetError());
        return false;
    }
    renderer_ = std::make_unique<Renderer>(sdlRenderer_.get(), fonts_, log_, surface_.get());
    return true;
}

void SoftwareRenderer::render(const engine::DrawList& list) {
    if (!renderer_)
        return;
    renderer_->draw(list, surface_->w, surface_->h);
    SDL_RenderPresent(sdlRenderer_.get());
}

int SoftwareRenderer::pixelWidth() const {
    return surface_ ? surface_->w : 0;
}
int SoftwareRenderer::pixelHeight() const {
    return surface_ ? surface_->h : 0;
}

bool SoftwareRenderer::savePng(const std::string& path) {
    if (!surface_)
        return false;
    if (IMG_SavePNG(surface_.get(), path.c_str()) != 0) {
        if (log_)
            log_->error("Screenshot: cannot write " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

bool SoftwareRenderer::renderAt(const engine::DrawList& list, int width, int height,
                                const SDL_Rect* area) {
    const bool kept = surface_ && surface_->w == width && surface_->h == height && renderer_;
    if (!resize(width, height))
        return false;
    renderer_->draw(list, width, height, kept ? area : nullptr);
    SDL_RenderPresent(sdlRenderer_.get());
    return true;
}

bool SoftwareRenderer::renderToPng(const engine::DrawList& list, int width, int height,
                                   const std::string& path) {
    return renderAt(list, width, height) && savePng(path);
}

}  // namespace nf::sdl
