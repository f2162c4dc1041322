#include "platform/sdl/frame_canvas.h"

#include <SDL_opengl.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace nf::sdl {

namespace {

// Finds an OpenGL or GLX call by name through SDL; false where there is none.
template <typename Call>
bool proc(Call& to, const char* name) {
    to = reinterpret_cast<Call>(SDL_GL_GetProcAddress(name));
    return to != nullptr;
}

}  // namespace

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

// GLX pixel buffers made with the window's own configuration: buffers laid out exactly as the
// window's back buffer is (on llvmpipe blue-green-red, where every texture is red-green-blue), so
// that a copy between one of them and the back buffer is a copy of memory for a driver that
// fills pixels on the processor, not a scene of its own that wakes each of its threads. Found
// through SDL as the partial present is; the one Xlib call needed (XFree of GLX's list of
// configurations) is looked up in the X library the window system has already loaded.
struct FrameCanvas::WindowBuffers {
    using QueryVersion = int (*)(void* display, int* major, int* minor);
    using QueryDrawable = void (*)(void* display, unsigned long drawable, int attribute,
                                   unsigned int* value);
    using GetConfigs = void** (*)(void* display, int screen, int* count);
    using GetConfigAttribute = int (*)(void* display, void* config, int attribute, int* value);
    using CreatePbuffer = unsigned long (*)(void* display, void* config, const int* attributes);
    using DestroyPbuffer = void (*)(void* display, unsigned long pbuffer);
    using MakeContextCurrent = int (*)(void* display, unsigned long draw, unsigned long read,
                                       void* context);
    using CurrentDrawable = unsigned long (*)();
    using Free = int (*)(void* data);

    CreatePbuffer createPbuffer = nullptr;
    DestroyPbuffer destroyPbuffer = nullptr;
    MakeContextCurrent makeContextCurrent = nullptr;
    CurrentDrawable currentDraw = nullptr, currentRead = nullptr;
    void* (*currentContext)() = nullptr;
    void* display = nullptr;
    unsigned long window = 0;
    void* context = nullptr;
    void* config = nullptr;  // the window's, owned by GLX for the display's lifetime

    // The window's context must be current on `window` (as it is right after SDL makes a
    // renderer). Null where GLX before 1.3 or a configuration without pixel buffers is all there
    // is.
    static std::unique_ptr<WindowBuffers> find(const PartialPresent& window) {
        constexpr int kFbConfigId = 0x8013, kDrawableType = 0x8010, kPbufferBit = 0x4,
                      kScreen = 0x800C;
        auto found = std::make_unique<WindowBuffers>();
        QueryVersion queryVersion = nullptr;
        QueryDrawable queryDrawable = nullptr;
        GetConfigs getConfigs = nullptr;
        GetConfigAttribute configAttribute = nullptr;
        int (*queryContext)(void*, void*, int, int*) = nullptr;
        if (!proc(queryVersion, "glXQueryVersion") || !proc(queryDrawable, "glXQueryDrawable") ||
            !proc(getConfigs, "glXGetFBConfigs") ||
            !proc(configAttribute, "glXGetFBConfigAttrib") ||
            !proc(found->createPbuffer, "glXCreatePbuffer") ||
            !proc(found->destroyPbuffer, "glXDestroyPbuffer") ||
            !proc(found->makeContextCurrent, "glXMakeContextCurrent") ||
            !proc(found->currentDraw, "glXGetCurrentDrawable") ||
            !proc(found->currentRead, "glXGetCurrentReadDrawable") ||
            !proc(found->currentContext, "glXGetCurrentContext") ||
            !proc(queryContext, "glXQueryContext"))
            return nullptr;
        found->display = window.display;
        found->window = window.drawable;
        found->context = found->currentContext();
        int major = 0, minor = 0, screen = 0;
        if (!found->context || queryVersion(found->display, &major, &minor) == 0 ||
            std::pair(major, minor) < std::pair(1, 3) ||
            queryContext(found->display, found->context, kScreen, &screen) != 0 ||
            found->currentDraw() != found->window || found->currentRead() != found->window)
            return nullptr;
        // The window became a GLX drawable with the configuration of its visual when SDL made the
        // context current on it. An X server that does not say which answers 0 (no error, as for
        // a bare window): the pictures are then kept in textures.
        unsigned int id = 0;
        queryDrawable(found->display, found->window, kFbConfigId, &id);
        void* x11 = SDL_LoadObject("libX11.so.6");
        const auto free = x11 ? reinterpret_cast<Free>(SDL_LoadFunction(x11, "XFree")) : nullptr;
        int count = 0;
        void** configs = free && id != 0 ? getConfigs(found->display, screen, &count) : nullptr;
        for (int i = 0; configs && i < count && !found->config; ++i) {
            int value = 0, types = 0;
            if (configAttribute(found->display, configs[i], kFbConfigId, &value) == 0 &&
                static_cast<unsigned int>(value) == id &&
                configAttribute(found->display, configs[i], kDrawableType, &types) == 0 &&
                (types & kPbufferBit) != 0)
                found->config = configs[i];
        }
        if (configs)
            free(configs);
        if (x11)
            SDL_UnloadObject(x11);
        if (!found->config)
            return nullptr;
        return found;
    }

