// The play screen in every window shape, drawn by the software renderer with the real pictures:
// the counters at the top and the buttons at the bottom are drawn inside the window, and nothing
// beyond the 640 x 1136 design area shows (it is covered in the cabinet's dark colour). The
// frames are written to <build>/e2e-artifacts/shapes for a person to look at, together with the
// double-up and its "SELECT YOUR REEL" bar at two phone shapes.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "kit/screen_adjust.h"
#include "platform/engine/camera.h"
#include "platform/engine/draw_list.h"
#include "platform/engine/image.h"
#include "platform/sdl/sdl_resources.h"
#include "platform/sdl/software_renderer.h"
#include "play_fixture.h"
#include "presentation/info_bar.h"

namespace nf::session::testing {
namespace {

namespace fs = std::filesystem;

fs::path shotDir() {
    const fs::path dir = fs::path(NINEFOLD_ARTIFACTS) / "shapes";
    fs::create_directories(dir);
    return dir;
}

struct Pixel {
    Uint8 r, g, b;
    bool operator==(const Pixel&) const = default;
};

constexpr Pixel kOutside{12, 5, 36};  // kit::ScreenAdjust::kOutsideColor in 8 bits

// A cabinet drawing with the built pictures and fonts at a screen of its own size.
struct DrawnCabinet {
    Cabinet c{7};
    std::unique_ptr<sdl::SdlResources> resources;
    std::unique_ptr<sdl::SoftwareRenderer> renderer;
    int width = 0, height = 0;

