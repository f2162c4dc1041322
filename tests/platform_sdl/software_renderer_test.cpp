#include "platform/sdl/software_renderer.h"

#include <gtest/gtest.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/frame_canvas.h"
#include "platform/sdl/sdl_resources.h"
#include "platform/services/capture_log.h"
#include "sdl_test_support.h"

namespace nf::sdl {
namespace {

using engine::Color;
using engine::DrawCommand;
using engine::DrawLine;
using engine::DrawQuad;
using engine::DrawText;
using engine::Vec2;
using test::Rgba;

// The picture is 200 x 400 pixels with orthographicSize 200: one pixel per world unit, so world
// (x, y) is pixel (100 + x, 200 - y).
constexpr int kWidth = 200, kHeight = 400;

void box(Vec2 (&corners)[4], float left, float bottom, float right, float top) {
    corners[0] = {left, bottom};
    corners[1] = {right, bottom};
    corners[2] = {right, top};
    corners[3] = {left, top};
}

DrawQuad solid(float l, float b, float r, float t, Color c, bool additive = false) {
    DrawQuad q;
    box(q.corners, l, b, r, t);
    q.color = c;
    q.additive = additive;
    return q;
}

DrawText text(const char* s, float bottom, engine::TextAlign align) {
    DrawText t;
    t.text = s;
    t.font = engine::FontFace::Display;
    t.size = 30;
    t.align = align;
    t.color = Color::white();
    box(t.corners, -90, bottom, 90, bottom + 40);
    return t;
}

// The resources folder of the build when it has fonts, so the text is drawn with the game's own.
std::filesystem::path fontRoot(const std::filesystem::path& fallback) {
    const char* built = std::getenv("NINEFOLD_RESOURCES");
    if (built && std::filesystem::exists(std::filesystem::path(built) / "Fonts"))
        return built;
    return fallback;
}

void expectColor(SDL_Surface* s, int x, int y, Rgba want, int tolerance = 3) {
    const Rgba got = test::pixelAt(s, x, y);
    EXPECT_NEAR(got.r, want.r, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(got.g, want.g, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(got.b, want.b, tolerance) << "at " << x << "," << y;
}

// The horizontal extent of bright pixels in a band of rows; {-1, -1} when there are none.
std::pair<int, int> brightColumns(SDL_Surface* s, int top, int bottom) {
    int lo = -1, hi = -1;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < s->w; ++x)
            if (test::pixelAt(s, x, y).r > 200) {
                if (lo < 0 || x < lo)
                    lo = x;
                hi = std::max(hi, x);
            }
    return {lo, hi};
}

class SoftwareRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::useDummyDrivers();
        // Left half green, right half blue.
        test::writePng(folder.path() / "Sprites/card.png", 32, 16,
                       {{{0, 0, 16, 16}, {0, 255, 0, 255}}, {{16, 0, 16, 16}, {0, 0, 255, 255}}});
    }
    test::TempFolder folder;
    services::CaptureLog log;
};

TEST_F(SoftwareRendererTest, DrawsQuadsLinesSparksAndTextWhereTheyBelong) {
    SdlResources resources(folder.path(), &log);
    SoftwareRenderer renderer(fontRoot(folder.path()), &log, kWidth, kHeight);
    ASSERT_TRUE(renderer.valid());
    const bool haveFonts = std::filesystem::exists(fontRoot(folder.path()) / "Fonts");

    engine::DrawList list;
    list.view.orthographicSize = 200;
    list.view.background = Color{0.2f, 0.2f, 0.2f, 1};
    auto add = [&](auto item) { list.commands.push_back(DrawCommand{item}); };

    add(solid(-60, 100, -20, 160, Color{1, 0, 0, 1}));  // pixels x 40..80, y 40..100
    // The card mirrored: its bottom-left corner given on the right.
    DrawQuad card;
    card.sprite = resources.sprite("Sprites/card");
    ASSERT_TRUE(card.sprite);
    card.color = Color::white();
    card.corners[0] = {64, 100};
    card.corners[1] = {0, 100};
    card.corners[2] = {0, 132};
    card.corners[3] = {64, 132};  // pixels x 100..164, y 68..100
    add(card);
    // A white square of side 40 turned by 45 degrees around world (0, -100) = pixel (100, 300).
    DrawQuad turned = solid(0, 0, 0, 0, Color::white());
    const float r = 20 * std::sqrt(2.0f);
    turned.corners[0] = {0, -100 - r};
    turned.corners[1] = {r, -100};
    turned.corners[2] = {0, -100 + r};
    turned.corners[3] = {-r, -100};
    add(turned);
    // Half-transparent white over the background.
    add(solid(-95, -65, -75, -45, Color{1, 1, 1, 0.5f}));  // pixels x 5..25, y 245..265
    // A blue block, then an additive red line across it and the background.
    add(solid(-90, -160, -50, -140, Color{0, 0, 1, 1}));
    DrawLine line;
    line.points = {{-100, -150}, {100, -150}};
    line.width = 10;
    line.color = Color{0.5f, 0, 0, 1};
    line.additive = true;
    add(line);
    // An additive polyline with a right-angled corner at pixel (160, 370).
    DrawLine corner;
    corner.points = {{20, -170}, {60, -170}, {60, -195}};
    corner.width = 6;
    corner.color = Color{0.4f, 0, 0, 1};
    corner.additive = true;
    add(corner);
    // A spark: a soft round dot in a 40 x 40 square around pixel (160, 250).
    DrawQuad spark = solid(40, -70, 80, -30, Color::white(), true);
    spark.round = true;
    add(spark);
    add(text("8888", 40, engine::TextAlign::MiddleLeft));    // pixels y 120..160
    add(text("8888", -20, engine::TextAlign::MiddleRight));  // pixels y 180..220

    const auto png = folder.path() / "shot.png";
    ASSERT_TRUE(renderer.renderToPng(list, kWidth, kHeight, png.string()));
    if (const char* keep = std::getenv("NINEFOLD_SAMPLE_PNG"))
        renderer.savePng(keep);
    SDL_Surface* s = renderer.surface();
    const Rgba bg{51, 51, 51, 255};

    expectColor(s, 60, 70, {255, 0, 0, 255});
    expectColor(s, 36, 70, bg);
    expectColor(s, 60, 104, bg);
    expectColor(s, 110, 84, {0, 0, 255, 255});  // mirrored: blue on the left
    expectColor(s, 154, 84, {0, 255, 0, 255});
    expectColor(s, 100, 300, {255, 255, 255, 255});
    expectColor(s, 125, 300, {255, 255, 255, 255});  // inside the diamond
    expectColor(s, 117, 283, bg);                    // inside the unturned square, not the diamond
    expectColor(s, 15, 255, {153, 153, 153, 255});
    expectColor(s, 160, 350, {51 + 128, 51, 51, 255});  // added to the background
    expectColor(s, 30, 350, {128, 0, 255, 255});        // added to the blue block
    expectColor(s, 30, 357, {0, 0, 255, 255});          // the block below the line
    expectColor(s, 140, 370, {51 + 102, 51, 51, 255});
    expectColor(s, 159, 369, {51 + 102, 51, 51, 255});  // the corner is lit once, not twice
    expectColor(s, 160, 392, {51 + 102, 51, 51, 255});
    EXPECT_GT(test::pixelAt(s, 160, 250).r, 240);
    expectColor(s, 143, 233, bg);  // the spark is round

    if (haveFonts) {
        const auto [leftLo, leftHi] = brightColumns(s, 115, 165);
        EXPECT_GE(leftLo, 10);
        EXPECT_LE(leftLo, 20);
        EXPECT_LT(leftHi, 150);
        const auto [rightLo, rightHi] = brightColumns(s, 175, 225);
        EXPECT_GT(rightLo, 50);
        EXPECT_GE(rightHi, 178);
        EXPECT_LE(rightHi, 190);
    }

    // The written file holds the same picture.
    SDL_Surface* reloaded = IMG_Load(png.string().c_str());
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(reloaded->w, kWidth);
    EXPECT_EQ(reloaded->h, kHeight);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(reloaded, SDL_PIXELFORMAT_RGBA32, 0);
    expectColor(rgba, 60, 70, {255, 0, 0, 255});
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(reloaded);
}

// An idle screen: a backdrop, a half see-through lamp, a turned quad over it, a spark, a line and
// a text; and the ways an idle frame changes it.
engine::DrawList idleScreen(SdlResources& resources) {
    engine::DrawList base;
    base.view.orthographicSize = 200;
    base.view.background = Color{0.2f, 0.2f, 0.2f, 1};
    auto add = [&](auto item) { base.commands.push_back(DrawCommand{item}); };
    DrawQuad back = solid(-110, -210, 110, 210, Color::white());
    back.sprite = resources.sprite("Sprites/card");
    add(back);
    add(solid(-40, -40, 40, 40, Color{1, 0.5f, 0, 0.6f}));  // the lamp, half see-through
    DrawQuad turned = solid(0, 0, 0, 0, Color{0, 1, 1, 0.5f});
    turned.corners[0] = {-10, -50};
    turned.corners[1] = {30, -10};
    turned.corners[2] = {-10, 30};
    turned.corners[3] = {-50, -10};
    add(turned);  // over the lamp, turned
    DrawQuad spark = solid(20, 20, 60, 60, Color::white(), true);
    spark.round = true;
    add(spark);
    DrawLine line;
    line.points = {{-100, 0}, {100, 0}};
    line.width = 6;
    line.color = Color{0.5f, 0, 0, 1};
    line.additive = true;
    add(line);
    add(solid(70, 150, 90, 170, Color{0, 1, 0, 1}));  // a corner lamp far from the changes
    add(text("8888", 100, engine::TextAlign::MiddleCenter));
    return base;
}

struct IdleChange {
    const char* what;
    std::function<void(engine::DrawList&)> change;
};

const std::vector<IdleChange>& idleChanges() {
    static const std::vector<IdleChange> changes = {
        {"the lamp fades", [](auto& l) { std::get<DrawQuad>(l.commands[1].item).color.a = 0.3f; }},
        {"the turned quad moves",
         [](auto& l) {
             for (Vec2& c : std::get<DrawQuad>(l.commands[2].item).corners)
                 c.x += 7.3f;
         }},
        {"the spark moves off the edge",
         [](auto& l) {
             for (Vec2& c : std::get<DrawQuad>(l.commands[3].item).corners)
                 c.x += 70;
         }},
        {"the lamp goes out, leaving the list",
         [](auto& l) { l.commands.erase(l.commands.begin() + 1); }},
        {"a lamp comes on under the turned quad",
         [](auto& l) {
             l.commands.insert(l.commands.begin() + 2,
                               DrawCommand{solid(-30, -60, 10, -20, Color{0, 0, 1, 0.7f})});
         }},
    };
    return changes;
}

// Calls `check` with each change of the idle screen and the small area it changed.
void forEachIdleChange(const engine::DrawList& base,
                       const std::function<void(const engine::DrawList&, const SDL_Rect&)>& check) {
    for (const IdleChange& c : idleChanges()) {
        SCOPED_TRACE(c.what);
        engine::DrawList changed = base;
        c.change(changed);
        const auto area = Renderer::changedArea(base, changed, kWidth, kHeight);
        ASSERT_TRUE(area);
        EXPECT_FALSE(SDL_RectEmpty(&*area));
        EXPECT_LT(area->w * area->h, kWidth * kHeight / 2);
        check(changed, *area);
    }
}

int rowsThatDiffer(SDL_Surface* a, SDL_Surface* b) {
    int differ = 0;
    for (int y = 0; y < a->h; ++y)
        differ += std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch,
                              static_cast<Uint8*>(b->pixels) + y * b->pitch, a->w * 4) != 0;
    return differ;
}

