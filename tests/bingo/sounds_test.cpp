// The sounds the bingo and presentation components play, through the launch's sound table.
#include <gtest/gtest.h>

#include "bingo/bingo_board.h"
#include "bingo/bingo_draw_counter.h"
#include "bingo/thousand_drop.h"
#include "kit/app_sound.h"
#include "kit/scene_kit.h"
#include "presentation/free_game_count_5720_selector.h"
#include "shell/shell_fixture.h"
#include "shell/shell_scenes.h"

namespace nf::bingo {
namespace {

// Checks which sounds start, and when, as bingo and free-game components are driven by hand. The
// fixture loads a bare scene holding a camera and the launch objects, then keeps the sound table
// found there. Each test adds its components, runs a frame, triggers them and reads isPlaying on
// the table's sources.
void buildSoundScene(engine::Engine& engine) {
    kit::SceneKit::createCamera(engine);
    shell::ShellScenes::createLaunchObjects(engine);
}

class ComponentSounds : public shell::testing::ShellTest {
  protected:
    void SetUp() override {
        engine.registerScene({"SoundTest", &buildSoundScene, {}});
        engine.loadScene("SoundTest");
        frames(1);
        sound = kit::AppSound::instance(launch);
        // A fatal failure in SetUp makes gtest skip the test body, so no test dereferences a null
        // table.
        ASSERT_NE(sound, nullptr);
    }
    kit::AppSound* sound = nullptr;
};

TEST_F(ComponentSounds, NewMarksChimeAndACompletedLineSoundsTheFanfareAndTheThousand) {
    // Queued before the board exists, so the card's numbers are known: 11 is on it, 60 is not.
    for (int n = 1; n <= 25; ++n)
        random.push(n);
    auto& cardObject = engine.createObject("bingo");
    auto& card = cardObject.addComponent<BingoBoard>();
    auto& drop = engine.createObject("Image1000");
    auto& thousand = drop.addComponent<ThousandDrop>();
    card.thousandDrop = &drop;
    frames(1);
    card.addNumber(60);  // not on the card: silent
    EXPECT_FALSE(sound->SE_HIT_02->isPlaying());
    card.addNumber(11);
    EXPECT_TRUE(sound->SE_HIT_02->isPlaying());
    // Stopped by hand so that a later check can't pass or fail on this earlier chime.
    sound->SE_HIT_02->stop();
    card.addNumber(12);
    card.addNumber(14);
    sound->SE_HIT_02->stop();
    // Completes the line although 13 was never called; this last mark brings the fanfare instead
    // of the chime.
    card.addNumber(15);
    EXPECT_FALSE(sound->SE_HIT_02->isPlaying());
    EXPECT_TRUE(sound->FAN_09->isPlaying());
    EXPECT_TRUE(sound->FAN_10->isPlaying());  // the "1000" drop's own sound
    EXPECT_TRUE(thousand.isDisplaying());
}

TEST_F(ComponentSounds, TheDrawTicksWhileItRolls) {
    for (int n = 1; n <= 25; ++n)
        random.push(n);
    auto& cardObject = engine.createObject("bingo");
    cardObject.addComponent<BingoBoard>();
    auto& counter = engine.createObject("bingoct");
    auto& ct = counter.addComponent<BingoDrawCounter>();
    ct.bingo = &cardObject;
    frames(1);
    ct.set();
    EXPECT_TRUE(sound->SEB_11->isPlaying());
    // The roll's tick needs a frame, while SEB_11 starts inside set().
    frames(1);
    EXPECT_TRUE(sound->SEB_10->isPlaying());
}

TEST_F(ComponentSounds, SelectorStartsWithItsFanfare) {
    auto& o = engine.createObject("g5720");
    auto& sel = o.addComponent<presentation::FreeGameCount5720Selector>();
    frames(1);
    sel.set();
    // No frame has run since set(), so the fanfare must start within that call.
    EXPECT_TRUE(sound->FAN_05->isPlaying());
    frames(10);  // 0.2 s: the first lamp step ticks
    EXPECT_TRUE(sound->SEB_10->isPlaying());
}

}  // namespace
}  // namespace nf::bingo
