#include "platform/sdl/window.h"

#include <SDL_opengl.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <utility>

#if defined(__linux__)
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#define NINEFOLD_RENDERER_PROBE 1
#endif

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

// SDL_RENDER_DRIVER=software: the player (or a test) wants no accelerated renderer.
bool softwareAsked() {
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return asked && SDL_strcasecmp(asked, "software") == 0;
}

bool rendererAsked() {
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return asked && *asked;
}

// The name of the OpenGL rasteriser behind `renderer` when it runs on the processor (Mesa's
// llvmpipe or softpipe, SwiftShader): SDL counts it as accelerated, but it fills every pixel of
// every layer on the processor, several times slower than the game's own filler. Empty for a GPU
// and for a renderer that is not OpenGL. (In a browser the name says nothing; never asked there.)
std::string processorRasteriser(SDL_Renderer* renderer) {
#ifdef __EMSCRIPTEN__
    (void)renderer;
    return {};
#else
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
        SDL_strncmp(info.name, "opengl", 6) != 0)
        return {};
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* named = getString ? getString(GL_RENDERER) : nullptr;
    if (!named)
        return {};
    std::string name(reinterpret_cast<const char*>(named));
    std::string lower = name;
    for (char& c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    for (const char* cpu : {"llvmpipe", "softpipe", "software rasterizer", "swiftshader"})
        if (lower.find(cpu) != std::string::npos)
            return name;
    return {};
#endif
}

SDL_Renderer* createAccelerated(SDL_Window* window) {
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    return renderer ? renderer : SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
}

// What the accelerated renderer of this display is, as found by a process of its own.
struct AcceleratedRenderer {
    bool opens = false;
    std::string processorRasteriser;  // see processorRasteriser(); empty for a GPU
};

#ifdef NINEFOLD_RENDERER_PROBE
constexpr int kProbeMilliseconds = 5000;

bool singleThreaded() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Threads:", 0) == 0)
            return std::atoi(line.c_str() + 8) == 1;
    return false;
}

// Opening an OpenGL renderer loads its driver into the process for good: Mesa's llvmpipe brings
// its copy of LLVM (about 50 MB resident) and its drawing threads, and neither goes when the
// renderer does. So a child process opens it on a hidden window of its own and says what it is,
// while this process opens its window; where it is a rasteriser on the processor the game never
// opens it at all. answer() is nullopt when the child could not be asked (another thread
// running, SDL's video started already, no answer in time): the window then finds out itself.
class RendererProbe {
  public:
    RendererProbe() {
        if (SDL_WasInit(SDL_INIT_VIDEO) != 0 || !singleThreaded())
            return;  // a child of a threaded process may find a lock held for ever
        int ends[2];
        if (pipe(ends) != 0)
            return;
        child_ = fork();
        if (child_ == 0) {
            close(ends[0]);
            tell(ends[1]);
        }
        close(ends[1]);
        if (child_ < 0) {
            close(ends[0]);
            return;
        }
        from_ = ends[0];
    }
    ~RendererProbe() { answer(); }
    RendererProbe(const RendererProbe&) = delete;
    RendererProbe& operator=(const RendererProbe&) = delete;

    std::optional<AcceleratedRenderer> answer() {
        if (child_ <= 0)
            return found_;
        std::string text;
        const Uint64 until = SDL_GetTicks64() + kProbeMilliseconds;
        while (text.find('\n') == std::string::npos) {
            const Uint64 now = SDL_GetTicks64();
            pollfd wait{from_, POLLIN, 0};
            if (now >= until || poll(&wait, 1, int(until - now)) <= 0)
                break;
            char chunk[256];
            const ssize_t n = read(from_, chunk, sizeof chunk);
            if (n <= 0)
                break;
            text.append(chunk, std::size_t(n));
        }
        close(from_);
        const auto end = text.find('\n');
        if (end == std::string::npos)
            kill(child_, SIGKILL);
        int status = 0;
        while (waitpid(child_, &status, 0) < 0 && errno == EINTR) {
        }
        child_ = 0;
        if (end != std::string::npos) {
            AcceleratedRenderer found;
            if (text.rfind("opens ", 0) == 0) {
                found.opens = true;
                found.processorRasteriser = text.substr(6, end - 6);
            }
            found_ = found;
        }
        return found_;
    }