    // A buffer of w x h pixels; 0 where none could be made.
    unsigned long make(int w, int h) const {
        constexpr int kWidth = 0x8041, kHeight = 0x8040, kPreserved = 0x801B;
        const int attributes[] = {kWidth, w, kHeight, h, kPreserved, 1, 0};
        return createPbuffer(display, config, attributes);
    }

    void release(unsigned long pbuffer) const { destroyPbuffer(display, pbuffer); }

    // Runs `blit` (a copy between the default framebuffers) with the window as the context's
    // drawable to write and `pbuffer` as the one to read, or the other way round; the window is
    // both again afterwards.
    template <typename Blit>
    bool between(unsigned long pbuffer, bool toWindow, const Blit& blit) const {
        const unsigned long draw = toWindow ? window : pbuffer;
        const unsigned long read = toWindow ? pbuffer : window;
        // Only from the window's own context on the window (a device reset makes another).
        if (currentContext() != context || currentDraw() != window || currentRead() != window)
            return false;
        const bool switched = makeContextCurrent(display, draw, read, context) != 0;
        if (switched)
            blit();
        return makeContextCurrent(display, window, window, context) != 0 && switched;
    }
};

// Pictures of small areas of the back buffer, each kept with the commands that drew it
// (Renderer::commandsReaching, the view and the size) in a buffer of its own: a GLX pixel buffer
// of the window's layout where there is one (WindowBuffers), else a texture. A picture is kept the
// second time it is drawn, so that areas that never come back cost one comparison and no copy.
// Kept and put back by copies between framebuffers (glBlitFramebuffer), pixel for pixel and
// unfiltered, in a format of the back buffer's depth: a copy gives back exactly the pixels drawn.
// On llvmpipe the copy back is a copy of memory from a pixel buffer, one unblended layer from a
// texture, where the frame drew five blended ones. These
// OpenGL calls go around the SDL renderer: its queue is flushed first, and the bindings and the
// scissor it set are put back.
struct FrameCanvas::PictureCache {
    struct Key {
        SDL_Rect area{};
        int width = 0, height = 0;  // of the back buffer
        engine::CameraView view;
        std::vector<engine::DrawCommand> commands;
        bool operator==(const Key& o) const {
            return SDL_RectEquals(&area, &o.area) && width == o.width && height == o.height &&
                   view == o.view && commands == o.commands;
        }
    };
    struct Kept {
        Key key;
        GLuint texture = 0, framebuffer = 0;
        unsigned long pbuffer = 0;
        std::uint64_t used = 0;
    };
    static constexpr std::int64_t kMaxPixels = 1 << 20;  // kept, 4 MB (an idle lamp: 0.45 M)
    static constexpr std::size_t kMaxSeen = 32;

