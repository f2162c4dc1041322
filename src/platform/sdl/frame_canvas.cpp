#include "platform/sdl/frame_canvas.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace nf::sdl {

// GLX's copy of part of the back buffer to the window, found through SDL (no X11 library is
// linked; its types are spelled as the calls pass them).
struct FrameCanvas::PartialPresent {
    using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int w,
                                   int h);
    CopySubBuffer copy = nullptr;
    void* display = nullptr;
    unsigned long drawable = 0;
    int height = 0;  // of the back buffer, whose rows GLX counts from the bottom

    // The window's OpenGL context must be current (as it is right after SDL makes a renderer).
    static std::unique_ptr<PartialPresent> find(SDL_Renderer* renderer) {
#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__EMSCRIPTEN__)
        SDL_RendererInfo info{};
        const char* video = SDL_GetCurrentVideoDriver();
        if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
            std::strcmp(info.name, "opengl") != 0 || !video || std::strcmp(video, "x11") != 0 ||
            SDL_GL_GetCurrentContext() == nullptr)
            return nullptr;
        constexpr int kGlxScreen = 0x800C;
        const auto proc = [](const char* name) { return SDL_GL_GetProcAddress(name); };
        const auto currentDisplay = reinterpret_cast<void* (*)()>(proc("glXGetCurrentDisplay"));
        const auto currentDrawable =
            reinterpret_cast<unsigned long (*)()>(proc("glXGetCurrentDrawable"));
        const auto currentContext = reinterpret_cast<void* (*)()>(proc("glXGetCurrentContext"));
        const auto queryContext =
            reinterpret_cast<int (*)(void*, void*, int, int*)>(proc("glXQueryContext"));
        const auto extensions =
            reinterpret_cast<const char* (*)(void*, int)>(proc("glXQueryExtensionsString"));
        if (!currentDisplay || !currentDrawable || !currentContext || !queryContext || !extensions)
            return nullptr;
        auto found = std::make_unique<PartialPresent>();
        found->display = currentDisplay();
        found->drawable = currentDrawable();
        void* context = currentContext();
        int screen = 0;
        if (!found->display || !found->drawable || !context ||
            queryContext(found->display, context, kGlxScreen, &screen) != 0)
            return nullptr;
        // Listed by name: a GLX call's address is found even where the call does nothing.
        const char* listed = extensions(found->display, screen);
        std::string_view rest = listed ? listed : "";
        constexpr std::string_view kName = "GLX_MESA_copy_sub_buffer";
        bool has = false;
        while (!has && !rest.empty()) {
            const std::size_t end = std::min(rest.find(' '), rest.size());
            has = rest.substr(0, end) == kName;
            rest.remove_prefix(std::min(end + 1, rest.size()));
        }
        found->copy = reinterpret_cast<CopySubBuffer>(proc("glXCopySubBufferMESA"));
        if (!has || !found->copy)
            return nullptr;
        return found;
#else
        (void)renderer;
        return nullptr;
#endif
    }
};

FrameCanvas::FrameCanvas(SDL_Renderer* sdlRenderer, Renderer& renderer)
    : sdlRenderer_(sdlRenderer),
      renderer_(renderer),
      partial_(PartialPresent::find(sdlRenderer)),
      unsupported_(SDL_RenderTargetSupported(sdlRenderer) != SDL_TRUE) {}

FrameCanvas::~FrameCanvas() = default;

void FrameCanvas::forget() {
    held_ = false;
    backHeld_ = false;
}

void FrameCanvas::discard() {
    canvas_.reset();
    forget();
}

bool FrameCanvas::canvasFor(int pixelWidth, int pixelHeight) {
    if (unsupported_)
        return false;
    int w = 0, h = 0;
    if (canvas_ && SDL_QueryTexture(canvas_.get(), nullptr, nullptr, &w, &h) == 0 &&
        w == pixelWidth && h == pixelHeight)
        return true;
    held_ = false;
    canvas_.reset(SDL_CreateTexture(sdlRenderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                    pixelWidth, pixelHeight));
    if (!canvas_)
        return false;
    // Copied pixel for pixel onto a window of its own size, never blended.
    SDL_SetTextureScaleMode(canvas_.get(), SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(canvas_.get(), SDL_BLENDMODE_NONE);
    return true;
}

void FrameCanvas::draw(const engine::DrawList& list, int pixelWidth, int pixelHeight,
                       const SDL_Rect* changed) {
    sendAll_ = true;
    // Sent without waiting for the display, only a frame that differs from the one on screen in a
    // small area: a tear could only show there.
    if (changed && partial_ &&
        std::int64_t(changed->w) * changed->h * kSmallShare <=
            std::int64_t(pixelWidth) * pixelHeight) {
        // The back buffer holds the frame drawn last unless it was swapped since.
        renderer_.draw(list, pixelWidth, pixelHeight, backHeld_ ? changed : nullptr);
        sent_ = backHeld_ ? *changed : SDL_Rect{0, 0, pixelWidth, pixelHeight};
        partial_->height = pixelHeight;
        backHeld_ = true;
        held_ = false;
        sendAll_ = false;
        return;
    }
    backHeld_ = false;  // presented below: swapped
    if (!changed || !canvasFor(pixelWidth, pixelHeight) ||
        SDL_SetRenderTarget(sdlRenderer_, canvas_.get()) != 0) {
        // Most of the picture changes (or there is no canvas): the window is drawn whole, as a
        // copy of the canvas would only add to it.
        held_ = false;
        renderer_.draw(list, pixelWidth, pixelHeight);
        return;
    }
    renderer_.draw(list, pixelWidth, pixelHeight, held_ ? changed : nullptr);
    held_ = true;
    SDL_SetRenderTarget(sdlRenderer_, nullptr);
    SDL_RenderSetClipRect(sdlRenderer_, nullptr);
    SDL_RenderCopy(sdlRenderer_, canvas_.get(), nullptr, nullptr);
}

void FrameCanvas::present() {
    if (sendAll_) {
        SDL_RenderPresent(sdlRenderer_);
        return;
    }
    SDL_RenderFlush(sdlRenderer_);
    partial_->copy(partial_->display, partial_->drawable, sent_.x,
                   partial_->height - sent_.y - sent_.h, sent_.w, sent_.h);
}

}  // namespace nf::sdl
