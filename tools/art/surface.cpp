/*
 * Keeps pictures as 32-bit RGBA blocks owned by a Surface and does all drawing on the CPU, pixel
 * by pixel. Loaded pictures are converted to the byte layout that makeRgba gives new ones, so the
 * byte arithmetic in at and bleedIntoTransparent fits both. Alpha is stored straight, not
 * premultiplied; blend and scaled weight colours by alpha while they compute and divide it out
 * again before storing. Pixel access is unchecked, so the drawing methods clip their coordinates
 * first.
 */
#include "surface.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace nf::art {

namespace {

// RGBA32 names a byte order, R, G, B, A in memory on any endianness, which is why channels can be
// read as p[0] to p[3]. The caller owns the result.
SDL_Surface* makeRgba(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        throw std::runtime_error(std::string("cannot create surface: ") + SDL_GetError());
    }
    // Crop and scaled skip pixels they have nothing for, and count on those being transparent
    // black already.
    SDL_FillRect(s, nullptr, 0);
    return s;
}

// Rows are stepped by pitch, in bytes, because SDL may pad a row beyond w * 4. The coordinates
// must lie inside the surface.
std::uint8_t* at(SDL_Surface* s, int x, int y) {
    return static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
}

}  // namespace

Surface::Surface(SDL_Surface* s) : surface_(s) {}

Surface::Surface(int width, int height) : surface_(makeRgba(width, height)) {}

// Files may be paletted or lack alpha, so the decoded surface is converted; it is freed before the
// result is tested, so a failed conversion leaks nothing.
Surface Surface::load(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        throw std::runtime_error("cannot read picture " + path + ": " + IMG_GetError());
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        throw std::runtime_error("cannot convert picture " + path + ": " + SDL_GetError());
    }
    return Surface(rgba);
}

// Only pixels of alpha 0 are written and only pixels of alpha above 0 are averaged, so colour
// spreads exactly one pixel outwards and a second call changes nothing.
void Surface::bleedIntoTransparent() {
    if (!surface_)
        return;
    SDL_Surface& s = *surface_;
    constexpr int kBytes = 4;
    const int w = s.w, h = s.h;
    auto* base = static_cast<std::uint8_t*>(s.pixels);
    const std::vector<std::uint8_t> source(base, base + std::size_t(s.pitch) * std::size_t(h));
    const auto px = [&](auto* p, int x, int y) { return p + y * s.pitch + x * kBytes; };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (px(source.data(), x, y)[3] != 0)
                continue;
            int sum[3] = {0, 0, 0}, n = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                        continue;
                    const std::uint8_t* q = px(source.data(), nx, ny);
                    if (q[3] == 0)
                        continue;
                    // Each visible neighbour counts equally, however faint. Reds of 200, 100 and
                    // 101 give 401 / 3 = 133, cut down by the integer division.
                    for (int c = 0; c < 3; ++c)
                        sum[c] += q[c];
                    ++n;
                }
            }
            // With no visible neighbour the pixel keeps its colour, and the division by n is
            // avoided.
            if (n == 0)
                continue;
            std::uint8_t* p = px(base, x, y);
            for (int c = 0; c < 3; ++c)
                p[c] = std::uint8_t(sum[c] / n);
        }
    }
}

void Surface::save(const std::string& path) const {
    // An empty surface counts as a failure too.
    if (!surface_ || IMG_SavePNG(surface_.get(), path.c_str()) != 0) {
        throw std::runtime_error("cannot write picture " + path + ": " + IMG_GetError());
    }
}

Rgba Surface::pixel(int x, int y) const {
    const std::uint8_t* p = at(surface_.get(), x, y);
    return {p[0], p[1], p[2], p[3]};
}

