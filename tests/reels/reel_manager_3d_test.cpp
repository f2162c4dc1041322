// The reel controller on the headless engine: every frame each tape sits at its origin less its
// reel's STEP, the reels come to rest where their aims say, and panels are tinted as symbols are
// set on them.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/services/capture_log.h"
#include "platform/services/fake_clock.h"
#include "platform/services/mt_random.h"
#include "record/game_screen_state.h"
#include "reels/reel_manager_3d.h"
#include "support/test_services.h"

namespace nf::reels {
namespace {

using S = ReelManager3DState;

class ReelManager3DTest : public ::testing::Test {
  protected:
    // Members are built in this order and destroyed in reverse. The launch keeps pointers to the
    // clock, random and log, and the engine is built on the launch, so each must come after what
    // it uses.
    services::CaptureLog log;
    services::FakeClock clock{test::startTime()};
    services::MtRandom random{5};
    engine::Launch launch{services::Services{.clock = &clock, .random = &random, .log = &log}};
    engine::Engine engine{launch};
    std::array<engine::GameObject*, 9> tapes{};
    std::array<engine::GameObject*, 9> panels{};
    ReelManager3D* manager = nullptr;

    void SetUp() override {
        for (int i = 0; i < 9; ++i) {
            // The test does not hand these tapes to the manager, which is given just the panel
            // parent, so the object names and the parent link are part of the setup.
            auto& reel = engine.createObject("Reel2D" + std::to_string(i));
            reel.transform().localPosition = {float(i % 3) * 200, float(i / 3) * 200, 0};
            auto& tape = engine.createObject("imageTape", &reel);
            // Nonzero x and z let the test see that moving a tape changes its y and leaves the
            // other two alone.
            tape.transform().localPosition = {3.0f, 0.0f, 7.0f};
            tape.addComponent<engine::Image>();
            tapes[i] = &tape;
        }
        auto& parent = engine.createObject("PanelReels");
        for (int i = 0; i < 9; ++i) {
            auto& p = engine.createObject("PanelReel" + std::to_string(i), &parent);
            p.addComponent<engine::Image>().color = {0.2f, 0.4f, 0.6f, 0.5f};
            panels[i] = &p;
        }
        auto& object = engine.createObject("ReelManager");
        manager = &object.addComponent<ReelManager3D>();
        manager->reelPanel = &parent;
    }
};

TEST_F(ReelManager3DTest, TapesFollowTheStepsAndReelsLandOnTheirAims) {
    launch.state<record::GameScreenState>().state = record::RoundState::Stopwait;
    auto& s = launch.state<S>();
    // Both tests run one frame before they call the manager, after SetUp has assigned reelPanel.
    engine.frame(1.0f / 60);
    manager->allStart();
    manager->rControl();
    // The landing must be worked out before the next frame, because Pos and AimPos both change as
    // a reel turns. Position 27 with aim 14 gives 41 % 32 = 9.
    std::array<int, 9> landing{};
    for (int i = 0; i < 9; ++i)
        landing[i] = (s.reelTable[i][S::Slot::Pos] + s.reelTable[i][S::Slot::AimPos]) % 32;
    // Every third frame is a long one, so the tapes are checked at uneven step sizes. The cap of
    // 600 ends the loop if a reel fails to stop, and the assertion after it reports that.
    for (int f = 0; f < 600 && !manager->chkReelAllStop3(); ++f) {
        engine.frame(f % 3 == 0 ? 0.05f : 1.0f / 60);
        for (int i = 0; i < 9; ++i) {
            const engine::Vec3 p = tapes[i]->transform().localPosition;
            // Exact equality works because both sides come from the same whole step. It also
            // requires the tape to be moved in the same frame as its STEP, not one frame later.
            ASSERT_EQ(p.y, ReelManager3D::kTapeOriginY - float(s.reelTable[i][S::Slot::Step]));
            ASSERT_EQ(p.x, 3.0f);
            ASSERT_EQ(p.z, 7.0f);
        }
    }
    ASSERT_TRUE(manager->chkReelAllStop3());
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(s.reelTable[i][S::Slot::Pos], landing[i]);
        EXPECT_TRUE(manager->chkReelStop3(i));
        EXPECT_EQ(manager->getStopPic3(i), ReelConsts::reel[i][31 - landing[i]]);
        // A reel may count as landed while it still waits in RS_STOP3. Each is switched off here
        // before the stricter chkReelAllStop is asked.
        manager->switchReelOff(i);
    }
    EXPECT_TRUE(manager->chkReelAllStop());
}

TEST_F(ReelManager3DTest, PanelTintFollowsThePanelSymbol) {
    engine.frame(1.0f / 60);
    manager->setPanel(4, ReelConsts::Z_CHERRY, 0);
    // This is a reference, so the later checks read the colour as it stands after the second
    // setPanel call.
    const auto& tint = panels[4]->getComponent<engine::Image>()->color;
    EXPECT_FLOAT_EQ(tint.a, ReelManager3D::kPanelTintOn);
    EXPECT_FLOAT_EQ(tint.r, 0.2f);
    EXPECT_EQ(launch.state<S>().panelSymbols[4][1], ReelConsts::Z_CHERRY);
    // A blank hides the tint through alpha alone. Red, green and blue stay, ready for the next
    // symbol on that panel.
    manager->setPanel(4, ReelConsts::Z_B, 0);
    EXPECT_FLOAT_EQ(tint.a, 0.0f);
    EXPECT_FLOAT_EQ(tint.g, 0.4f);
    // Blackening, unlike setPanel, replaces the colour channels too, so the whole colour is
    // compared.
    manager->blackenPanel(2);
    EXPECT_EQ(panels[2]->getComponent<engine::Image>()->color,
              (engine::Color{0, 0, 0, ReelManager3D::kPanelBlackAlpha}));
}

}  // namespace
}  // namespace nf::reels
