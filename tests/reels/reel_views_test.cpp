// The reel views on the headless engine: the win-symbol animations stepped with explicit frame
// times, the tape lamps, the panels as the rules set and clear them, and the line overlay's
// order of lines and its place over the reels.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/line_renderer.h"
#include "platform/services/capture_log.h"
#include "platform/services/mt_random.h"
#include "platform/services/resources.h"
#include "record/game_screen_state.h"
#include "reels/reel_prefabs.h"
#include "reels/small_symbol.h"
#include "reels/win_line_overlay.h"

namespace nf::reels {
namespace {

using C = ReelConsts;
using S = ReelManager3DState;

// Every sprite path gives a sprite named by that path, so a test can read what was shown.
class NamedSprites : public services::Resources {
  public:
    // Each call makes a new sprite, so two requests for one path give different objects. The tests
    // therefore compare names, not pointers. No path fails here, so an image whose sprite is still
    // null was never given one.
    services::SpritePtr sprite(std::string_view path) override {
        auto s = std::make_shared<services::Sprite>();
        s->name = std::string(path);
        s->width = s->height = 140;
        return s;
    }
    std::vector<services::SpritePtr> sheet(std::string_view) override { return {}; }
    services::AudioClipPtr clip(std::string_view) override { return nullptr; }
    std::string root() const override { return {}; }
};

// The order of the members matters. Launch takes the addresses of random, log and sprites, and the
// engine is built from launch, so each must be declared after what it uses. Destruction runs the
// other way round and takes the engine down first. The fixed seed makes the random numbers repeat
// from run to run.
struct ViewScene {
    services::CaptureLog log;
    services::MtRandom random{11};
    NamedSprites sprites;
    engine::Launch launch{
        services::Services{.random = &random, .log = &log, .resources = &sprites}};
    engine::Engine engine{launch};

    void frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i)
            engine.frame(dt);
    }
};

// A lone win panel symbol.
struct SymbolScene : ViewScene {
    engine::Image* image = nullptr;
    SmallSymbol* symbol = nullptr;
    SymbolScene() {
        // The image is added before the symbol and starts disabled, so a displayed picture must
        // come from show(). The one frame at the end means that every test begins with a symbol
        // that has already been through the engine's loop.
        auto& o = engine.createObject("Image");
        image = &o.addComponent<engine::Image>();
        image->setEnabled(false);
        symbol = &o.addComponent<SmallSymbol>();
        frames(1);
    }
    engine::Transform& t() { return symbol->transform(); }
};

TEST(SmallSymbol, KindAndPictureBySymbolAndStatus) {
    struct Case {
        int zugara, status, st;
        const char* sprite;
    };
    // Status 0 gives the red seven the same zoom and turn as the cherry, while statuses 1, 2 and 5
    // appear with sevens that spin. The garden and the butterfly have kinds of their own at status
    // 0.
    const Case cases[] = {
        {C::Z_CHERRY, 0, SmallSymbol::kZoomTurn, "Sprites/reel/cherry"},
        {C::Z_BAR, 0, SmallSymbol::kZoomTurn, "Sprites/reel/bar"},
        {C::Z_R7, 0, SmallSymbol::kZoomTurn, "Sprites/reel/r7"},
        {C::Z_R7, 1, SmallSymbol::kSpin, "Sprites/reel/r7"},
        {C::Z_B7, 2, SmallSymbol::kSpin, "Sprites/reel/b7"},
        {C::Z_R7, 5, SmallSymbol::kSpin, "Sprites/reel/r7"},
        {C::Z_GARDEN, 0, SmallSymbol::kGardenFade, "Sprites/reel/sanagi"},
        {C::Z_BUTTERFLY9, 0, SmallSymbol::kButterfly, "Sprites/reel/b09"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite + std::string(" status ") + std::to_string(c.status));
        SymbolScene f;
        // The alpha and scale are set to wrong values first. A show() that forgot to reset them
        // would otherwise pass on whatever defaults they had.
        f.image->color.a = 0.2f;
        f.t().localScale = {3, 3, 3};
        f.symbol->show(c.zugara, c.status);
        EXPECT_EQ(f.symbol->st, c.st);
        ASSERT_TRUE(f.image->sprite);
        EXPECT_EQ(f.image->sprite->name, c.sprite);
        EXPECT_TRUE(f.symbol->isDisplaying());
        EXPECT_FLOAT_EQ(f.image->color.a, 1.0f);
        EXPECT_EQ(f.t().localScale, (engine::Vec3{0.5f, 0.5f, 1}));
        EXPECT_FLOAT_EQ(f.symbol->x, 0.5f);
    }
}