void Surface::setPixel(int x, int y, Rgba c) {
    std::uint8_t* p = at(surface_.get(), x, y);
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

// Overwrites all four channels without blending. The part outside the picture is cut off: x = -2
// with w = 5 writes columns 0 to 2.
void Surface::fill(int x, int y, int w, int h, Rgba c) {
    for (int yy = std::max(0, y); yy < std::min(height(), y + h); ++yy) {
        for (int xx = std::max(0, x); xx < std::min(width(), x + w); ++xx) {
            setPixel(xx, yy, c);
        }
    }
}

void Surface::blend(const Surface& src, int x, int y) {
    for (int sy = 0; sy < src.height(); ++sy) {
        const int dy = y + sy;
        if (dy < 0 || dy >= height())
            continue;
        for (int sx = 0; sx < src.width(); ++sx) {
            const int dx = x + sx;
            if (dx < 0 || dx >= width())
                continue;
            const Rgba s = src.pixel(sx, sy);
            // Besides saving work, this keeps oa above 0 for the division in mix.
            if (s.a == 0)
                continue;
            const Rgba d = pixel(dx, dy);
            // Straight-alpha "over".
            const float sa = s.a / 255.0f;
            const float da = d.a / 255.0f;
            const float oa = sa + da * (1.0f - sa);
            // Red at alpha 128 over blue at alpha 128 gives oa of about 0.752, so the stored pixel
            // is red 170, blue 85, alpha 192.
            auto mix = [&](std::uint8_t sc, std::uint8_t dc) {
                const float v = (sc * sa + dc * da * (1.0f - sa)) / oa;
                return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
            };
            setPixel(dx, dy,
                     {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b),
                      static_cast<std::uint8_t>(std::lround(oa * 255.0f))});
        }
    }
}

void Surface::blendScaled(const Surface& src, int x, int y, int w, int h) {
    blend(src.scaled(w, h), x, y);
}

// Parts of the rectangle that fall outside this picture stay transparent; the result still
// measures w by h.
Surface Surface::crop(int x, int y, int w, int h) const {
    Surface out(w, h);
    for (int yy = 0; yy < h; ++yy) {
        for (int xx = 0; xx < w; ++xx) {
            const int sx = x + xx, sy = y + yy;
            if (sx >= 0 && sy >= 0 && sx < width() && sy < height()) {
                out.setPixel(xx, yy, pixel(sx, sy));
            }
        }
    }
    return out;
}

// Each output pixel averages the whole source pixels its box touches. From 10 columns to 4, fx is
// 2.5: output 0 reads columns 0 to 2 and output 1 reads 2 to 4, so column 2 counts fully in both.
// Sizes below 1 become 1.
Surface Surface::scaled(int w, int h) const {
    Surface out(std::max(1, w), std::max(1, h));
    const double fx = static_cast<double>(width()) / out.width();
    const double fy = static_cast<double>(height()) / out.height();
    for (int oy = 0; oy < out.height(); ++oy) {
        const int y0 = static_cast<int>(oy * fy);
        const int y1 = std::max(y0 + 1, static_cast<int>(std::ceil((oy + 1) * fy)));
        for (int ox = 0; ox < out.width(); ++ox) {
            const int x0 = static_cast<int>(ox * fx);
            const int x1 = std::max(x0 + 1, static_cast<int>(std::ceil((ox + 1) * fx)));
            // Premultiplied box average so transparent edges do not darken.
            double r = 0, g = 0, b = 0, a = 0;
            int n = 0;
            for (int sy = y0; sy < std::min(y1, height()); ++sy) {
                for (int sx = x0; sx < std::min(x1, width()); ++sx) {
                    const Rgba p = pixel(sx, sy);
                    const double pa = p.a / 255.0;
                    r += p.r * pa;
                    g += p.g * pa;
                    b += p.b * pa;
                    a += pa;
                    ++n;
                }
            }
            // An empty source or a wholly transparent box leaves the pixel transparent and avoids
            // dividing by zero.
            if (n == 0 || a <= 0)
                continue;
            auto ch = [&](double v) {
                return static_cast<std::uint8_t>(std::clamp(std::lround(v / a), 0L, 255L));
            };
            // Colour is divided by the summed alpha but opacity by the pixel count: an opaque red
            // of 200 beside a clear pixel gives red 200 at alpha 128.
            out.setPixel(
                ox, oy,
                {ch(r), ch(g), ch(b), static_cast<std::uint8_t>(std::lround(255.0 * a / n))});
        }
    }
    return out;
}

}  // namespace nf::art
