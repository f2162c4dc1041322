/*
 * Walks the Sprites folder for PNG files, turns each into one or more labelled pictures and paints
 * them into a grid. A PNG with a .sheet index beside it is cut into its named parts, and one
 * without is taken whole. The pictures are all gathered before the page is made, because their
 * number sets its height. Each cell is then painted from back to front: checkerboard, picture, and
 * the label below.
 */
#include "contact_sheet.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "surface.h"

namespace nf::art {

namespace {

constexpr int kCell = 200;  // thumbnail box
constexpr int kLabel = 34;  // two lines of small type
constexpr int kPad = 10;
constexpr int kColumns = 8;

struct Item {
    std::string label;
    Surface picture;
};

void checker(Surface& page, int x, int y, int w, int h) {
    for (int yy = 0; yy < h; ++yy) {
        for (int xx = 0; xx < w; ++xx) {
            const bool dark = ((xx / 10) + (yy / 10)) % 2 == 0;
            page.setPixel(x + xx, y + yy, dark ? Rgba{34, 30, 52} : Rgba{52, 48, 72});
        }
    }
}

// Wraps at maxWidth and cuts off what runs below kLabel, so a long label cannot reach the next row
// of cells. Text that fails to render is left out and the page goes on without it.
void text(Surface& page, TTF_Font* font, const std::string& s, int x, int y, int maxWidth) {
    SDL_Surface* r = TTF_RenderUTF8_Blended_Wrapped(font, s.c_str(), SDL_Color{236, 232, 255, 255},
                                                    static_cast<Uint32>(maxWidth));
    if (!r)
        return;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(r, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(r);
    Surface t(rgba->w, rgba->h);
    SDL_BlitSurface(rgba, nullptr, t.raw(), nullptr);
    SDL_FreeSurface(rgba);
    page.blend(t.crop(0, 0, std::min(t.width(), maxWidth), std::min(t.height(), kLabel)), x, y);
}

}  // namespace

int ContactSheet::render(const std::string& resourceDir, const std::string& fontPath,
                         const std::string& outPng, const std::string& only) {
    namespace fs = std::filesystem;
    const fs::path sprites = fs::path(resourceDir) / "Sprites";
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(sprites)) {
        if (e.is_regular_file() && e.path().extension() == ".png")
            files.push_back(e.path());
    }
    // Directory iteration has no fixed order, so sorting keeps the page the same from run to run.
    std::sort(files.begin(), files.end());

    std::vector<Item> items;
    for (const fs::path& f : files) {
        const std::string rel = fs::relative(f, resourceDir).replace_extension().generic_string();
        // Searching back from position 0 makes this a prefix test, and an empty `only` matches
        // every path. It runs before any ":name" is added.
        if (rel.rfind(only, 0) != 0)
            continue;
        fs::path index = f;
        index.replace_extension(".sheet");
        Surface whole = Surface::load(f.string());
        if (!fs::exists(index)) {
            items.push_back({rel, std::move(whole)});
            continue;
        }
        std::ifstream in(index);
        std::string name;
        int x, y, w, h;
        // Reads the five fields per line that SheetBuilder::build writes, and stops at the first
        // entry that does not parse.
        while (in >> name >> x >> y >> w >> h) {
            items.push_back({rel + ":" + name, whole.crop(x, y, w, h)});
        }
    }

    TTF_Font* font = TTF_OpenFont(fontPath.c_str(), 12);
    if (!font)
        throw std::runtime_error("cannot open font " + fontPath + ": " + TTF_GetError());
    // Rounds up: 17 pictures give (17 + 7) / 8 = 3 rows. With no pictures this is 0, and the page
    // is still made one row high.
    const int rows = (static_cast<int>(items.size()) + kColumns - 1) / kColumns;
    const int cellW = kCell + kPad, cellH = kCell + kLabel + kPad;
    Surface page(kPad + kColumns * cellW, kPad + std::max(1, rows) * cellH);
    page.fill(0, 0, page.width(), page.height(), {16, 12, 30, 255});
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int cx = kPad + static_cast<int>(i % kColumns) * cellW;
        const int cy = kPad + static_cast<int>(i / kColumns) * cellH;
        checker(page, cx, cy, kCell, kCell);
        Surface pic = std::move(items[i].picture);
        // Taken before the crop and the scaling, so the label gives the sprite's real size.
        std::string label = items[i].label + "  " + std::to_string(pic.width()) + "x" +
                            std::to_string(pic.height());
        if (pic.height() > pic.width() * 3) {
            pic = pic.crop(0, 0, pic.width(), pic.width() * 3);
            label += " (top)";
        }
        // Small pictures are never enlarged. A 400x100 picture gets k = 0.5, becomes 200x50 and
        // sits 75 pixels down in its cell; the floor of 1 below keeps very thin pictures from
        // vanishing.
        const double k = std::min(1.0, std::min(static_cast<double>(kCell) / pic.width(),
                                                static_cast<double>(kCell) / pic.height()));
        const int w = std::max(1, static_cast<int>(pic.width() * k));
        const int h = std::max(1, static_cast<int>(pic.height() * k));
        if (k < 1.0)
            pic = pic.scaled(w, h);
        page.blend(pic, cx + (kCell - w) / 2, cy + (kCell - h) / 2);
        text(page, font, label, cx, cy + kCell + 2, kCell);
    }
    TTF_CloseFont(font);
    page.save(outPng);
    return static_cast<int>(items.size());
}

}  // namespace nf::art