TEST(SmallSymbol, NothingOrAnUnshownSymbol) {
    SymbolScene f;
    // An odd alpha marks the image as untouched: for this symbol show() must leave the alpha, the
    // sprite and the enabled flag as they were.
    f.image->color.a = 0.3f;
    f.symbol->show(C::Z_B, 0);
    EXPECT_FLOAT_EQ(f.image->color.a, 0.3f);
    EXPECT_FALSE(f.symbol->isDisplaying());
    EXPECT_FALSE(f.image->sprite);
    // The bonus status shows a red seven only: a blue seven keeps the hidden kind and the
    // next step takes the picture down again.
    f.symbol->show(C::Z_B7, 5);
    EXPECT_EQ(f.symbol->st, SmallSymbol::kHidden);
    // The picture is up for the moment although the kind is hidden, because it is the step in the
    // next frame that takes it down, not show() itself.
    EXPECT_TRUE(f.symbol->isDisplaying());
    f.frames(1);
    EXPECT_FALSE(f.symbol->isDisplaying());
}

TEST(SmallSymbol, ZoomThenTurnWithRests) {
    SymbolScene f;
    f.symbol->show(C::Z_CHERRY, 0);
    int steps = 0;
    // The symbol's delay grows by the whole frame time at each step, so its growth times 60 is the
    // number of steps in the frame. That is usually one, but 1/60 s is about 0.67 ms more than a
    // 16 ms step, so about every 24 frames the remainder makes a second.
    auto step = [&] {
        const float before = f.symbol->delay;
        f.frames(1);
        steps += int(std::lround((f.symbol->delay - before) * 60));
    };
    // The zoom goes from 0.5 to 1 at 2 a second, or 1/30 a step at this frame time, which makes 15
    // steps. The bounds allow one either way for rounding and for a double step, and the limit of
    // 100 ends the loop if the scale never gets there.
    while (f.t().localScale.x < 1.0f && steps < 100)
        step();
    EXPECT_GE(steps, 14);
    EXPECT_LE(steps, 16);
    EXPECT_EQ(f.t().localScale.y, 1.0f);
    // A full turn takes 68 steps, then the symbol rests face on for a second: face on at the
    // step that ends the turn, then 60 or 61 steps of 1/60 s (the clock's rounding) until more
    // than a second has passed: one turn about every 2.1 s.
    SymbolScene g;
    g.symbol->show(C::Z_ORANGE, 0);
    std::vector<float> angle;
    // Calling animate() directly gives one step for each entry in angle, without the extra steps
    // that the 16 ms clock would mix in. The indices below can then be read as step counts.
    for (int i = 0; i < 400; ++i) {
        g.symbol->animate(1.0f / 60);
        angle.push_back(g.t().localEulerAngles.y);
    }
    std::vector<int> resets;  // steps at which a turn ended
    // The end of a turn is an angle of exactly 0 after a positive one. The zeros of the zoom at
    // the start do not count, since the entry before them is 0 too.
    for (int i = 1; i < int(angle.size()); ++i)
        if (angle[i] == 0 && angle[i - 1] > 0)
            resets.push_back(i);
    // Three ends give at least two whole gaps to measure. The last end has no successor and serves
    // only as the far edge of a gap.
    ASSERT_GE(resets.size(), 3u);
    for (std::size_t k = 0; k + 1 < resets.size(); ++k) {
        const int r = resets[k];
        // The turn moves 5.3 degrees a step, so the last angle before the end is 67 * 5.3 = 355.1.
        // The 68th step would reach 360.4 and is set to 0 instead.
        EXPECT_NEAR(angle[r - 1], 67 * 5.3f, 0.01f);
        int rest = 0;
        // This cannot run off the end of angle, because a later reset exists and positive angles
        // must come before it.
        while (angle[r + rest] == 0)
            ++rest;
        EXPECT_GE(rest, 61);
        EXPECT_LE(rest, 62);
        // After the rest come 67 positive angles, from 5.3 to 355.1, and then the next zero. With
        // a rest of 61 entries the gap is 128 steps, about 2.13 s.
        EXPECT_EQ(resets[k + 1] - r, rest + 67);
    }
}