  private:
    // The child's whole work: one line, "none" or "opens " and the rasteriser's name.
    [[noreturn]] static void tell(int to) {
        std::string line = "none";
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
            if (SDL_Window* window =
                    SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 64, 64,
                                     SDL_WINDOW_HIDDEN))
                if (SDL_Renderer* renderer = createAccelerated(window))
                    line = "opens " + processorRasteriser(renderer);
        line += '\n';
        const char* at = line.data();
        for (std::size_t left = line.size(); left > 0;) {
            const ssize_t n = write(to, at, left);
            if (n <= 0)
                break;
            at += n, left -= std::size_t(n);
        }
        _exit(0);  // nothing of the parent's is flushed or torn down
    }

    pid_t child_ = 0;
    int from_ = -1;
    std::optional<AcceleratedRenderer> found_;
};
#else
class RendererProbe {
  public:
    std::optional<AcceleratedRenderer> answer() { return std::nullopt; }
};
#endif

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
    // Started before this process starts SDL's video (the child must not share its connection).
    std::optional<RendererProbe> probe;
    if (!softwareAsked() && !rendererAsked())
        probe.emplace();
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
    w->log_ = log;
    const std::optional<AcceleratedRenderer> probed = probe ? probe->answer() : std::nullopt;
    if (probed && !probed->processorRasteriser.empty()) {
        if (log)
            log->info("OpenGL here is " + probed->processorRasteriser + ", drawn on the processor");
    } else if (!softwareAsked() && (!probed || probed->opens)) {
        w->sdlRenderer_.reset(createAccelerated(w->window_.get()));
    }
    if (w->sdlRenderer_ && !rendererAsked()) {
        const std::string cpu = processorRasteriser(w->sdlRenderer_.get());
        if (!cpu.empty()) {
            w->sdlRenderer_.reset();
            if (log)
                log->info("OpenGL here is " + cpu + ", drawn on the processor");
        }
    }
    if (!w->sdlRenderer_) {
        // No accelerated renderer: the game's own filler draws the frames into the window's
        // surface. SDL would otherwise put an accelerated renderer behind that surface too, which
        // is what is missing (or what the player asked not to use).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_GetWindowSurface(w->window_.get()) != nullptr) {
            int pw = 0, ph = 0;
            w->outputSize(pw, ph);
            auto fallback = std::make_unique<SoftwareRenderer>(resourcesRoot, log, pw, ph);
            if (fallback->valid()) {
                w->fallback_ = std::move(fallback);
                if (log)
                    log->info("No accelerated renderer: the window is drawn in software");
            }
        }
        // Last of all SDL's own software renderer, slow as it is.
        if (!w->fallback_)
            w->sdlRenderer_.reset(SDL_CreateRenderer(w->window_.get(), -1, 0));
    }
    if (!w->sdlRenderer_ && !w->fallback_) {
        error = std::string("ninefold: cannot draw in the window (") + SDL_GetError() +
                "); use --headless to run without a display";
        w->window_.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    if (w->sdlRenderer_) {
        w->renderer_ =
            std::make_unique<Renderer>(w->sdlRenderer_.get(), resourcesRoot / "Fonts", log);
        w->renderer_->releasePicturePixels(options.releasePicturePixels);
        w->canvas_ = std::make_unique<FrameCanvas>(w->sdlRenderer_.get(), *w->renderer_);
    }
    w->countStart_ = SDL_GetTicks64();
    return w;
}

