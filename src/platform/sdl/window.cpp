#include "platform/sdl/window.h"

#include <cmath>

namespace nf::sdl {

using engine::InputEvent;
using engine::Key;

namespace {

bool offscreenDriver(const char* name) {
    return name && (SDL_strcmp(name, "offscreen") == 0 || SDL_strcmp(name, "dummy") == 0);
}

bool explicitDriver() {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return asked && *asked;
}

}  // namespace

SDL_Point Window::fitDesktop(int usableHeight) {
    const int h = std::max(kMinHeight, int(std::lround(usableHeight * kDesktopShare)));
    return {int(std::lround(double(h) * kDesignWidth / kDesignHeight)), h};
}

std::unique_ptr<Window> Window::open(const std::filesystem::path& resourcesRoot, services::Log* log,
                                     std::string& error, const WindowOptions& options) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("ninefold: cannot open a window (") + SDL_GetError() +
                "); use --headless to run without a display";
        return nullptr;
    }
    // With no display SDL quietly falls back to a driver that draws nowhere; the game would run
    // unseen. That is only right when someone asked for such a driver by name.
    if (offscreenDriver(SDL_GetCurrentVideoDriver()) && !explicitDriver()) {
        error = "ninefold: no display found; use --headless to run without a display";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    SDL_Point size{options.width, options.height};
    if (size.x <= 0 || size.y <= 0) {
        SDL_Rect usable{};
        size =
            fitDesktop(SDL_GetDisplayUsableBounds(0, &usable) == 0 ? usable.h : kDesignHeight / 2);
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    w->window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                      SDL_WINDOWPOS_CENTERED, size.x, size.y, flags));
    if (!w->window_) {
        error = std::string("ninefold: cannot open a window (") + SDL_GetError() +
                "); use --headless to run without a display";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    w->sdlRenderer_.reset(SDL_CreateRenderer(w->window_.get(), -1,
                                             SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!w->sdlRenderer_)
        w->sdlRenderer_.reset(SDL_CreateRenderer(w->window_.get(), -1, 0));
    if (!w->sdlRenderer_) {
        error = std::string("ninefold: cannot draw in the window (") + SDL_GetError() +
                "); use --headless to run without a display";
        w->window_.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    w->renderer_ = std::make_unique<Renderer>(w->sdlRenderer_.get(), resourcesRoot / "Fonts", log);
    return w;
}

Window::~Window() {
    renderer_.reset();
    sdlRenderer_.reset();
    if (window_) {
        window_.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

int Window::pixelWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdlRenderer_.get(), &w, &h);
    return w;
}

int Window::pixelHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdlRenderer_.get(), &w, &h);
    return h;
}

void Window::render(const engine::DrawList& list) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdlRenderer_.get(), &w, &h);
    renderer_->draw(list, w, h);
    SDL_RenderPresent(sdlRenderer_.get());
}

void Window::toggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

Key Window::mapKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;  // a phone's back button
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_F11:
            return Key::F11;
        case SDLK_F1:
            return Key::F1;
        case SDLK_i:
            return Key::I;
        case SDLK_m:
            return Key::M;
        case SDLK_PAGEUP:
            return Key::PageUp;
        case SDLK_PAGEDOWN:
            return Key::PageDown;
        case SDLK_a:
            return Key::A;
        case SDLK_b:
            return Key::B;
        case SDLK_c:
            return Key::C;
        case SDLK_d:
            return Key::D;
        case SDLK_g:
            return Key::G;
        case SDLK_h:
            return Key::H;
        case SDLK_1:
        case SDLK_KP_1:
            return Key::Num1;
        case SDLK_2:
        case SDLK_KP_2:
            return Key::Num2;
        case SDLK_3:
        case SDLK_KP_3:
            return Key::Num3;
        default:
            return Key::Unknown;
    }
}

std::optional<InputEvent> Window::translate(const SDL_Event& e, float pixelsPerPointX,
                                            float pixelsPerPointY, int pixelWidth,
                                            int pixelHeight) {
    InputEvent out;
    const auto at = [&](int x, int y) {
        out.x = int(std::lround(x * pixelsPerPointX));
        out.y = int(std::lround(y * pixelsPerPointY));
    };
    switch (e.type) {
        case SDL_QUIT:
            out.type = InputEvent::Type::Quit;
            return out;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches come through here too, as the left button.
            if (e.button.button != SDL_BUTTON_LEFT)
                return std::nullopt;
            out.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown
                                                     : InputEvent::Type::PointerUp;
            at(e.button.x, e.button.y);
            return out;
        case SDL_MOUSEMOTION:
            out.type = InputEvent::Type::PointerMove;
            at(e.motion.x, e.motion.y);
            return out;
        case SDL_KEYDOWN: {
            if (e.key.repeat)
                return std::nullopt;
            const Key key = mapKey(e.key.keysym.sym);
            if (key == Key::Unknown)
                return std::nullopt;
            out.type = InputEvent::Type::KeyDown;
            out.key = key;
            return out;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                e.window.event == SDL_WINDOWEVENT_HIDDEN) {
                out.type = InputEvent::Type::Hidden;
                return out;
            }
            if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                e.window.event == SDL_WINDOWEVENT_SHOWN) {
                out.type = InputEvent::Type::Shown;
                return out;
            }
            if (e.window.event != SDL_WINDOWEVENT_SIZE_CHANGED)
                return std::nullopt;
            out.type = InputEvent::Type::Resize;
            out.x = pixelWidth;
            out.y = pixelHeight;
            return out;
        default:
            return std::nullopt;
    }
}

std::vector<InputEvent> Window::pollEvents() {
    std::vector<InputEvent> out;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        int pointsW = 0, pointsH = 0;
        SDL_GetWindowSize(window_.get(), &pointsW, &pointsH);
        const int pw = pixelWidth(), ph = pixelHeight();
        const float sx = pointsW > 0 ? float(pw) / pointsW : 1.0f;
        const float sy = pointsH > 0 ? float(ph) / pointsH : 1.0f;
        if (auto input = translate(e, sx, sy, pw, ph)) {
            if (input->type == InputEvent::Type::KeyDown && input->key == Key::F11)
                toggleFullscreen();
            out.push_back(*input);
        }
    }
    return out;
}

}  // namespace nf::sdl