TEST(SmallSymbol, StepsAreSixteenMillisecondsOfFrameTime) {
    SymbolScene f;
    f.symbol->show(C::Z_PLUM, 0);
    // The scene's first frame can leave a remainder in the step clock. It is cleared so that the
    // sums below start from nothing.
    f.symbol->time16Ms = 0;
    const float delay = f.symbol->delay;
    // 50 ms holds three steps of 16 ms and leaves 2 ms over. Each step is handed the full 0.05 s,
    // so the delay grows by 0.15 and the scale by 3 * 0.1, from 0.5 to 0.8.
    f.frames(1, 0.05f);  // three steps, each with the frame's 50 ms
    EXPECT_NEAR(f.symbol->delay - delay, 0.15f, 1e-5f);
    EXPECT_NEAR(f.t().localScale.x, 0.8f, 1e-5f);
    EXPECT_NEAR(f.symbol->time16Ms, 0.002f, 1e-5f);
    f.frames(1, 0.01f);  // 12 ms of frames: no step yet
    EXPECT_NEAR(f.symbol->delay - delay, 0.15f, 1e-5f);
    // The clock now holds 12 + 10 = 22 ms, which is one step. That step adds this frame's 0.01 s,
    // not 16 ms, so the total becomes 0.16.
    f.frames(1, 0.01f);
    EXPECT_NEAR(f.symbol->delay - delay, 0.16f, 1e-5f);
}

TEST(SmallSymbol, GardenFadesOutButStaysShownAndHalfColourResumes) {
    SymbolScene f;
    f.symbol->show(C::Z_GARDEN, 0);
    f.frames(150);  // 2.5 s: half faded
    EXPECT_NEAR(f.image->color.a, 0.5f, 0.02f);
    // Half colour sets the alpha to 0.75 but does not end the fade: the very next frame is already
    // below it, and the fade then runs on to exactly 0 with the image still enabled.
    f.symbol->lampHalf();
    EXPECT_FLOAT_EQ(f.image->color.a, 0.75f);
    f.frames(1);
    EXPECT_LT(f.image->color.a, 0.75f);
    f.frames(300);
    EXPECT_EQ(f.image->color.a, 0.0f);
    EXPECT_TRUE(f.symbol->isDisplaying());
    // The frames so far come to about 7.5 s, so an unbroken turn would be near 75 degrees. The
    // bound is loose and only shows that the turn goes on. It is about z, so y stays 0.
    EXPECT_GT(f.t().localEulerAngles.z, 40.0f);  // 10 degrees a second
    EXPECT_EQ(f.t().localEulerAngles.y, 0.0f);
}

TEST(SmallSymbol, ButterflyFlapsBetweenFourTenthsAndFull) {
    SymbolScene f;
    f.symbol->show(C::Z_BUTTERFLY3, 0);
    // The extremes start at the wrong ends, so they hold real values only once the loop has seen
    // them.
    float low = 1, high = 0;
    for (int i = 0; i < 400; ++i) {
        f.frames(1);
        low = std::min(low, f.t().localScale.x);
        high = std::max(high, f.t().localScale.x);
        const float x = f.symbol->x;
        // The width is x folded back at 1: x = 0.7 gives 0.7, and x = 1.3 gives 0.7 again. Only
        // the width flaps, and the height stays at 1.
        ASSERT_FLOAT_EQ(f.t().localScale.x, x < 1 ? x : 2 - x);
    }
    EXPECT_NEAR(low, 0.4f, 0.02f);
    EXPECT_NEAR(high, 1.0f, 0.02f);
    EXPECT_EQ(f.t().localScale.y, 1.0f);
    EXPECT_EQ(f.symbol->ss, "Sprites/reel/b03");
}

TEST(SmallSymbol, HiddenPanelKeepsTheTurnClock) {
    SymbolScene f;
    f.symbol->show(C::Z_WM, 0);
    f.frames(10);
    f.symbol->hide();
    EXPECT_EQ(f.symbol->st, SmallSymbol::kHidden);
    EXPECT_FALSE(f.symbol->isDisplaying());
    // This is read after hide(), so the growth checked below comes from frames in which nothing is
    // shown. Hiding must take down the picture without stopping the turn.
    const float turn = f.symbol->sevenTurn.y;
    f.frames(5);
    EXPECT_GT(f.symbol->sevenTurn.y, turn);
    EXPECT_FALSE(f.symbol->isDisplaying());
}

