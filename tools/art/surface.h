#pragma once
// Surface: one owned 32-bit RGBA picture for the build-time art tools. Loads and saves PNG,
// blits with alpha, scales smoothly and exposes its pixels. The art tools never open a window;
// everything they make is composed here in memory and written as a PNG.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

namespace nf::art {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

class Surface {
  public:
    Surface() = default;
    Surface(int width, int height);                // transparent
    static Surface load(const std::string& path);  // throws std::runtime_error when unreadable
    void save(const std::string& path) const;      // throws std::runtime_error on failure

    int width() const { return surface_ ? surface_->w : 0; }
    int height() const { return surface_ ? surface_->h : 0; }
    bool empty() const { return !surface_; }
    SDL_Surface* raw() const { return surface_.get(); }

    Rgba pixel(int x, int y) const;
    void setPixel(int x, int y, Rgba c);
    void fill(int x, int y, int w, int h, Rgba c);

    // Alpha-composites src over this picture with its top-left corner at (x, y).
    void blend(const Surface& src, int x, int y);
    // Same, scaled smoothly into the rectangle (x, y, w, h).
    void blendScaled(const Surface& src, int x, int y, int w, int h);
    // A sub-rectangle copied into a new surface.
    Surface crop(int x, int y, int w, int h) const;
    // Smooth (box-filtered) scaling to a new size.
    Surface scaled(int w, int h) const;
    // Fully transparent pixels take the average colour of their visible neighbours (their
    // opacity stays 0). The game draws pictures with linear filtering, which blends an edge with
    // the pixels beside it; without this a scaled sprite would get a dark fringe from the black
    // that transparent pixels usually hold. Done once, as the game's pictures are written.
    void bleedIntoTransparent();

  private:
    struct Free {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    explicit Surface(SDL_Surface* s);
    std::unique_ptr<SDL_Surface, Free> surface_;
};

}  // namespace nf::art
