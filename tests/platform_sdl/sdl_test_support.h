#pragma once
// Helpers of the SDL backend's tests: SDL's dummy drivers (no display, no sound card needed),
// a temporary resources folder, and pictures and sounds written into it.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace nf::sdl::test {

// Called before any SDL use in a test: the backend must work with no display or sound card.
inline void useDummyDrivers() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

class TempFolder {
  public:
    TempFolder() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("nf_sdl_test_" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

struct Rgba {
    Uint8 r, g, b, a;
};

struct Fill {
    SDL_Rect rect;
    Rgba color;
};

// A PNG of the given size filled with the given rectangles (transparent elsewhere).
inline void writePng(const std::filesystem::path& file, int w, int h,
                     const std::vector<Fill>& fills) {
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    for (const Fill& f : fills)
        SDL_FillRect(s, &f.rect,
                     SDL_MapRGBA(s->format, f.color.r, f.color.g, f.color.b, f.color.a));
    IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
}

// A 16-bit mono WAV of `seconds` of a quiet square wave.
inline void writeWav(const std::filesystem::path& file, double seconds, int rate = 22050) {
    std::filesystem::create_directories(file.parent_path());
    const std::uint32_t frames = std::uint32_t(seconds * rate);
    const std::uint32_t dataBytes = frames * 2;
    std::ofstream out(file, std::ios::binary);
    const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(std::uint32_t(rate));
    u32(std::uint32_t(rate) * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (std::uint32_t i = 0; i < frames; ++i)
        u16((i / 50) % 2 ? 0x0400 : 0xFC00);
}

inline Rgba pixelAt(SDL_Surface* s, int x, int y) {
    Rgba p{};
    SDL_GetRGBA(*reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4),
                s->format, &p.r, &p.g, &p.b, &p.a);
    return p;
}

}  // namespace nf::sdl::test