    DrawnCabinet(int w, int h) {
        const char* root = std::getenv("NINEFOLD_RESOURCES");
        EXPECT_NE(root, nullptr) << "NINEFOLD_RESOURCES must point at the built resources";
        resources = std::make_unique<sdl::SdlResources>(root ? root : ".", &c.log);
        c.launch.services().resources = resources.get();
        renderer = std::make_unique<sdl::SoftwareRenderer>(root ? root : ".", &c.log, w, h);
        resize(w, h);
    }
    void resize(int w, int h) {
        width = w;
        height = h;
        c.engine.setScreenSize(w, h);
    }
    // Draws the frame the engine shows now and writes it out.
    bool draw(const std::string& name) {
        engine::DrawList list;
        c.engine.buildDrawList(list);
        return renderer->renderToPng(list, width, height, (shotDir() / name).string());
    }
    Pixel at(int x, int y) const {
        SDL_Surface* s = renderer->surface();
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        const Uint8* p = row + x * 4;
        return {p[0], p[1], p[2]};
    }
    // The rectangle the visible pixels of a picture are drawn in, in window pixels (x, y: its
    // top left): the box round the sprite's pixels that are not fully transparent, carried
    // through the picture's corners.
    SDL_FRect pixelsOf(const engine::Image& image) {
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
        const services::Sprite* sprite = image.sprite.get();
        const auto* surface =
            sprite && sprite->image
                ? static_cast<const SDL_Surface*>(sprite->image->pixels.held().get())
                : nullptr;
        if (surface && sprite->width > 0 && sprite->height > 0) {
            int x0 = sprite->width, y0 = sprite->height, x1 = -1, y1 = -1;
            for (int y = 0; y < sprite->height; ++y) {
                const auto* row = static_cast<const Uint8*>(surface->pixels) +
                                  (sprite->y + y) * surface->pitch + sprite->x * 4;
                for (int x = 0; x < sprite->width; ++x)
                    if (row[x * 4 + 3] != 0) {
                        x0 = std::min(x0, x);
                        y0 = std::min(y0, y);
                        x1 = std::max(x1, x);
                        y1 = std::max(y1, y);
                    }
            }
            if (x1 >= 0) {
                u0 = float(x0) / float(sprite->width);
                u1 = float(x1 + 1) / float(sprite->width);
                v0 = float(y0) / float(sprite->height);
                v1 = float(y1 + 1) / float(sprite->height);
            }
        }
        engine::Vec2 corners[4];  // bottom-left, bottom-right, top-right, top-left
        image.worldCorners(corners);
        auto at = [&](float u, float v) {  // u from the left, v from the top of the picture
            const engine::Vec2 tl = corners[3], tr = corners[2], bl = corners[0];
            return engine::Vec2{tl.x + (tr.x - tl.x) * u + (bl.x - tl.x) * v,
                                tl.y + (tr.y - tl.y) * u + (bl.y - tl.y) * v};
        };
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const engine::Vec2& w : {at(u0, v0), at(u1, v0), at(u1, v1), at(u0, v1)}) {
            const engine::Vec2 p = c.engine.worldToScreen({w.x, w.y, 0});
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // The share of the pixels of `r` (within the window) that change when the object is hidden
    // with its children (lamps, texts): what of it the frame really shows there. Draws the
    // frame again after.
    float shownShare(engine::GameObject& object, const SDL_FRect& r) {
        engine::DrawList list;
        c.engine.buildDrawList(list);
        renderer->render(list);
        const std::vector<Pixel> with = pixels();
        object.setActive(false);
        c.engine.buildDrawList(list);
        renderer->render(list);
        object.setActive(true);
        int changed = 0, seen = 0;
        for (int y = std::max(0, int(r.y)); y < std::min(height, int(r.y + r.h)); ++y)
            for (int x = std::max(0, int(r.x)); x < std::min(width, int(r.x + r.w)); ++x) {
                ++seen;
                changed += with[std::size_t(y * width + x)] == at(x, y) ? 0 : 1;
            }
        c.engine.buildDrawList(list);
        renderer->render(list);
        return seen > 0 ? float(changed) / float(seen) : 0;
    }
    std::vector<Pixel> pixels() const {
        std::vector<Pixel> out;
        out.reserve(std::size_t(width * height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                out.push_back(at(x, y));
        return out;
    }
    // The design area in pixels.
    SDL_FRect designPixels() {
        const engine::Vec2 half = c.engine.mainCamera()->designHalfSize;
        const engine::Vec2 tl = c.engine.worldToScreen({-half.x, half.y, 0});
        const engine::Vec2 br = c.engine.worldToScreen({half.x, -half.y, 0});
        return {tl.x, tl.y, br.x - tl.x, br.y - tl.y};
    }
};

// The counters at the top and every button of the deck.
const std::vector<std::string> kPlayParts = {
    "CounterCredit", "CounterBet",   "CounterWin",     "BetButton",
    "AutoButton",    "DoubleButton", "StartButton",    "ShopButton",
    "DataButton",    "BingoButton",  "OtherAppButton", "FreeCreditsButton"};
// The counters at the top and the double-up's panel over the deck, with its buttons.
const std::vector<std::string> kDuelParts = {
    "CounterCredit", "CounterBet",      "CounterWin", "CounterOriginalWin", "CounterDoubleTries",
    "CollectButton", "ChallengeButton", "YouButton0", "YouButton2"};

SDL_FRect intersection(const SDL_FRect& a, const SDL_FRect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Each part lies in the design area (but for the outer rim of the top counters, a few units
// that even the design-shaped screen leaves beyond its edges), that area lies whole in the
// window, and the frame shows the part there; every pixel beyond the design area, a pixel's
// rounding aside, is the bars' colour.
void checkFrame(DrawnCabinet& d, const std::string& what,
                const std::vector<std::string>& parts = kPlayParts) {
    SCOPED_TRACE(what);
    const SDL_FRect area = d.designPixels();
    EXPECT_GE(area.x, -0.5f);
    EXPECT_GE(area.y, -0.5f);
    EXPECT_LE(area.x + area.w, d.width + 0.5f);
    EXPECT_LE(area.y + area.h, d.height + 0.5f);
    for (const std::string& name : parts) {
        engine::GameObject* o = d.c.engine.find(name);
        auto* image = o ? o->getComponent<engine::Image>() : nullptr;
        ASSERT_NE(image, nullptr) << name;
        const SDL_FRect r = d.pixelsOf(*image);
        const SDL_FRect in = intersection(r, area);
        EXPECT_GE(in.w, 0.97f * r.w) << name;
        EXPECT_GE(in.h, 0.97f * r.h) << name;
        EXPECT_GT(d.shownShare(*o, in), 0.8f) << name;
    }
    int strays = 0, outside = 0;
    for (int y = 0; y < d.height; ++y)
        for (int x = 0; x < d.width; ++x) {
            const bool beyond =
                x + 1 < area.x || x > area.x + area.w || y + 1 < area.y || y > area.y + area.h;
            if (!beyond)
                continue;
            ++outside;
            strays += d.at(x, y) == kOutside ? 0 : 1;
        }
    EXPECT_EQ(strays, 0) << "of " << outside << " pixels beyond the design area";
}

struct Shape {
    const char* what;
    int width, height;
    bool bars;  // whether the shape leaves a whole pixel beyond the design area
};

void PrintTo(const Shape& s, std::ostream* os) {
    *os << s.what << " " << s.width << "x" << s.height;
}

class ScreenShapes : public ::testing::TestWithParam<Shape> {};

TEST_P(ScreenShapes, TheWholeDesignShowsAndNothingBeyondIt) {
    const Shape& s = GetParam();
    DrawnCabinet d(s.width, s.height);
    d.c.boot();
    d.c.frames(90);  // past the fade-in
    ASSERT_TRUE(d.draw(std::string("play-") + s.what + ".png"));
    checkFrame(d, s.what);
    const SDL_FRect area = d.designPixels();
    const bool barsDrawn = area.x > 1 || area.y > 1;
    EXPECT_EQ(barsDrawn, s.bars);
}

INSTANTIATE_TEST_SUITE_P(
    play, ScreenShapes,
    ::testing::Values(Shape{"design-640x1136", 640, 1136, false}, Shape{"1x1", 800, 800, true},
                      Shape{"4x3", 768, 1024, true}, Shape{"3x2", 640, 960, true},
                      Shape{"16x10", 800, 1280, true}, Shape{"16x9", 720, 1280, true},
                      Shape{"19_5x9", 540, 1170, true}, Shape{"21x9", 540, 1260, true},
                      Shape{"tall-320x1000", 320, 1000, true},
                      Shape{"small-450x800", 450, 800, false},
                      Shape{"landscape-1920x1080", 1920, 1080, true}),
    [](const ::testing::TestParamInfo<Shape>& param) {
        std::string name = param.param.what;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

// A window turned to landscape and back frames the play screen as it did before the turn.
TEST(ScreenShapesTurn, LandscapeAndBackFramesAsBefore) {
    DrawnCabinet d(720, 1280);
    d.c.boot();
    d.c.frames(90);  // past the fade-in
    const float portrait = d.c.engine.mainCamera()->orthographicSize;
    d.resize(1280, 720);
    d.c.frames(2);
    ASSERT_TRUE(d.draw("play-turned-landscape.png"));
    checkFrame(d, "landscape");
    d.resize(720, 1280);
    d.c.frames(2);
    ASSERT_TRUE(d.draw("play-turned-back.png"));
    checkFrame(d, "back to portrait");
    EXPECT_EQ(d.c.engine.mainCamera()->orthographicSize, portrait);
}

// The double-up after CHALLENGE with its bar at rest, at a small and a long phone: the bar is
// drawn across the middle of the design area.
TEST(ScreenShapesDuel, TheSelectYourReelBarShowsOnPhones) {
    for (const Shape& s :
         {Shape{"small-450x800", 450, 800, true}, Shape{"19_5x9", 540, 1170, true}}) {
        SCOPED_TRACE(s.what);
        DrawnCabinet d(s.width, s.height);
        d.c.boot();
        d.c.frames(40);
        ASSERT_EQ(d.c.rec().state, record::RoundState::Ready);
        d.c.rec().win = 40;
        ASSERT_TRUE(d.c.press("OnClickdoubleButton"));
        d.c.frames(64);
        ASSERT_TRUE(d.c.press("OnClickChallengeButton"));
        d.c.frames(12);
        ASSERT_TRUE(d.draw(std::string("duel-bar-") + s.what + ".png"));
        checkFrame(d, s.what, kDuelParts);
        auto* info = d.c.engine.find("info")->getComponent<presentation::InfoBar>();
        ASSERT_TRUE(info->picture()->enabled());
        const SDL_FRect bar = d.pixelsOf(*info->picture());
        const SDL_FRect area = d.designPixels();
        EXPECT_GT(d.shownShare(info->gameObject(), intersection(bar, area)), 0.8f);
        EXPECT_NEAR(bar.x + bar.w / 2, area.x + area.w / 2, 1.0f);
        EXPECT_GE(bar.y, area.y);
        EXPECT_LE(bar.y + bar.h, area.y + area.h);
    }
}

// On a small phone (450 x 800) every counter's caption and value stand at least 12 pixels tall:
// the rows of bright pixels in the frame's caption band and in its value window, measured in the
// drawn frame.
TEST(ScreenShapesSmallPhone, CaptionsAndValuesAreTwelvePixelsTall) {
    DrawnCabinet d(450, 800);
    d.c.boot();
    d.c.frames(90);
    ASSERT_TRUE(d.draw("play-captions-450x800.png"));
    // The runs of rows, top to bottom, that show words: a bright pixel in the middle while the
    // frame's band or window (not its gold rim) shows just inside the rim. The first run is the
    // caption, the last the value.
    auto wordRuns = [&](const SDL_FRect& r, float inside) {
        auto bright = [&](int x, int y) {
            const Pixel p = d.at(x, y);
            return p.r + p.g + p.b > 3 * 150;
        };
        std::vector<int> runs;
        int run = 0;
        for (int y = int(r.y); y < int(r.y + r.h); ++y) {
            bool words = false;
            if (!bright(int(r.x + r.w * inside), y))
                for (int x = int(r.x + r.w * 0.15f); x < int(r.x + r.w * 0.85f) && !words; ++x)
                    words = bright(x, y);
            if (words) {
                ++run;
            } else if (run > 0) {
                if (run >= 3)
                    runs.push_back(run);
                run = 0;
            }
        }
        return runs;
    };
    for (const char* name : {"CounterCredit", "CounterBet", "CounterWin", "CounterFreeGames",
                             "CounterDays", "CounterChance"}) {
        auto* image = d.c.engine.find(name)->getComponent<engine::Image>();
        const SDL_FRect r = d.pixelsOf(*image);
        const float inside = 11.0f / float(image->sprite->width);  // just inside the frame's rim
        const std::vector<int> runs = wordRuns(r, inside);
        ASSERT_GE(runs.size(), 2u) << name;
        EXPECT_GE(runs.front(), 12) << name << " caption";
        EXPECT_GE(runs.back(), 12) << name << " value";
    }
}

}  // namespace
}  // namespace nf::session::testing
