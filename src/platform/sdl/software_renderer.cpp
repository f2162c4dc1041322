/*
 * Keeps a chain of three objects, a surface, SDL's software renderer on it and a Renderer on that
 * one, which resize() builds and replaces together. Drawing goes through the Renderer into the
 * surface's pixels, and savePng() reads the same surface, so it writes whatever was drawn last.
 * When the chain cannot be built renderer_ stays null, which render() and valid() test.
 */
#include "platform/sdl/software_renderer.h"

#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace nf::sdl {

namespace {

// An SDL stream that grows a byte vector: what the PNG encoder writes stays in memory.
std::vector<unsigned char>& bufferOf(SDL_RWops* stream) {
    return *static_cast<std::vector<unsigned char>*>(stream->hidden.unknown.data1);
}

std::size_t& positionOf(SDL_RWops* stream) {
    return *static_cast<std::size_t*>(stream->hidden.unknown.data2);
}

}  // namespace

// Bytes already in `out` are overwritten from the start but not cleared, so pass an empty vector.
// After a failure it may hold part of a picture.
bool SoftwareRenderer::encodePng(SDL_Surface& surface, std::vector<unsigned char>& out) {
    std::size_t position = 0;
    SDL_RWops* stream = SDL_AllocRW();
    if (stream == nullptr)
        return false;
    stream->type = SDL_RWOPS_UNKNOWN;
    // The stream keeps the addresses of the caller's vector and of a local variable, so it must
    // not outlive this call.
    stream->hidden.unknown.data1 = &out;
    stream->hidden.unknown.data2 = &position;
    stream->size = [](SDL_RWops* s) -> Sint64 { return Sint64(bufferOf(s).size()); };
    stream->seek = [](SDL_RWops* s, Sint64 offset, int whence) -> Sint64 {
        const Sint64 base = whence == RW_SEEK_SET   ? 0
                            : whence == RW_SEEK_CUR ? Sint64(positionOf(s))
                                                    : Sint64(bufferOf(s).size());
        if (base + offset < 0)
            return -1;
        // A position past the end is accepted here; the vector grows only when something is
        // written there.
        positionOf(s) = std::size_t(base + offset);
        return base + offset;
    };
    stream->read = [](SDL_RWops*, void*, std::size_t, std::size_t) -> std::size_t { return 0; };
    stream->write = [](SDL_RWops* s, const void* data, std::size_t size,
                       std::size_t count) -> std::size_t {
        auto& bytes = bufferOf(s);
        std::size_t& at = positionOf(s);
        const std::size_t n = size * count;
        // Grows only by what sticks out, since a write after a seek back may lie inside existing
        // bytes: 4 bytes at position 8 of a 10 byte vector make it 12.
        if (at + n > bytes.size())
            bytes.resize(at + n);
        std::memcpy(bytes.data() + at, data, n);
        at += n;
        return count;
    };
    stream->close = [](SDL_RWops*) { return 0; };
    // The 0 leaves the stream with us, so it is released once, by SDL_FreeRW below, whether or not
    // encoding worked.
    const bool encoded = IMG_SavePNG_RW(&surface, stream, 0) == 0;
    SDL_FreeRW(stream);
    return encoded;
}

SoftwareRenderer::SoftwareRenderer(const std::filesystem::path& resourcesRoot, services::Log* log,
                                   int width, int height)
    : fonts_(resourcesRoot / "Fonts"), log_(log) {
    // A failure is not thrown: it is logged when there is a log, and valid() then returns false.
    resize(width, height);
}

SoftwareRenderer::~SoftwareRenderer() {
    renderer_.reset();  // its textures first, then the SDL renderer, then the surface
    sdlRenderer_.reset();
    surface_.reset();
}

bool SoftwareRenderer::resize(int width, int height) {
    // The same size keeps the whole chain, and with it the pictures and glyphs already made into
    // textures.
    if (surface_ && surface_->w == width && surface_->h == height && renderer_)
        return true;
    // Refused before anything is torn down, so after a bad size the previous picture and renderer
    // are still usable. A failure further down leaves no Renderer.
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
    // The Renderer gets bare pointers to the other two, which is why it is made last and reset
    // first.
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
    auto fail = [&](const std::string& why) {
        if (log_)
            log_->error("Screenshot: cannot write " + path + ": " + why);
        return false;
    };
    // Encoded in memory first: the bytes then go to the file with every write and the close
    // checked, so a full disk (or /dev/full) is a failure, never a cut picture taken as written.
    std::vector<unsigned char> png;
    if (!encodePng(*surface_, png))
        return fail(IMG_GetError());
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return fail(std::strerror(errno));
    // Cleared so that an error left by an earlier call is not given as the reason.
    errno = 0;
    bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    // The call stands before the && so that it runs even after a short write; the close below is
    // written the same way, so the file is closed on every path.
    written = std::fflush(file) == 0 && written;
    // Saved now because fclose may set errno itself, and the first error is the one to report.
    const int error = errno;
    written = std::fclose(file) == 0 && written;
    if (!written) {
        std::error_code ec;
        // Only a regular file is deleted; a device given as the path, such as /dev/full, is left
        // in place.
        if (std::filesystem::is_regular_file(path, ec))
            std::filesystem::remove(path, ec);  // no cut picture left behind
        return fail(std::strerror(error != 0 ? error : errno));
    }
    return true;
}

bool SoftwareRenderer::renderAt(const engine::DrawList& list, int width, int height,
                                const SDL_Rect* area) {
    // Must be worked out before resize(), after which the size matches in any case. A surface just
    // made holds no earlier picture to keep, so `area` is dropped and everything is drawn.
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