// The tape lamp, one frame at a time.
TEST(ReelMove3D, LampTable) {
    // The lamp operations are called through pointers to members of ReelTapeView on a ReelMove3D,
    // so the table tests the tape through that base class.
    struct Case {
        const char* what;
        float start;
        void (ReelTapeView::*op)();
        int frames;
        float a;
        int st;
        bool enabled;
    };
    // Lamp off takes 0.15 a frame: six frames leave 1 - 0.9 = 0.1 in state 2, and the seventh
    // stops at 0, disables the image and returns to state 0. The dim lamp instead stays in state 3
    // at its floor of 0.01 and keeps the image enabled.
    const Case cases[] = {
        {"lamp on from 0.9 is full in one frame", 0.9f, &ReelTapeView::lampOn, 1, 1.0f, 0, true},
        {"lamp off goes out and hides", 1.0f, &ReelTapeView::lampOff, 7, 0.0f, 0, false},
        {"lamp off is still on after six frames", 1.0f, &ReelTapeView::lampOff, 6, 0.1f, 2, true},
        {"dim stays faintly visible", 0.5f, &ReelTapeView::lampGlimmer, 20, 0.01f, 3, true},
        {"half colour settles at 0.75", 0.0f, &ReelTapeView::lampHalf, 6, 0.75f, 0, true},
        {"half colour from full drops at once", 1.0f, &ReelTapeView::lampHalf, 1, 0.75f, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ViewScene f;
        auto& o = f.engine.createObject("imageTape");
        auto& image = o.addComponent<engine::Image>();
        auto& tape = o.addComponent<ReelMove3D>();
        image.color.a = c.start;
        (tape.*c.op)();
        f.frames(c.frames);
        EXPECT_NEAR(image.color.a, c.a, 1e-5f);
        EXPECT_EQ(tape.st, c.st);
        EXPECT_EQ(image.enabled(), c.enabled);
    }
}

TEST(ReelMove3D, BlinkRisesFallsTwiceAndEndsLit) {
    ViewScene f;
    auto& o = f.engine.createObject("imageTape");
    auto& image = o.addComponent<engine::Image>();
    auto& tape = o.addComponent<ReelMove3D>();
    // Three different colour values show at the end that the blink moved only the alpha. The image
    // starts disabled so that pulse() has to enable it.
    image.color = {0.3f, 0.6f, 0.9f, 0.0f};
    image.setEnabled(false);
    tape.pulse();
    EXPECT_TRUE(image.enabled());
    std::vector<int> states;
    int darks = 0;
    // The loop ends when the tape comes to rest in state 0, or after 60 frames if it never does.
    for (int i = 0; i < 60 && tape.st != 0; ++i) {
        f.frames(1);
        // Only changes of state are recorded, so the list does not depend on how many frames each
        // rise or fall takes.
        if (states.empty() || states.back() != tape.st)
            states.push_back(tape.st);
        darks += image.color.a == 0.0f ? 1 : 0;
    }
    EXPECT_EQ(states, (std::vector<int>{5, 6, 7, 8, 1, 0}));
    // Each of the two falls reaches exactly 0 for one frame. The dark start is not counted, since
    // the alpha is read only after a frame has run.
    EXPECT_EQ(darks, 2);
    EXPECT_EQ(image.color, (engine::Color{0.3f, 0.6f, 0.9f, 1.0f}));
}

TEST(ReelMove3D, OriginAndPlacement) {
    ViewScene f;
    auto& o = f.engine.createObject("imageTape");
    // The place and size are set before the component is added, because it takes its origin from
    // them at once, with no frame in between. It keeps x and z but replaces y with 1550, whatever
    // y was.
    o.transform().localPosition = {12, -40, 3};
    o.transform().localScale = {2, 2, 1};
    auto& tape = o.addComponent<ReelMove3D>();
    EXPECT_EQ(tape.initialPosition, (engine::Vec3{12, 1550, 3}));
    EXPECT_EQ(o.transform().localPosition, tape.initialPosition);
    EXPECT_EQ(tape.initialSize, (engine::Vec3{2, 2, 1}));
    // The first argument moves the tape down from its origin, here to 1550 - 3199 = -1649. The
    // other two do not change the position.
    tape.adjustReel(3199, 7, 9);
    EXPECT_EQ(o.transform().localPosition, (engine::Vec3{12, 1550 - 3199, 3}));
    EXPECT_EQ(ReelMove3D::tapeName(1), "tape1");
    EXPECT_EQ(ReelMove3D::tapeName(3), "");
}

// The whole block, as the play scene builds it.
struct BlockScene : ViewScene {
    ReelBlock block;
    BlockScene() {
        block = ReelPrefabs::buildReelBlock(engine, nullptr, 0);
        frames(1);
    }
    SmallSymbol& symbol(int i) { return *block.view->symbol(i); }
    // This is the tint of the panel itself. The symbol's picture is a separate image on the
    // panel's child named Image, so the two alphas are checked apart.
    engine::Image& panelImage(int i) { return *block.panels[i]->getComponent<engine::Image>(); }
    engine::LineRenderer& line() { return *block.lineObject->getComponent<engine::LineRenderer>(); }
};

TEST(ReelBlock, PanelsFollowTheRules) {
    BlockScene f;
    auto& m = *f.block.manager;
    auto& s = f.launch.state<S>();
    for (int i = 0; i < 9; ++i)
        EXPECT_FALSE(f.symbol(i).isDisplaying()) << "panel " << i << " is hidden at start";
    m.setPanel(4, C::Z_CHERRY, 0);
    EXPECT_TRUE(f.symbol(4).isDisplaying());
    EXPECT_EQ(f.symbol(4).st, SmallSymbol::kZoomTurn);
    EXPECT_FLOAT_EQ(f.panelImage(4).color.a, ReelManager3D::kPanelTintOn);
    m.setPanel(2, C::Z_BUTTERFLY2, 0);
    m.halfLightPanel(2);
    EXPECT_FLOAT_EQ(f.block.panels[2]->findChild("Image")->getComponent<engine::Image>()->color.a,
                    0.75f);
    // Hiding the panels leaves the recorded symbols for the next evaluation.
    m.clearPanels();
    EXPECT_FALSE(f.symbol(4).isDisplaying());
    EXPECT_FALSE(f.symbol(2).isDisplaying());
    EXPECT_EQ(s.panelSymbols[4][1], C::Z_CHERRY);
    EXPECT_EQ(s.panelSymbols[2][1], C::Z_BUTTERFLY2);
    // Clearing a panel that shows nothing still records it and clears the tint.
    m.setPanel(7, C::Z_B, 0);
    EXPECT_EQ(f.panelImage(7).color.a, 0.0f);
    m.setPanel(4, C::Z_GARDEN, 0);
    // Unlike clearPanels(), this also sets the recorded symbols to 0, so nothing is left for a
    // later evaluation.
    m.clearSmallSymbols();
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(s.panelSymbols[i][1], 0);
        EXPECT_FALSE(f.symbol(i).isDisplaying());
        EXPECT_EQ(f.panelImage(i).color.a, 0.0f);
    }
    m.startPanelPulse(5);
    EXPECT_EQ(f.block.tapes[5]->getComponent<ReelMove3D>()->st, 5);
}

