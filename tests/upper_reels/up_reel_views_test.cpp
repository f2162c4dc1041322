// The upper block in a scene: the tapes stand at their fixed place with one picture for the
// three reels whatever the saved positions are, the win panels stay empty, and the block always
// reports itself at rest.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/services/capture_log.h"
#include "platform/services/resources.h"
#include "upper_reels/up_reel_move.h"
#include "upper_reels/up_reel_prefabs.h"
#include "upper_reels/up_reel_small_symbol.h"

namespace nf::upper_reels {
namespace {

using S = UpReelManagerState;

// A "reel" sheet holding the upper tape.
class OneSheet : public services::Resources {
  public:
    services::SpritePtr sprite(std::string_view) override { return nullptr; }
    std::vector<services::SpritePtr> sheet(std::string_view path) override {
        if (path != "Sprites/reel")
            return {};
        auto s = std::make_shared<services::Sprite>();
        s->name = "uptape00";
        s->width = 100;
        s->height = 1680;
        return {s};
    }
    services::AudioClipPtr clip(std::string_view) override { return nullptr; }
    std::string root() const override { return {}; }
};

struct UpperScene {
    services::CaptureLog log;
    OneSheet sheets;
    engine::Launch launch{services::Services{.log = &log, .resources = &sheets}};
    engine::Engine engine{launch};
    UpperReels block;

    UpperScene() {
        // A saved game with positions 4, 4, 1 before the scene opens.
        UpReelManager::setRandomPos(launch.state<S>());
        block = UpReelPrefabs::buildUpperReels(engine, nullptr, {0, 400, 0}, 0);
    }
    engine::Image& tapeImage(int i) { return *block.tapes[i]->getComponent<engine::Image>(); }
};

TEST(UpperReels, FixedDisplayAlwaysAtRest) {
    UpperScene f;
    const auto& s = f.launch.state<S>();
    EXPECT_EQ(s.reelTable[0][S::Slot::Pos], 4);
    EXPECT_EQ(s.reelTable[2][S::Slot::Step], 120);
    for (int frame = 0; frame < 120; ++frame) {
        f.engine.frame(1.0f / 60);
        ASSERT_TRUE(f.block.manager->chkReelAllStop());
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(f.block.tapes[i]->transform().localPosition.y, UpReelMove::kTapeOriginY);
            auto* symbol = f.block.panels[i]->findChild("Image")->getComponent<UpReelSmallSymbol>();
            ASSERT_FALSE(symbol->isDisplaying());
        }
    }
    // The positions themselves are kept for the saved game.
    EXPECT_EQ(s.reelTable[1][S::Slot::Pos], 4);
    EXPECT_EQ(s.reelTable[1][S::Slot::Step], 480);
}

TEST(UpperReels, ReelKindGivesEveryTapeTheSamePicture) {
    UpperScene f;
    f.engine.frame(1.0f / 60);
    for (int kind : {0, 1, 2, 3}) {
        f.block.manager->setReelKind(kind);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(f.launch.state<S>().reelTable[i][S::Slot::ReelKind], kind);
            if (kind <= 2) {
                ASSERT_TRUE(f.tapeImage(i).sprite);
                EXPECT_EQ(f.tapeImage(i).sprite->name, "uptape00");
            } else {
                EXPECT_FALSE(f.tapeImage(i).sprite) << "kind " << kind << " has no tape";
            }
        }
    }
}

TEST(UpperReels, AShownPanelIsTakenDownAgain) {
    UpperScene f;
    f.engine.frame(1.0f / 60);
    auto& image = *f.block.panels[1]->findChild("Image")->getComponent<engine::Image>();
    image.setEnabled(true);
    f.engine.frame(1.0f / 60);
    EXPECT_FALSE(image.enabled());
}

}  // namespace
}  // namespace nf::upper_reels