    using GenObjects = void(APIENTRY*)(GLsizei, GLuint*);
    using DeleteObjects = void(APIENTRY*)(GLsizei, const GLuint*);
    using BindObject = void(APIENTRY*)(GLenum, GLuint);
    using TexImage = void(APIENTRY*)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum,
                                     const void*);
    using TexParameter = void(APIENTRY*)(GLenum, GLenum, GLint);
    using AttachTexture = void(APIENTRY*)(GLenum, GLenum, GLenum, GLuint, GLint);
    using CheckStatus = GLenum(APIENTRY*)(GLenum);
    using Blit = void(APIENTRY*)(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield,
                                 GLenum);
    using GetInteger = void(APIENTRY*)(GLenum, GLint*);
    using IsEnabled = GLboolean(APIENTRY*)(GLenum);
    using Toggle = void(APIENTRY*)(GLenum);
    using GetError = GLenum(APIENTRY*)();

    GenObjects genTextures = nullptr, genFramebuffers = nullptr;
    DeleteObjects deleteTextures = nullptr, deleteFramebuffers = nullptr;
    BindObject bindTexture = nullptr, bindFramebuffer = nullptr;
    TexImage texImage = nullptr;
    TexParameter texParameter = nullptr;
    AttachTexture attachTexture = nullptr;
    CheckStatus checkStatus = nullptr;
    Blit blit = nullptr;
    GetInteger getInteger = nullptr;
    IsEnabled isEnabled = nullptr;
    Toggle enable = nullptr, disable = nullptr;
    GetError getError = nullptr;

    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<WindowBuffers> buffers;  // null: the pictures are kept in textures
    std::vector<Kept> kept;
    std::vector<Key> seen;  // drawn once and not kept
    std::uint64_t clock = 0;
    bool failed = false;  // an OpenGL call failed: nothing is kept any more

    // The window's OpenGL context must be current. Null where copies between framebuffers are
    // missing or the back buffer is not 8 bits a colour, single-sampled.
    static std::unique_ptr<PictureCache> find(SDL_Renderer* sdlRenderer,
                                              const PartialPresent& window, bool pixelBuffers) {
        if (!SDL_GL_ExtensionSupported("GL_ARB_framebuffer_object"))
            return nullptr;
        auto found = std::make_unique<PictureCache>();
        found->renderer = sdlRenderer;
        if (!proc(found->genTextures, "glGenTextures") ||
            !proc(found->genFramebuffers, "glGenFramebuffers") ||
            !proc(found->deleteTextures, "glDeleteTextures") ||
            !proc(found->deleteFramebuffers, "glDeleteFramebuffers") ||
            !proc(found->bindTexture, "glBindTexture") ||
            !proc(found->bindFramebuffer, "glBindFramebuffer") ||
            !proc(found->texImage, "glTexImage2D") ||
            !proc(found->texParameter, "glTexParameteri") ||
            !proc(found->attachTexture, "glFramebufferTexture2D") ||
            !proc(found->checkStatus, "glCheckFramebufferStatus") ||
            !proc(found->blit, "glBlitFramebuffer") || !proc(found->getInteger, "glGetIntegerv") ||
            !proc(found->isEnabled, "glIsEnabled") || !proc(found->enable, "glEnable") ||
            !proc(found->disable, "glDisable") || !proc(found->getError, "glGetError"))
            return nullptr;
        SDL_RenderFlush(sdlRenderer);
        found->drainErrors();
        GLint drawn = 0;
        found->getInteger(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
        GLint bits[4] = {}, samples = 0;
        found->bindFramebuffer(GL_FRAMEBUFFER, 0);
        found->getInteger(GL_RED_BITS, &bits[0]);
        found->getInteger(GL_GREEN_BITS, &bits[1]);
        found->getInteger(GL_BLUE_BITS, &bits[2]);
        found->getInteger(GL_ALPHA_BITS, &bits[3]);
        found->getInteger(GL_SAMPLE_BUFFERS, &samples);
        found->bindFramebuffer(GL_FRAMEBUFFER, GLuint(drawn));
        if (found->getError() != GL_NO_ERROR || bits[0] != 8 || bits[1] != 8 || bits[2] != 8 ||
            bits[3] > 8 || samples != 0)
            return nullptr;
        if (pixelBuffers)
            found->buffers = WindowBuffers::find(window);
        return found;
    }

    ~PictureCache() { clear(); }

    // Copies the kept picture of `key` into the back buffer, where it was drawn; false when none
    // is kept.
    bool put(const Key& key) {
        const auto it =
            std::find_if(kept.begin(), kept.end(), [&](const Kept& k) { return k.key == key; });
        if (it == kept.end())
            return false;
        it->used = ++clock;
        // A window's back buffer lies in memory top row first, a texture bottom row first: each
        // copy turns the rows over, so that where the formats agree a driver may copy memory.
        const SDL_Rect at = inBuffer(key);
        const bool copied = it->pbuffer ? copyBetween(it->pbuffer, true, {0, 0, at.w, at.h}, at)
                                        : copy(it->framebuffer, 0, {0, at.h, at.w, -at.h}, at);
        if (copied)
            return true;
        failed = true;  // the frame is drawn as it was before
        clear();
        return false;
    }

    // After `key`'s picture was drawn in the back buffer: keeps it if it was drawn before (one
    // copy more, once).
    void keep(Key key) {
        if (failed)
            return;
        const auto again = std::find(seen.begin(), seen.end(), key);
        if (again == seen.end()) {
            if (seen.size() == kMaxSeen)
                seen.erase(seen.begin());
            seen.push_back(std::move(key));
            return;
        }
        seen.erase(again);
        const SDL_Rect at = inBuffer(key);
        const auto pixels = [](const Kept& k) { return std::int64_t(k.key.area.w) * k.key.area.h; };
        std::int64_t total = std::int64_t(at.w) * at.h;
        for (const Kept& k : kept)
            total += pixels(k);
        while (!kept.empty() && total > kMaxPixels) {
            const auto oldest =
                std::min_element(kept.begin(), kept.end(),
                                 [](const Kept& a, const Kept& b) { return a.used < b.used; });
            total -= pixels(*oldest);
            release(*oldest);
            kept.erase(oldest);
        }
        if (total > kMaxPixels)
            return;
        Kept k{std::move(key), 0, 0, 0, ++clock};
        const bool made = make(k, at.w, at.h);
        const bool copied =
            made && (k.pbuffer ? copyBetween(k.pbuffer, false, at, {0, 0, at.w, at.h})
                               : copy(0, k.framebuffer, at, {0, at.h, at.w, -at.h}));
        if (!copied) {
            release(k);
            failed = true;
            clear();
            return;
        }
        kept.push_back(std::move(k));
    }

    // Deletes every kept picture (the context is current).
    void clear() {
        for (Kept& k : kept)
            release(k);
        kept.clear();
        seen.clear();
    }

    // The context and its objects are gone: forgets their names without deleting them (the pixel
    // buffers are the display's and are let go).
    void drop() {
        for (Kept& k : kept)
            if (k.pbuffer)
                buffers->release(k.pbuffer);
        kept.clear();
        seen.clear();
    }

  private:
    // Errors left by earlier calls are not this cache's (a lost context may keep one raised).
    void drainErrors() {
        for (int i = 0; i < 16 && getError() != GL_NO_ERROR; ++i) {
        }
    }

    // The key's area in the back buffer's own rows, counted from the bottom.
    static SDL_Rect inBuffer(const Key& key) {
        return {key.area.x, key.height - key.area.y - key.area.h, key.area.w, key.area.h};
    }

    bool make(Kept& k, int w, int h) {
        if (buffers) {
            k.pbuffer = buffers->make(w, h);
            return k.pbuffer != 0;
        }
        SDL_RenderFlush(renderer);
        drainErrors();
        GLint texture = 0, drawn = 0, read = 0;
        getInteger(GL_TEXTURE_BINDING_2D, &texture);
        getInteger(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
        getInteger(GL_READ_FRAMEBUFFER_BINDING, &read);
        genTextures(1, &k.texture);
        bindTexture(GL_TEXTURE_2D, k.texture);
        texParameter(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        texParameter(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        texImage(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        genFramebuffers(1, &k.framebuffer);
        bindFramebuffer(GL_FRAMEBUFFER, k.framebuffer);
        attachTexture(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, k.texture, 0);
        const bool complete = checkStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        bindTexture(GL_TEXTURE_2D, GLuint(texture));
        bindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(drawn));
        bindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(read));
        return getError() == GL_NO_ERROR && complete;
    }

    // Copies pixel for pixel from one framebuffer's rectangle to another's (0: the window's).
    bool copy(GLuint from, GLuint to, const SDL_Rect& src, const SDL_Rect& dst) {
        return copyVia(from, to, src, dst, [](const auto& blitNow) {
            blitNow();
            return true;
        });
    }

    // The same between the back buffer and a pixel buffer, each a default framebuffer.
    bool copyBetween(unsigned long pbuffer, bool toWindow, const SDL_Rect& src,
                     const SDL_Rect& dst) {
        return copyVia(0, 0, src, dst, [&](const auto& blitNow) {
            return buffers->between(pbuffer, toWindow, blitNow);
        });
    }

    template <typename Around>
    bool copyVia(GLuint from, GLuint to, const SDL_Rect& src, const SDL_Rect& dst,
                 const Around& around) {
        SDL_RenderFlush(renderer);
        drainErrors();
        GLint drawn = 0, read = 0;
        getInteger(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
        getInteger(GL_READ_FRAMEBUFFER_BINDING, &read);
        const bool scissor = isEnabled(GL_SCISSOR_TEST) == GL_TRUE;
        if (scissor)
            disable(GL_SCISSOR_TEST);
        bindFramebuffer(GL_READ_FRAMEBUFFER, from);
        bindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
        const bool switched = around([&] {
            blit(src.x, src.y, src.x + src.w, src.y + src.h, dst.x, dst.y, dst.x + dst.w,
                 dst.y + dst.h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        });
        bindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(drawn));
        bindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(read));
        if (scissor)
            enable(GL_SCISSOR_TEST);
        return getError() == GL_NO_ERROR && switched;
    }

    void release(Kept& k) {
        if (k.pbuffer)
            buffers->release(k.pbuffer);
        if (k.framebuffer)
            deleteFramebuffers(1, &k.framebuffer);
        if (k.texture)
            deleteTextures(1, &k.texture);
        k.framebuffer = k.texture = 0;
        k.pbuffer = 0;
    }
};

namespace {

// Whether the renderer draws into a WebGL drawing buffer that keeps its picture after a present
// (the context was made with preserveDrawingBuffer, as the web build links it). Asked of the
// context itself: where the browser or the toolchain did not keep it, frames are drawn as before.
bool drawingBufferKept(SDL_Renderer* renderer) {
#ifdef __EMSCRIPTEN__
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
        std::strcmp(info.name, "opengles2") != 0)
        return false;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_get_current_context();
    EmscriptenWebGLContextAttributes attributes{};
    return context > 0 &&
           emscripten_webgl_get_context_attributes(context, &attributes) ==
               EMSCRIPTEN_RESULT_SUCCESS &&
           attributes.preserveDrawingBuffer;
#else
    (void)renderer;
    return false;
#endif
}

// A lost WebGL context drops its drawing buffer: the frame after it is drawn whole.
bool drawingBufferLost() {
#ifdef __EMSCRIPTEN__
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_get_current_context();
    return context <= 0 || emscripten_is_webgl_context_lost(context);
#else
    return false;
#endif
}

}  // namespace

FrameCanvas::FrameCanvas(SDL_Renderer* sdlRenderer, Renderer& renderer, bool pixelBuffers)
    : sdlRenderer_(sdlRenderer),
      renderer_(renderer),
      partial_(PartialPresent::find(sdlRenderer)),
      pictures_(partial_ ? PictureCache::find(sdlRenderer, *partial_, pixelBuffers) : nullptr),
      unsupported_(SDL_RenderTargetSupported(sdlRenderer) != SDL_TRUE),
      keptBuffer_(!partial_ && drawingBufferKept(sdlRenderer)) {}

FrameCanvas::~FrameCanvas() = default;

bool FrameCanvas::keepsPicturesInPixelBuffers() const {
    return pictures_ && pictures_->buffers;
}

void FrameCanvas::forget() {
    held_ = false;
    backHeld_ = false;
    if (pictures_)
        pictures_->clear();
}

void FrameCanvas::discard() {
    canvas_.reset();
    if (pictures_)
        pictures_->drop();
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

void FrameCanvas::drawKept(const engine::DrawList& list, int pixelWidth, int pixelHeight,
                           const SDL_Rect* changed) {
    // The buffer still holds the frame drawn last, unless the context lost it, the size changed
    // or the device was reset since: then this frame is drawn whole.
    const bool onHeld = changed && backHeld_ && heldWidth_ == pixelWidth &&
                        heldHeight_ == pixelHeight && !drawingBufferLost();
    renderer_.draw(list, pixelWidth, pixelHeight, onHeld ? changed : nullptr);
    partsSinceWhole_ = onHeld ? partsSinceWhole_ + 1 : 0;
    backHeld_ = true;
    heldWidth_ = pixelWidth;
    heldHeight_ = pixelHeight;
}

void FrameCanvas::draw(const engine::DrawList& list, int pixelWidth, int pixelHeight,
                       const SDL_Rect* changed) {
    sendAll_ = true;
    if (keptBuffer_) {
        drawKept(list, pixelWidth, pixelHeight, changed);
        return;
    }
    // A whole frame is a new screen as often as not: the pictures kept, and the pictures and
    // texts their commands hold, go.
    if (!changed && pictures_)
        pictures_->clear();
    // Sent without waiting for the display, only a frame that differs from the one on screen in a
    // small area: a tear could only show there.
    if (changed && partial_ &&
        std::int64_t(changed->w) * changed->h * kSmallShare <=
            std::int64_t(pixelWidth) * pixelHeight) {
        // The back buffer holds the frame drawn last unless it was swapped since.
        if (backHeld_ && pictures_) {
            PictureCache::Key key{
                *changed, pixelWidth, pixelHeight, list.view,
                Renderer::commandsReaching(list, *changed, pixelWidth, pixelHeight)};
            if (pictures_->put(key)) {
                ++putBack_;
            } else {
                renderer_.draw(list, pixelWidth, pixelHeight, changed);
                pictures_->keep(std::move(key));
            }
        } else {
            renderer_.draw(list, pixelWidth, pixelHeight, backHeld_ ? changed : nullptr);
        }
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