Window::~Window() {
    shown_.clear();
    canvas_.reset();
    renderer_.reset();
    sdlRenderer_.reset();
    fallback_.reset();
    if (window_) {
        window_.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

void Window::outputSize(int& width, int& height) const {
    width = height = 0;
    if (sdlRenderer_) {
        SDL_GetRendererOutputSize(sdlRenderer_.get(), &width, &height);
        return;
    }
    // The software path draws the window's surface, which SDL makes at its own size (the
    // window's points where the system scales windows).
    if (SDL_Surface* screen = SDL_GetWindowSurface(window_.get())) {
        width = screen->w;
        height = screen->h;
    }
}

int Window::pixelWidth() const {
    int w = 0, h = 0;
    outputSize(w, h);
    return w;
}

int Window::pixelHeight() const {
    int w = 0, h = 0;
    outputSize(w, h);
    return h;
}

void Window::render(const engine::DrawList& list) {
    int w = 0, h = 0;
    outputSize(w, h);
    const bool same = !redraw_ && w == shownWidth_ && h == shownHeight_ && list == shown_;
    if (!same) {
        // A frame that could not be shown leaves the window's picture unknown: draw the next whole.
        redraw_ = !present(list, w, h);
        if (!redraw_) {
            shown_ = list;
            shownWidth_ = w;
            shownHeight_ = h;
        }
    }
    countFrame(!same);
}

bool Window::present(const engine::DrawList& list, int width, int height) {
    // Unless the window lost its picture, only where this frame differs from the one shown is
    // drawn again.
    std::optional<SDL_Rect> area;
    if (!redraw_ && width == shownWidth_ && height == shownHeight_)
        area = Renderer::changedArea(shown_, list, width, height);
    if (area && SDL_RectEmpty(&*area))
        return true;
    if (sdlRenderer_) {
        canvas_->draw(list, width, height, area ? &*area : nullptr);
        canvas_->present();
        return true;
    }
    // The window's surface is made again by SDL after a resize; its size is the one to draw
    // (outputSize reads it). Only the changed area is copied and sent to the display.
    SDL_Surface* screen = SDL_GetWindowSurface(window_.get());
    if (screen == nullptr || screen->w != width || screen->h != height)
        return false;
    if (!fallback_->renderAt(list, screen->w, screen->h, area ? &*area : nullptr))
        return false;
    SDL_Surface* frame = fallback_->surface();
    SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
    if (!area)
        return SDL_BlitSurface(frame, nullptr, screen, nullptr) == 0 &&
               SDL_UpdateWindowSurface(window_.get()) == 0;
    SDL_Rect to = *area;
    return SDL_BlitSurface(frame, &*area, screen, &to) == 0 &&
           SDL_UpdateWindowSurfaceRects(window_.get(), &*area, 1) == 0;
}

std::int64_t Window::redrawWholeAndCompare() {
    if (!sdlRenderer_ || redraw_ || shownWidth_ <= 0 || shownHeight_ <= 0)
        return -1;
    const int pitch = shownWidth_ * 4;
    const std::size_t size = std::size_t(pitch) * std::size_t(shownHeight_);
    std::vector<Uint8> before(size), whole(size);
    SDL_RenderSetClipRect(sdlRenderer_.get(), nullptr);
    if (SDL_RenderReadPixels(sdlRenderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, before.data(),
                             pitch) != 0)
        return -1;
    canvas_->draw(shown_, shownWidth_, shownHeight_, nullptr);
    SDL_RenderSetClipRect(sdlRenderer_.get(), nullptr);
    const bool read = SDL_RenderReadPixels(sdlRenderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32,
                                           whole.data(), pitch) == 0;
    canvas_->present();
    if (!read)
        return -1;
    std::int64_t differing = 0;
    for (std::size_t i = 0; i < size; i += 4)
        differing += std::memcmp(&before[i], &whole[i], 4) != 0 ? 1 : 0;
    return differing;
}

void Window::countFrame(bool presented) {
    ++countedFrames_;
    if (presented)
        ++presented_, ++countedPresented_;
    const Uint64 now = SDL_GetTicks64();
    if (now - countStart_ < kCountSeconds * 1000)
        return;
    if (log_)
        log_->debug("Window: " + std::to_string(countedPresented_) + " of " +
                    std::to_string(countedFrames_) + " frames shown in " +
                    std::to_string((now - countStart_) / 1000) + " s");
    countStart_ = now;
    countedFrames_ = countedPresented_ = 0;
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
            out.touch = e.button.which == SDL_TOUCH_MOUSEID;
            at(e.button.x, e.button.y);
            return out;
        case SDL_MOUSEMOTION:
            out.type = InputEvent::Type::PointerMove;
            out.touch = e.motion.which == SDL_TOUCH_MOUSEID;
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
        case SDL_DROPFILE:
            // The path is the player's: it is passed on as it is, to be read as a plain file only.
            if (e.drop.file == nullptr)
                return std::nullopt;
            out.type = InputEvent::Type::Drop;
            out.path = e.drop.file;
            return out;
        default:
            return std::nullopt;
    }
}

bool Window::needsRedraw(const SDL_Event& e) {
    if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET)
        return true;
    if (e.type != SDL_WINDOWEVENT)
        return false;
    switch (e.window.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
            return true;
        default:
            return false;
    }
}

std::vector<InputEvent> Window::pollEvents() {
    std::vector<InputEvent> out;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (needsRedraw(e))
            redraw_ = true;
        if (canvas_ && e.type == SDL_RENDER_TARGETS_RESET)
            canvas_->forget();
        if (canvas_ && e.type == SDL_RENDER_DEVICE_RESET)
            canvas_->discard();
        int pointsW = 0, pointsH = 0;
        SDL_GetWindowSize(window_.get(), &pointsW, &pointsH);
        const int pw = pixelWidth(), ph = pixelHeight();
        const float sx = pointsW > 0 ? float(pw) / pointsW : 1.0f;
        const float sy = pointsH > 0 ? float(ph) / pointsH : 1.0f;
        if (auto input = translate(e, sx, sy, pw, ph)) {
            if (input->type == InputEvent::Type::KeyDown && input->key == Key::F11)
                toggleFullscreen();
            out.push_back(std::move(*input));
        }
        // SDL hands a dropped file's or text's name over to be freed here.
        if ((e.type == SDL_DROPFILE || e.type == SDL_DROPTEXT) && e.drop.file != nullptr)
            SDL_free(e.drop.file);
    }
    return out;
}

}  // namespace nf::sdl