TEST(ReelBlock, EvaluationLightsLinesThroughTheReelCentres) {
    BlockScene f;
    auto& m = *f.block.manager;
    auto& game = f.launch.state<record::GameScreenState>();
    // The bet and the symbols are written straight into the shared state, without setPanel(). The
    // evaluation has to read them from there and put the pictures on the panels itself.
    game.bet = 8;
    // Nine cherries on the panels: every line wins, and the whole block shows on the panels.
    for (int i = 0; i < 9; ++i)
        f.launch.state<S>().panelSymbols[i][1] = C::Z_CHERRY;
    EXPECT_GT(m.scoreBlock().total, 0);
    EXPECT_EQ(f.block.lineObject->getComponent<WinLineOverlay>()->lineIndex, 8);
    std::vector<int> drawn;
    int pt = -1;
    // A line stays for 0.3 s, or 18 frames. Eight lines take 144 frames, and the one extra frame
    // shows the ninth switch, which proves that the order starts again.
    for (int i = 0; i < 8 * 18 + 1; ++i) {
        f.frames(1);
        ASSERT_TRUE(f.line().enabled());
        const int now = f.block.lineObject->getComponent<WinLineOverlay>()->pt;
        // The geometry is checked once for each line shown, at the first frame on which pt has
        // changed.
        if (now == pt)
            continue;
        pt = now;
        drawn.push_back(pt);
        // The three points lie on the three reels of the line.
        std::vector<engine::DrawCommand> out;
        f.line().emit(out);
        ASSERT_EQ(out.size(), 1u);
        const auto& l = std::get<engine::DrawLine>(out[0].item);
        ASSERT_EQ(l.points.size(), 3u);
        EXPECT_TRUE(l.additive);
        EXPECT_EQ(l.width, 6.0f);
        EXPECT_EQ(l.color, (engine::Color{1, 0, 0, 1}));
        for (int k = 0; k < 3; ++k) {
            const engine::Vec3 c = ReelPrefabs::reelCentre(C::kLineCells[pt][k]);
            EXPECT_NEAR(l.points[k].x, c.x, 0.01f) << "line " << pt << " point " << k;
            EXPECT_NEAR(l.points[k].y, c.y, 0.01f) << "line " << pt << " point " << k;
        }
    }
    EXPECT_EQ(drawn, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0, 1}));
    for (int i = 0; i < 9; ++i)
        EXPECT_TRUE(f.symbol(i).isDisplaying());
    // The end of the game: lines and win symbols go, the panel symbols stay recorded.
    m.reelClr();
    EXPECT_FALSE(f.line().enabled());
    for (int i = 0; i < 9; ++i)
        EXPECT_FALSE(f.symbol(i).isDisplaying());
    EXPECT_EQ(f.launch.state<S>().panelSymbols[0][1], C::Z_CHERRY);
}

