/*
 * Paints lines of text onto a frame by rendering each one as an alpha mask and blending coloured
 * copies of it. LabelPainter::paint looks up the style, settles the box, and reopens the font at
 * smaller sizes until the text fits. It then centres the block by the height of the capitals and
 * stacks halo, shadow, ring and fill for each line. The helpers return new surfaces and leave
 * their input as it was, so one ring mask serves several layers.
 */
#include "label_painter.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace nf::art {

namespace {

struct Style {
    Rgba top, bottom;  // vertical gradient of the fill
    Rgba outline;      // ring around the glyphs
    // A width of 7 at size 50 gives 7 * 50 / 100 = 3 pixels; paint never goes below 1.
    int outlinePx;     // ring width at 100 px type, scaled with the size
    Rgba shadow;       // soft drop shadow below right
    bool glow;         // a wide faint halo in the outline colour
};

// Names are matched exactly, including case. paint calls this first, so an unknown style throws
// before the frame is touched.
Style styleNamed(const std::string& name) {
    if (name == "gold")
        return {{255, 246, 196}, {232, 160, 36}, {52, 18, 64}, 7, {0, 0, 0, 150}, false};
    if (name == "lit")
        return {{255, 255, 255}, {255, 236, 150}, {255, 170, 40}, 6, {0, 0, 0, 0}, true};
    if (name == "ink")
        return {{58, 28, 112}, {22, 8, 54}, {255, 248, 220}, 4, {0, 0, 0, 0}, false};
    if (name == "white")
        return {{255, 255, 255}, {214, 222, 255}, {26, 12, 56}, 6, {0, 0, 0, 150}, false};
    if (name == "red")
        return {{255, 120, 110}, {200, 16, 40}, {255, 220, 120}, 6, {0, 0, 0, 150}, false};
    if (name == "blue")
        return {{190, 240, 255}, {40, 140, 255}, {12, 16, 60}, 6, {0, 0, 0, 150}, false};
    throw std::invalid_argument("unknown label style " + name);
}

struct FontCloser {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontCloser>;

FontPtr openFont(const std::string& path, int size) {
    FontPtr f(TTF_OpenFont(path.c_str(), size));
    if (!f)
        throw std::runtime_error("cannot open font " + path + ": " + TTF_GetError());
    return f;
}

// The coverage of a line of text as an alpha mask (white RGBA surface).
Surface mask(TTF_Font* font, const std::string& line, int outline) {
    // The outline setting stays with the font between calls, so it is set each time, also when it
    // is 0.
    TTF_SetFontOutline(font, outline);
    // SDL_ttf refuses to render text of zero width, so a space stands in for an empty line.
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.empty() ? " " : line.c_str(),
                                            SDL_Color{255, 255, 255, 255});
    if (!s)
        throw std::runtime_error(std::string("cannot render text: ") + TTF_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    Surface out(rgba->w, rgba->h);
    SDL_BlitSurface(rgba, nullptr, out.raw(), nullptr);
    SDL_FreeSurface(rgba);
    return out;
}

// Runs the gradient from row y0 to row y1; rows above take the pure top colour and rows below the
// pure bottom one. With y0 = 10 and y1 = 50, row 30 gets t = 0.5, so a channel going from 255 to
// 232 becomes 244.
Surface tinted(const Surface& m, Rgba top, Rgba bottom, int y0, int y1) {
    Surface out(m.width(), m.height());
    for (int y = 0; y < m.height(); ++y) {
        const float t = std::clamp((y - y0) / static_cast<float>(std::max(1, y1 - y0)), 0.0f, 1.0f);
        const auto lerp = [t](std::uint8_t a, std::uint8_t b) {
            return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
        };
        const Rgba c{lerp(top.r, bottom.r), lerp(top.g, bottom.g), lerp(top.b, bottom.b),
                     lerp(top.a, bottom.a)};
        for (int x = 0; x < m.width(); ++x) {
            const int a = m.pixel(x, y).a * c.a / 255;
            out.setPixel(x, y, {c.r, c.g, c.b, static_cast<std::uint8_t>(a)});
        }
    }
    return out;
}

// Averages only the alpha and copies the colour of each pixel, which suits masks already
// recoloured to a single colour. The result keeps the input's size, so it can be placed at the
// same offset as the sharp mask.
Surface blurred(const Surface& s, int radius) {
    // Two box passes: cheap and soft enough for a shadow or a halo.
    Surface cur = s.crop(0, 0, s.width(), s.height());
    for (int pass = 0; pass < 2; ++pass) {
        // Each pass writes to a new surface, since the neighbours still to be read must not be
        // blurred already.
        Surface out(cur.width(), cur.height());
        for (int y = 0; y < cur.height(); ++y) {
            for (int x = 0; x < cur.width(); ++x) {
                int sum = 0, n = 0;
                for (int dy = -radius; dy <= radius; ++dy) {
                    // Columns are sampled in steps of half the radius to save work: radius 4 reads
                    // 9 rows of 5 samples, 45 in all.
                    for (int dx = -radius; dx <= radius; dx += std::max(1, radius / 2)) {
                        const int xx = x + dx, yy = y + dy;
                        // Samples outside the image count as fully transparent, so the alpha fades
                        // towards the edges.
                        if (xx < 0 || yy < 0 || xx >= cur.width() || yy >= cur.height()) {
                            ++n;
                            continue;
                        }
                        sum += cur.pixel(xx, yy).a;
                        ++n;
                    }
                }
                Rgba c = cur.pixel(x, y);
                c.a = static_cast<std::uint8_t>(sum / std::max(1, n));
                out.setPixel(x, y, c);
            }
        }
        cur = std::move(out);
    }
    return cur;
}

// Multiplies the mask's alpha by that of the colour: a half-covered pixel of 128 under a shadow
// alpha of 150 gives 128 * 150 / 255 = 75.
Surface recoloured(const Surface& m, Rgba c) {
    Surface out(m.width(), m.height());
    for (int y = 0; y < m.height(); ++y) {
        for (int x = 0; x < m.width(); ++x) {
            out.setPixel(x, y,
                         {c.r, c.g, c.b, static_cast<std::uint8_t>(m.pixel(x, y).a * c.a / 255)});
        }
    }
    return out;
}

}  // namespace

void LabelPainter::paint(Surface& frame, const std::string& fontPath, const std::string& text,
                         const std::string& style, int pixelSize, LabelBox box) {
    const Style st = styleNamed(style);
    // Either side being zero or less selects the default box. A 400x200 frame has margin 20 and
    // gets the box 20, 10, 360, 180.
    if (box.width <= 0 || box.height <= 0) {
        const int margin = std::max(4, std::min(frame.width(), frame.height()) / 10);
        box = {margin, margin / 2, frame.width() - 2 * margin, frame.height() - margin};
    }
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    // Empty text yields no line at all; one empty line keeps the layout sums below valid.
    if (lines.empty())
        lines.push_back("");

    // Shrink the type until every line fits the box.
    int size = pixelSize;
    FontPtr font;
    int outline = 0, lineHeight = 0, widest = 0;
    // Sizes go 100, 90, 81, 72 and so on. The break skips the shrink step, so size still matches
    // the open font afterwards.
    for (;; size = size * 9 / 10) {
        font = openFont(fontPath, size);
        outline = std::max(1, st.outlinePx * size / 100);
        lineHeight = TTF_FontHeight(font.get());
        widest = 0;
        for (const std::string& l : lines) {
            int w = 0, h = 0;
            TTF_SizeUTF8(font.get(), l.c_str(), &w, &h);
            // The newly opened font has no outline set, so the ring's width on both sides is added
            // by hand.
            widest = std::max(widest, w + 2 * outline);
        }
        const int total = lineHeight * static_cast<int>(lines.size()) + 2 * outline;
        // The height may exceed the box by 30 percent, because line boxes include space above and
        // below the capitals. At size 8 or less the loop ends even if the text does not fit.
        if ((widest <= box.width && total <= box.height * 13 / 10) || size <= 8)
            break;
    }

    // The display face sits high in its line box: centre on the cap height, not the line box.
    const int ascent = TTF_FontAscent(font.get());
    int capTop = 0, capBottom = 0;
    {
        int minx, maxx, miny, maxy, adv;
        // Glyph metrics count upwards from the baseline, while rows count down from the top of the
        // line. With ascent 80, maxy 60 and miny 0 the capitals span rows 20 to 80.
        if (TTF_GlyphMetrics(font.get(), 'H', &minx, &maxx, &miny, &maxy, &adv) == 0) {
            capTop = ascent - maxy;
            capBottom = ascent - miny;
        } else {
            capTop = 0;
            capBottom = lineHeight;
        }
    }
    const int capHeight = capBottom - capTop;
    const int gapBetween = lineHeight - capHeight;
    // Measures from the first line's cap top to the last line's cap bottom. Two lines of height
    // 100 with capitals of 60 give 120 + 40 = 160.
    const int blockHeight = capHeight * static_cast<int>(lines.size()) +
                            gapBetween * (static_cast<int>(lines.size()) - 1);
    // lineTop is the top of the line box, so capTop is taken off to bring the capitals themselves
    // to the centre.
    int lineTop = box.y + (box.height - blockHeight) / 2 - capTop;

    for (const std::string& l : lines) {
        const Surface fill = mask(font.get(), l, 0);
        const Surface ring = mask(font.get(), l, outline);
        const int x = box.x + (box.width - fill.width()) / 2;
        // The ring mask is larger than the fill by the outline on each side, so it starts that
        // much further up and left.
        const int ringX = x - outline, ringY = lineTop - outline;
        if (st.glow) {
            frame.blend(blurred(recoloured(ring, st.outline), std::max(2, size / 10)), ringX,
                        ringY);
        }
        // Alpha 0 marks a style without a shadow. The order of the blends matters, as each layer
        // covers the ones before it.
        if (st.shadow.a > 0) {
            const int off = std::max(1, size / 24);
            frame.blend(blurred(recoloured(ring, st.shadow), std::max(1, size / 30)), ringX + off,
                        ringY + off);
        }
        frame.blend(recoloured(ring, st.outline), ringX, ringY);
        frame.blend(tinted(fill, st.top, st.bottom, capTop, capBottom), x, lineTop);
        lineTop += lineHeight;
    }
}

}  // namespace nf::art
