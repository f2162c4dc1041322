// The presentation components on the headless engine, frame by frame.
#include <gtest/gtest.h>

#include "platform/engine/image.h"
#include "platform/engine/particle_emitter.h"
#include "platform/engine/rigid_body.h"
#include "presentation/background_stretch.h"
#include "presentation/blinking_notice.h"
#include "presentation/double_result_banner.h"
#include "presentation/dragon_effect.h"
#include "presentation/free_game_count_3579_selector.h"
#include "presentation/free_game_count_3579_selector_state.h"
#include "presentation/info_bar.h"
#include "presentation/jackpot_star.h"
#include "presentation/lamp.h"
#include "presentation/multiplier_selector.h"
#include "presentation/multiplier_selector_state.h"
#include "presentation/payout_coin.h"
#include "presentation/roulette_wheel_view.h"
#include "presentation/roulette_wheel_view_state.h"
#include "presentation/scene_fixture.h"
#include "record/game_screen_state.h"

namespace nf::presentation {
namespace {

using testing::SceneFixture;

TEST(LampComponent, FadesThePictureAndSwitchesItOff) {
    SceneFixture f;
    auto& o = f.engine.createObject("lamp");
    auto& picture = o.addComponent<engine::Image>();
    picture.color.a = 0;
    auto& l = o.addComponent<Lamp>();
    f.frames(1);
    EXPECT_FALSE(picture.enabled());  // dark when it starts
    l.lampOn();
    EXPECT_TRUE(picture.enabled());
    // Six frames leave the fade just short of full; the seventh completes it and puts st back to
    // 0.
    f.frames(6);
    EXPECT_LT(picture.color.a, 1.0f);
    f.frames(1);
    EXPECT_EQ(picture.color.a, 1.0f);
    EXPECT_EQ(l.st, 0);
    l.lampHalf();
    f.frames(1);
    EXPECT_EQ(picture.color.a, 0.75f);
    l.lampGlimmer();
    // The glimmer settles at an alpha of 0.01 and stays there, so the picture has to remain
    // enabled, unlike after a full switch-off.
    f.frames(10);
    EXPECT_EQ(picture.color.a, 0.01f);
    EXPECT_TRUE(picture.enabled());
    l.st = 2;  // as the selectors switch lamps off
    // One frame is enough because the fade starts from 0.01, already next to zero.
    f.frames(1);
    EXPECT_EQ(picture.color.a, 0.0f);
    EXPECT_FALSE(picture.enabled());
    // Takes effect inside the call; no frame runs before the checks.
    l.lampOnAtOnce();
    EXPECT_EQ(picture.color.a, 1.0f);
    EXPECT_TRUE(picture.enabled());
}

TEST(InfoBar, SlidesInInFiveStepsAndOutPastAThousand) {
    SceneFixture f;
    auto& o = f.engine.createObject("info");
    o.addComponent<engine::Image>();
    auto& bar = o.addComponent<InfoBar>();
    bar.picture()->setEnabled(false);  // the scene builds the bar hidden
    f.frames(1);
    bar.set("SELECT YOUR REEL");
    EXPECT_TRUE(bar.picture()->enabled());
    EXPECT_EQ(o.transform().position().x, -700);
    EXPECT_EQ(o.transform().position().y, 310);
    // The bar moves 140 every second frame. Nine frames make four steps, -700 + 560 = -140, and
    // the tenth makes the fifth step to 0.
    f.frames(9);
    EXPECT_EQ(o.transform().position().x, -140);
    f.frames(1);
    EXPECT_EQ(o.transform().position().x, 0);
    f.frames(20);
    EXPECT_EQ(o.transform().position().x, 0);
    bar.fadeOut();
    int frames = 0;
    // The limit of 100 frames keeps a bar that never leaves from hanging the test.
    while (bar.isDisplaying() && frames < 100) {
        f.frames(1);
        ++frames;
    }
    EXPECT_FALSE(bar.isDisplaying());
    EXPECT_FALSE(bar.picture()->enabled());
    // Seven steps of 140 give only 980, so it takes the eighth, to 1120, to pass the thousand.
    EXPECT_GT(o.transform().position().x, 1000);
    EXPECT_LE(frames, 16);  // 8 steps of 140, one every second frame
    // A set while sliding out starts again from the left.
    bar.set("SELECT YOUR REEL");
    bar.fadeOut();
    f.frames(2);
    bar.set("WIN");
    EXPECT_TRUE(bar.picture()->enabled());
    EXPECT_EQ(o.transform().position().x, -700);
    EXPECT_FALSE(bar.fadingOut);
}

TEST(InfoNotice, BlinksSixteenOnSixteenOffForOneHundredFiftyFrames) {
    SceneFixture f;
    auto& o = f.engine.createObject("info2");
    auto& picture = o.addComponent<engine::Image>();
    auto& notice = o.addComponent<BlinkingNotice>();
    f.frames(1);
    EXPECT_FALSE(picture.enabled());
    notice.set("LIMIT");
    std::vector<bool> shown;
    // shown[n] holds the picture after frame n + 1, so index 15 is delay 16, the first hidden
    // frame.
    for (int n = 0; n < 160; ++n) {
        f.frames(1);
        shown.push_back(picture.enabled());
    }
    // delay 1..15 shown, 16..31 hidden, 32..47 shown ...; from frame 151 on, hidden.
    EXPECT_TRUE(shown[0]);
    EXPECT_TRUE(shown[14]);
    EXPECT_FALSE(shown[15]);
    EXPECT_FALSE(shown[30]);
    EXPECT_TRUE(shown[31]);
    EXPECT_TRUE(shown[140]);  // delay 141: 141 % 32 = 13
    EXPECT_FALSE(shown[150]);
    EXPECT_FALSE(shown[159]);
    // The notice still counts as displaying after its 150 frames; only the picture has gone dark.
    EXPECT_TRUE(notice.isDisplaying());
    // A second set restarts the 150 frames but not the blink phase.
    notice.set("something happen");
    f.frames(1);  // delay 161: 161 % 32 = 1
    EXPECT_TRUE(picture.enabled());
    // The next frame raises delay to 16, where the hidden half of the 32-frame cycle begins.
    notice.delay = 15;
    f.frames(1);
    EXPECT_FALSE(picture.enabled());
}

TEST(ResultBanner, FollowsItsFlagOnEveryMove) {
    SceneFixture f;
    auto& o = f.engine.createObject("dispwin");
    o.addComponent<engine::Image>();
    auto& banner = o.addComponent<DoubleResultBanner>();
    banner.set("EXTRA WIN");
    // The flag reaches the object only through move, which is called by hand here in place of an
    // engine frame.
    banner.move();
    EXPECT_TRUE(o.activeSelf());
    EXPECT_EQ(banner.str, "EXTRA WIN");
    // Clears the text as well as the flag, and the following move then hides the object.
    banner.init();
    banner.move();
    EXPECT_FALSE(o.activeSelf());
    EXPECT_EQ(banner.str, "");
}

TEST(Dragon, ColoursAndBlinkInPlace) {
    EXPECT_EQ(DragonEffect::colourFor(10), (engine::Color{0.3f, 1.0f, 0, 1}));
    EXPECT_EQ(DragonEffect::colourFor(50), (engine::Color{0.3f, 0, 0.5f, 1}));
    EXPECT_EQ(DragonEffect::colourFor(40), (engine::Color{0.3f, 0.4f, 0, 1}));
    // 33 matches none of the special colours above and gets the plain dark red.
    EXPECT_EQ(DragonEffect::colourFor(33), (engine::Color{0.3f, 0, 0, 1}));
    SceneFixture f;
    auto& o = f.engine.createObject("dragonpanel");
    o.addComponent<engine::Image>();
    o.addComponent<Lamp>();
    auto& d = o.addComponent<DragonEffect>();
    f.frames(1);
    f.random.push(10);
    d.set(0);
    EXPECT_EQ(o.transform().localPosition, (engine::Vec3{0, 0, 0}));
    int frames = 0;
    // The cap of 200 frames turns an effect that never ends into a failed check instead of an
    // endless loop.
    while (d.isDisplaying() && frames < 200) {
        f.frames(1);
        ++frames;
    }
    EXPECT_GE(frames, 51);
    EXPECT_LE(frames, 53);
    // The finished panel is parked far below the origin, out of view, rather than being
    // deactivated.
    EXPECT_EQ(o.transform().localPosition, (engine::Vec3{0, -1000, 0}));
    f.random.push(0);
    d.set(1);
    frames = 0;
    while (d.isDisplaying() && frames < 200) {
        f.frames(1);
        ++frames;
    }
    EXPECT_FALSE(d.isDisplaying());
    // Started with 1, the panel does not end where the blink in place does: it finishes above y
    // 1000.
    EXPECT_GT(o.transform().localPosition.y, 1000);
}

TEST(Coin, FallsBackAndIsDestroyedBelowTheScreen) {
    SceneFixture f;
    auto& o = f.engine.createObject("coin");
    o.transform().localPosition = {0, -400, -200};
    o.addComponent<engine::RigidBody>();
    auto& c = o.addComponent<PayoutCoin>();
    // Queued before the first frame because the coin draws its throw when it starts, x first and
    // then y.
    f.random.push({299, 999});  // the fastest throw
    f.frames(1);
    EXPECT_EQ(c.x, 299);
    EXPECT_EQ(c.y, 999);
    // The coin destroys its own object during the loop, after which o and c must not be touched.
    // The handle gives null from then on.
    auto handle = o.handle();
    bool wentUp = false;
    for (int n = 0; n < 600 && handle.get(); ++n) {
        f.frames(1);
        // Asked again after the frame, since that very frame may have destroyed the coin.
        if (handle.get() && handle->transform().position().y > -300)
            wentUp = true;
    }
    // The coin starts at y -400, so passing -300 proves that it rose before it fell.
    EXPECT_TRUE(wentUp);
    EXPECT_EQ(handle.get(), nullptr);
}

TEST(BaseSizeAdjust, StretchesToTheScreenShape) {
    EXPECT_EQ(BackgroundStretch::scaleFor(640, 1136), (engine::Vec3{1, 1, 0}));
    // Height ratio over width ratio against the 640 x 1136 base: 1.12676 / 1.125, about 1.0016.
    // 1080 x 1920 has the same shape as 720 x 1280 and so the same scale.
    const float tall = (1280.0f / 1136.0f) / (720.0f / 640.0f);
    EXPECT_FLOAT_EQ(BackgroundStretch::scaleFor(720, 1280).y, tall);
    EXPECT_FLOAT_EQ(BackgroundStretch::scaleFor(1080, 1920).y, tall);
    SceneFixture f;
    // Set before the first frame, so the component finds this size when it starts.
    f.engine.setScreenSize(720, 1280);
    auto& o = f.engine.createObject("base");
    o.addComponent<BackgroundStretch>();
    f.frames(1);
    EXPECT_FLOAT_EQ(o.transform().localScale.y, tall);
}

TEST(Roulet, IdleWheelStandsDimmedAtItsSavedAngle) {
    SceneFixture f;
    // The saved angle is put in place before the wheel exists, as if left by an earlier spin.
    f.launch.state<RouletteWheelViewState>().step = 95;
    auto& o = f.engine.createObject("roulet");
    auto& picture = o.addComponent<engine::Image>();
    auto& wheel = o.addComponent<RouletteWheelView>();
    int reported = -1;
    wheel.onCount = [&reported](int count) { reported = count; };
    f.frames(3);
    EXPECT_EQ(o.transform().localEulerAngles.z, 95);
    EXPECT_EQ(picture.color.r, 0.7f);
    EXPECT_TRUE(wheel.isDispEnd());
    f.random.push(0);
    wheel.set();
    EXPECT_FALSE(wheel.isDispEnd());
    // Long enough for the spin, its slow-down and the 250 frames the wheel holds after stopping.
    f.frames(2000);
    EXPECT_TRUE(wheel.isDispEnd());
    EXPECT_EQ(picture.color.r, 1.0f);
    // The expected pay is worked out from the angle where the wheel came to rest, so the test does
    // not depend on a particular sector.
    EXPECT_EQ(reported, RouletteWheel::sectorPay(f.launch.state<RouletteWheelViewState>().step));
}

TEST(Star, FliesToTheCounterAndCountsTheJackpot) {
    SceneFixture f;
    auto& o = f.engine.createObject("star2");
    o.addComponent<engine::ParticleEmitter>();
    auto& s = o.addComponent<JackpotStar>();
    f.frames(1);
    EXPECT_EQ(s.getThisNo(), 2);
    const int before = f.launch.state<record::GameScreenState>().jackpotCount;
    s.set();
    EXPECT_EQ(o.transform().position().x, 210);
    // The star is still in flight at 1.3 s, so nothing is counted yet; the five frames that follow
    // take it to about 1.38 s and onto the counter.
    f.frames(78);  // 1.3 s
    EXPECT_EQ(f.launch.state<record::GameScreenState>().jackpotCount, before);
    f.frames(5);
    EXPECT_EQ(f.launch.state<record::GameScreenState>().jackpotCount, before + 1);
    EXPECT_NEAR(o.transform().position().x, 140, 0.5);
    EXPECT_NEAR(o.transform().position().y, 260, 0.5);
    EXPECT_FALSE(o.getComponent<engine::ParticleEmitter>()->emitting);
    f.frames(120);
    EXPECT_NEAR(o.transform().position().x, 140, 0.5);  // stays on the counter
}

TEST(Selectors, G3579WritesItsFreeGamesAndLightsItsLamps) {
    SceneFixture f;
    auto& o = f.engine.createObject("g3579");
    std::vector<engine::Image*> pictures;
    // The four lamp children are built before the selector, so they are there when it starts on
    // the first frame.
    for (int i = 0; i < 4; ++i) {
        auto& child = f.engine.createObject("Image" + std::to_string(i), &o);
        pictures.push_back(&child.addComponent<engine::Image>());
        child.addComponent<Lamp>();
    }
    auto& sel = o.addComponent<FreeGameCount3579Selector>();
    int reported = -1;
    sel.onCount = [&reported](int count) { reported = count; };
    f.frames(1);
    f.random.push(99);  // no bets yet: rate 100, 60/35/4/1 -> 9 games
    sel.set();
    EXPECT_TRUE(sel.isDisplaying());
    // 40 s cover a chase of more than 80 steps with its slow ending, plus the six-second
    // announcement.
    f.frames(60 * 40);
    EXPECT_FALSE(sel.isDisplaying());
    EXPECT_EQ(reported, 9);
    EXPECT_EQ(f.launch.state<FreeGameCount3579SelectorState>().position, 3);
    EXPECT_TRUE(pictures[3]->enabled());
    EXPECT_FLOAT_EQ(pictures[3]->color.a, 0.75f);  // idle lamp at three-quarters
    EXPECT_FALSE(pictures[0]->enabled());
}

TEST(Selectors, OddsSelectorHoldsTheRoundUntilItsAnnouncementEnds) {
    SceneFixture f;
    auto& o = f.engine.createObject("oddsselect");
    auto& sel = o.addComponent<MultiplierSelector>();
    f.frames(1);
    // 0 falls in the first row of the odds table, so the wheel of lamps must end on odds of 1.
    f.random.push(0);
    sel.set();
    EXPECT_TRUE(sel.isMoving());
    f.frames(60 * 30);
    EXPECT_FALSE(sel.isMoving());
    // Displaying outlasts moving: the round may go on while the result stays visible, until hide
    // is called.
    EXPECT_TRUE(sel.isDisplaying());
    EXPECT_EQ(sel.oddsAt(), 1);
    EXPECT_EQ(f.launch.state<MultiplierSelectorState>().st, 2);
    sel.hide();
    EXPECT_FALSE(sel.isDisplaying());
}

}  // namespace
}  // namespace nf::presentation