// The overlay alone.
struct LineScene : ViewScene {
    engine::LineRenderer* renderer = nullptr;
    WinLineOverlay* overlay = nullptr;
    LineScene() {
        auto& o = engine.createObject("lines");
        renderer = &o.addComponent<engine::LineRenderer>();
        renderer->setEnabled(false);
        overlay = &o.addComponent<WinLineOverlay>();
        frames(1);
    }
    // The lines drawn at the next n switches (frames of 1/60 s); -1 for a hidden overlay. A
    // switch is a frame at which the overlay's clock goes back by 0.3 s.
    std::vector<int> switches(int n) {
        std::vector<int> out;
        // The limit is n seconds of frames, more than three times what n switches need, so a
        // stopped clock gives a short list instead of an endless loop.
        for (int f = 0; f < 60 * n && int(out.size()) < n; ++f) {
            const float before = overlay->delay;
            frames(1);
            if (overlay->delay < before)
                out.push_back(renderer->enabled() ? overlay->pt : -1);
        }
        return out;
    }
};

TEST(Lines, RankRuleAcrossEvaluations) {
    struct Case {
        const char* what;
        int previousRank;
        std::vector<int> marked;
        std::vector<int> order;
    };
    // The rank goes up by one and returns to 0 when it reaches the number of marked lines. With
    // rank 5 and two lines, 6 is too high, so the first line, 2, is shown. Ranks follow the line
    // numbers, not the order of marking, as the last case shows.
    const std::vector<Case> cases = {
        {"one line stays", 0, {4}, {4, 4, 4}},
        {"after rank 0 the second marked line comes first", 0, {0, 3, 7}, {3, 7, 0, 3}},
        {"a rank past the new count starts again", 5, {2, 6}, {2, 6, 2}},
        {"all lines in line order", 7, {7, 6, 5, 4, 3, 2, 1, 0}, {0, 1, 2, 3, 4, 5, 6, 7, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LineScene f;
        // The rank is set before clear() and must survive it. This is how one evaluation's last
        // line decides where the next one starts.
        f.overlay->shownLine = c.previousRank;
        f.overlay->clear();
        for (int l : c.marked)
            f.overlay->markHits(l);
        f.frames(1);  // a line shows on the very next frame
        EXPECT_TRUE(f.renderer->enabled());
        std::vector<int> order{f.overlay->pt};
        for (int l : f.switches(int(c.order.size()) - 1))
            order.push_back(l);
        EXPECT_EQ(order, c.order);
    }
}

TEST(Lines, SwitchEveryThreeTenthsAndHideAfterClear) {
    LineScene f;
    f.overlay->markHits(1);
    f.overlay->markHits(5);
    f.frames(1);
    EXPECT_EQ(f.switches(10), (std::vector<int>{1, 5, 1, 5, 1, 5, 1, 5, 1, 5}));
    // Two frames ran before the switches, the scene's own and the one above, which is 1/30 s. Ten
    // switches add 3 s, and the tolerance is a little over one frame.
    EXPECT_NEAR(f.engine.time(), 1.0 / 30 + 3.0, 0.02);  // 0.3 s each
    f.overlay->clear();
    EXPECT_FALSE(f.renderer->enabled());
    // The overlay's clock still turns over after clear(), so switches are found, but each finds
    // the renderer disabled and gives -1.
    EXPECT_EQ(f.switches(2), (std::vector<int>{-1, -1}));
}

}  // namespace
}  // namespace nf::reels