// An idle screen with one lamp pulsing is drawn again only where the lamp is: the picture must be
// exactly the one a whole frame draws, whatever lies under and over the lamp.
TEST_F(SoftwareRendererTest, AFrameDrawnOnlyWhereItChangedEqualsTheWholeFrame) {
    SdlResources resources(folder.path(), &log);
    const engine::DrawList base = idleScreen(resources);
    SoftwareRenderer partly(fontRoot(folder.path()), &log, kWidth, kHeight);
    SoftwareRenderer whole(fontRoot(folder.path()), &log, kWidth, kHeight);
    forEachIdleChange(base, [&](const engine::DrawList& changed, const SDL_Rect& area) {
        ASSERT_TRUE(partly.renderAt(base, kWidth, kHeight));
        ASSERT_TRUE(partly.renderAt(changed, kWidth, kHeight, &area));
        ASSERT_TRUE(whole.renderAt(changed, kWidth, kHeight));
        EXPECT_EQ(rowsThatDiffer(partly.surface(), whole.surface()), 0);
    });

    // Nothing changed: nothing to draw. A text or the view changed: the whole picture.
    const auto none = Renderer::changedArea(base, base, kWidth, kHeight);
    ASSERT_TRUE(none);
    EXPECT_TRUE(SDL_RectEmpty(&*none));
    engine::DrawList retexted = base;
    std::get<DrawText>(retexted.commands.back().item).text = "8889";
    EXPECT_FALSE(Renderer::changedArea(base, retexted, kWidth, kHeight));
    engine::DrawList moved = base;
    moved.view.center.x = 1;
    EXPECT_FALSE(Renderer::changedArea(base, moved, kWidth, kHeight));
}

// While one lives, what is allocated is not counted as leaked by the leak checker: an OpenGL
// driver keeps allocations past its unloading. (The software half of the test, the same code of
// the game, is checked.)
struct DriverAllocations {
    DriverAllocations() {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_disable();
#endif
    }
    ~DriverAllocations() {
#if defined(__SANITIZE_ADDRESS__)
        __lsan_enable();
#endif
    }
    DriverAllocations(const DriverAllocations&) = delete;
    DriverAllocations& operator=(const DriverAllocations&) = delete;
};

// The picture an SDL renderer holds, read back before it is presented.
SurfacePtr readBack(SDL_Renderer* renderer) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (s && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch))
        s.reset();
    return s;
}

// The window's accelerated renderer keeps its picture in a canvas and draws an idle frame again
// only where it changed: what reaches the window must be exactly the frame drawn whole onto it.
// Through SDL's software renderer (always there) and OpenGL on the offscreen display, where
// there is one.
TEST_F(SoftwareRendererTest, AFrameDrawnOnlyWhereItChangedInTheCanvasEqualsTheWholeFrame) {
    SdlResources resources(folder.path(), &log);
    const engine::DrawList base = idleScreen(resources);
    const auto check = [&](SDL_Renderer* sdl) {
        Renderer renderer(sdl, fontRoot(folder.path()) / "Fonts", &log);
        FrameCanvas canvas(sdl, renderer);
        forEachIdleChange(base, [&](const engine::DrawList& changed, const SDL_Rect& area) {
            renderer.draw(changed, kWidth, kHeight);
            const SurfacePtr whole = readBack(sdl);
            canvas.draw(base, kWidth, kHeight, nullptr);  // a whole frame goes straight on
            EXPECT_FALSE(canvas.holdsFrame());
            canvas.draw(base, kWidth, kHeight, &area);  // the canvas filled whole
            canvas.draw(changed, kWidth, kHeight, &area);
            EXPECT_TRUE(canvas.holdsFrame());
            const SurfacePtr partly = readBack(sdl);
            ASSERT_TRUE(whole && partly);
            EXPECT_EQ(rowsThatDiffer(partly.get(), whole.get()), 0);
            SDL_RenderPresent(sdl);
        });
    };
    {
        SCOPED_TRACE("software");
        SurfacePtr target(
            SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32));
        RendererPtr sdl(SDL_CreateSoftwareRenderer(target.get()));
        ASSERT_TRUE(sdl);
        ASSERT_TRUE(SDL_RenderTargetSupported(sdl.get()));
        check(sdl.get());
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    bool drawn = false;
    const DriverAllocations uncounted;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        WindowPtr window(SDL_CreateWindow("canvas", 0, 0, kWidth, kHeight,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN));
        RendererPtr sdl;
        for (const char* driver : {"opengl", "opengles2"}) {
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
            if (window && !sdl)
                sdl.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED));
        }
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        if (sdl) {
            SCOPED_TRACE("OpenGL");
            check(sdl.get());
            drawn = true;
        }
        sdl.reset();
        window.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    test::useDummyDrivers();
    if (!drawn)
        GTEST_SKIP() << "no OpenGL on the offscreen display: " << SDL_GetError();
}

// An X display of its own (Xvfb, where installed) for as long as it lives; empty where there is
// none.
class VirtualDisplay {
  public:
    VirtualDisplay() {
        int ends[2];
        if (std::system("command -v Xvfb >/dev/null 2>&1") != 0 || pipe(ends) != 0)
            return;
        const std::string fd = std::to_string(ends[1]);
        server_ = fork();
        if (server_ == 0) {
            close(ends[0]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ends[1]);
        // Xvfb writes the number and its line end in two writes, and gives up if the second one
        // finds the pipe closed: read up to the line end before closing it.
        std::string number;
        char part[32] = {};
        pollfd wait{ends[0], POLLIN, 0};
        ssize_t got = 0;
        while (server_ > 0 && number.find('\n') == std::string::npos && number.size() < 32 &&
               poll(&wait, 1, 10000) > 0 && (got = read(ends[0], part, sizeof part)) > 0)
            number.append(part, std::size_t(got));
        if (number.find('\n') != std::string::npos && number.front() != '\n')
            name_ = ":" + number.substr(0, number.find('\n'));
        close(ends[0]);
    }
    ~VirtualDisplay() {
        if (server_ > 0) {
            kill(server_, SIGTERM);
            waitpid(server_, nullptr, 0);
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    const std::string& name() const { return name_; }

  private:
    pid_t server_ = -1;
    std::string name_;
};

// On an X display, where GLX sends part of the back buffer, the pictures of small changed areas
// are kept and put back when the same frame comes again. Going back and forth between the idle
// screen and each of its changes, every frame the back buffer holds must be exactly the frame
// drawn whole, whether it was drawn or put back.
TEST_F(SoftwareRendererTest, AnIdleScreenGoingBackAndForthOnXIsEachTimeTheWholeFrame) {
    SdlResources resources(folder.path(), &log);
    const engine::DrawList base = idleScreen(resources);
    const VirtualDisplay display;
    if (display.name().empty())
        GTEST_SKIP() << "no Xvfb: no X display to draw on";
    setenv("DISPLAY", display.name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    const DriverAllocations uncounted;
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    bool sentInPart = true;
    [&] {
        WindowPtr window(SDL_CreateWindow("pictures", 0, 0, kWidth, kHeight,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN));
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        RendererPtr sdl(window ? SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED)
                               : nullptr);
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        ASSERT_TRUE(sdl) << SDL_GetError();
        Renderer renderer(sdl.get(), fontRoot(folder.path()) / "Fonts", &log);
        std::vector<std::pair<engine::DrawList, SDL_Rect>> frames;
        forEachIdleChange(base, [&](const engine::DrawList& changed, const SDL_Rect& area) {
            frames.emplace_back(changed, area);
        });
        std::vector<SurfacePtr> wholes;
        renderer.draw(base, kWidth, kHeight);
        const SurfacePtr wholeBase = readBack(sdl.get());
        for (const auto& [changed, area] : frames) {
            renderer.draw(changed, kWidth, kHeight);
            wholes.push_back(readBack(sdl.get()));
        }
        // Kept in pixel buffers of the window's layout (where GLX has them), then in textures.
        for (const bool pixelBuffers : {true, false}) {
            FrameCanvas canvas(sdl.get(), renderer, pixelBuffers);
            sentInPart = canvas.keepsBackBuffer();
            if (!sentInPart)
                return;
            SCOPED_TRACE(canvas.keepsPicturesInPixelBuffers() ? "pixel buffers" : "textures");
            if (!pixelBuffers) {
                EXPECT_FALSE(canvas.keepsPicturesInPixelBuffers());
            }
            canvas.draw(base, kWidth, kHeight, nullptr);
            canvas.present();
            for (int round = 0; round < 3; ++round) {
                for (std::size_t i = 0; i < frames.size(); ++i) {
                    SCOPED_TRACE(idleChanges()[i].what);
                    SCOPED_TRACE(round);
                    canvas.draw(frames[i].first, kWidth, kHeight, &frames[i].second);
                    const SurfacePtr changed = readBack(sdl.get());
                    canvas.draw(base, kWidth, kHeight, &frames[i].second);
                    const SurfacePtr back = readBack(sdl.get());
                    ASSERT_TRUE(changed && back && wholes[i] && wholeBase);
                    EXPECT_EQ(rowsThatDiffer(changed.get(), wholes[i].get()), 0);
                    EXPECT_EQ(rowsThatDiffer(back.get(), wholeBase.get()), 0);
                }
            }
            // From the third time on, every small frame is a picture put back.
            EXPECT_GT(canvas.picturesPutBack(), 0u);
        }
    }();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    test::useDummyDrivers();
    if (!sentInPart)
        GTEST_SKIP() << "GLX cannot send part of the back buffer here";
}

// Full-screen layers as the screens draw them: a backdrop stretched a little past the edges, a
// small picture stretched far past them as a translucent veil, and layers under an opaque
// backdrop (hidden) or under one with a clear hole (showing through it).
TEST_F(SoftwareRendererTest, DrawsStretchedLayersClippedAndOnlyHidesWhatAnOpaqueOneCovers) {
    // Left half red, right half green; the holed one has a clear right half.
    test::writePng(folder.path() / "Sprites/backdrop.png", 4, 2,
                   {{{0, 0, 2, 2}, {255, 0, 0, 255}}, {{2, 0, 2, 2}, {0, 255, 0, 255}}});
    test::writePng(folder.path() / "Sprites/holed.png", 4, 2,
                   {{{0, 0, 2, 2}, {255, 0, 0, 255}}, {{2, 0, 2, 2}, {0, 0, 0, 0}}});
    test::writePng(folder.path() / "Sprites/veil.png", 2, 2,
                   {{{0, 0, 2, 2}, {255, 255, 255, 255}}});
    SdlResources resources(folder.path(), &log);
    SoftwareRenderer renderer(folder.path(), &log, kWidth, kHeight);
    ASSERT_TRUE(renderer.valid());
    const auto frame = [&](const char* backdrop, bool veil) {
        engine::DrawList list;
        list.view.orthographicSize = 200;
        list.view.background = Color{0.2f, 0.2f, 0.2f, 1};
        auto add = [&](auto item) { list.commands.push_back(DrawCommand{item}); };
        add(solid(-100, -200, 100, 200, Color{0, 0, 1, 1}));  // the whole target, blue
        DrawQuad back = solid(-110, -210, 110, 210, Color::white());
        back.sprite = resources.sprite(backdrop);
        add(back);
        if (veil) {
            DrawQuad v = solid(-2000, -2000, 2000, 2000, Color{0, 0, 0, 0.5f});
            v.sprite = resources.sprite("Sprites/veil");
            add(v);
        }
        add(solid(-10, -10, 10, 10, Color{1, 1, 1, 0.5f}));  // pixels 90..110 x 190..210
        renderer.render(list);
        return renderer.surface();
    };
    struct Case {
        const char* backdrop;
        bool veil;
        Rgba left, right, middle;
    };
    const Case cases[] = {
        {"Sprites/backdrop", false, {255, 0, 0, 255}, {0, 255, 0, 255}, {128, 255, 128, 255}},
        {"Sprites/backdrop", true, {128, 0, 0, 255}, {0, 128, 0, 255}, {128, 192, 128, 255}},
        {"Sprites/holed", false, {255, 0, 0, 255}, {0, 0, 255, 255}, {128, 128, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.backdrop) + (c.veil ? " under the veil" : ""));
        SDL_Surface* s = frame(c.backdrop, c.veil);
        // The picture's halves meet at pixel 100; its stretch past the edges is cut off.
        for (int y : {0, 200, kHeight - 1}) {
            expectColor(s, 0, y, c.left);
            expectColor(s, 80, y, c.left);
            expectColor(s, 120, y, c.right);
            expectColor(s, kWidth - 1, y, c.right);
        }
        expectColor(s, 105, 200, c.middle);
        expectColor(s, 105, 215, c.right);
    }
}

// Told to, a renderer that draws pictures from textures lets their pixels go once the texture is
// made and draws them the same from then on; one with a software target keeps them to fill from.
TEST_F(SoftwareRendererTest, PicturesLetTheirPixelsGoOnlyOnceTheyAreTextures) {
    SdlResources resources(folder.path(), &log);
    const services::SpritePtr card = resources.sprite("Sprites/card");
    ASSERT_TRUE(card && card->image->pixels);
    engine::DrawList list;
    list.view.orthographicSize = 200;
    DrawQuad quad = solid(-50, -20, 30, 60, Color::white());
    quad.sprite = card;
    list.commands.push_back(DrawCommand{quad});
    const auto bytes = [](const SDL_Surface* s) {
        const auto* p = static_cast<const Uint8*>(s->pixels);
        return std::vector<Uint8>(p, p + std::ptrdiff_t{s->pitch} * s->h);
    };

    SoftwareRenderer filled(folder.path(), &log, kWidth, kHeight);
    ASSERT_TRUE(filled.valid());
    filled.render(list);
    EXPECT_TRUE(card->image->pixels) << "the filler's pictures keep their pixels";

    SurfacePtr target(
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32));
    RendererPtr sdlRenderer(SDL_CreateSoftwareRenderer(target.get()));
    ASSERT_TRUE(sdlRenderer);
    Renderer textured(sdlRenderer.get(), folder.path(), &log);  // every quad through a texture
    textured.releasePicturePixels(true);
    textured.draw(list, kWidth, kHeight);
    SDL_RenderPresent(sdlRenderer.get());
    const std::vector<Uint8> first = bytes(target.get());
    EXPECT_FALSE(card->image->pixels);
    expectColor(target.get(), 60, 180, {0, 255, 0, 255});
    expectColor(target.get(), 120, 180, {0, 0, 255, 255});
    SDL_FillRect(target.get(), nullptr, 0);
    textured.draw(list, kWidth, kHeight);
    SDL_RenderPresent(sdlRenderer.get());
    EXPECT_EQ(bytes(target.get()), first);
}

TEST_F(SoftwareRendererTest, ResizesForEachRequestAndReportsAnUnwritablePath) {
    SoftwareRenderer renderer(folder.path(), &log, kWidth, kHeight);
    engine::DrawList list;
    list.view.background = Color{0, 0, 1, 1};
    ASSERT_TRUE(renderer.renderToPng(list, 64, 48, (folder.path() / "small.png").string()));
    EXPECT_EQ(renderer.pixelWidth(), 64);
    EXPECT_EQ(renderer.pixelHeight(), 48);
    expectColor(renderer.surface(), 63, 47, {0, 0, 255, 255});
    engine::ScreenshotRenderer& shots = renderer;
    const auto nowhere = folder.path() / "no such dir" / "x.png";
    EXPECT_FALSE(shots.renderToPng(list, 64, 48, nowhere.string()));
    EXPECT_FALSE(std::filesystem::exists(nowhere));
    EXPECT_EQ(log.count(services::LogLevel::Error), 1);
}

}  // namespace
}  // namespace nf::sdl
