// The statistics screen: its texts from the session record, the tagged backgrounds and texts, the
// page walk and the strip's scrolling.
#include <algorithm>
#include <cmath>

#include "../shell/shell_fixture.h"
#include "kit/scene_kit.h"
#include "platform/engine/image.h"
#include "platform/engine/text.h"
#include "record/game_screen_state.h"
#include "shell/shell_scenes.h"
#include "statistics/statistics_scene.h"
#include "statistics/statistics_screen.h"
#include "statistics/statistics_texts.h"

namespace nf::statistics {
namespace {

using shell::testing::ShellTest;

// The scene that leaving the statistics leads to; the tests check only that its name becomes
// active, so a camera is enough.
void buildPlayStandIn(engine::Engine& engine) {
    kit::SceneKit::createCamera(engine);
}

// Shared steps for the tests below: SetUp registers both scenes, a test may then write counters
// through record(), and open() brings up the screen that the other helpers read. Tests that need
// figures write them before open(), since they read the texts straight after it.
class MydataScreenTest : public ShellTest {
  protected:
    void SetUp() override {
        engine.registerScene({std::string(StatisticsScreen::kSceneName), &StatisticsScene::build,
                              StatisticsScreen::handlerNames()});
        engine.registerScene({"GameScreen", &buildPlayStandIn, {}});
        // The background test expects its image to carry this sprite, by name.
        resources.sheets["Sprites/base"] = {TestResources::makeSprite("backbase1")};
    }
    record::GameScreenState& record() { return launch.state<record::GameScreenState>(); }
    // Runs one frame after loadScene before checking the active name. A failed ASSERT here leaves
    // only open(), not the calling test.
    void open() {
        engine.loadScene(StatisticsScreen::kSceneName);
        frames(1);
        ASSERT_EQ(engine.activeSceneName(), StatisticsScreen::kSceneName);
    }
    // Looked up afresh on each call, because a test can leave the scene and open it again. Valid
    // only while the statistics scene is active.
    StatisticsScreen& screen() { return *engine.findComponent<StatisticsScreen>(); }
    // ASSERT macros cannot be used in a function that returns a value, so a missing element is
    // recorded with ADD_FAILURE and an empty string is returned. An element that is found must
    // have a Text component.
    std::string textOf(std::string_view name) {
        engine::GameObject* object = engine.find(name);
        if (!object) {
            ADD_FAILURE() << "no element " << name;
            return {};
        }
        return object->getComponent<engine::Text>()->text;
    }
    float stripX() { return screen().g->transform().localPosition.x; }
    using TestResources = shell::testing::TestResources;
};

TEST_F(MydataScreenTest, FreshGameShowsZeroEverywhere) {
    open();
    // With nothing played both sums are 0, and the payout reads 0% because a zero divisor gives 0.
    EXPECT_EQ(textOf("texttotalgame"), "TOTAL IN  : 0\nTOTAL OUT : 0\nPAYOUT % : 0%");
    EXPECT_EQ(textOf("textnormalgame"),
              "NORMAL GAME : 0\nNORMAL IN : 0\nNORMAL OUT : 0\nHIT : 0\nPAYOUT % : 0"
              "\nBUTTERFLY BNS : 0\nBUTTERFLY BNSOUT : 0\nCOMPLETE BONUS : 0"
              "\nCOMPLETE BNSOUT : 0\nBUTTERYLRY BINGO : 0\nBINGO OUT : 0");
    const std::string dbl =
        "DOUBLE GAME : 0\nTRY : 0\nWIN : 0\nLOSE : 0\nDRAW : 0\nEXTRA HIT : 0\nLIMIT : 0"
        "\nDOUBLE IN : 0\nDOUBLE OUT : 0\nDOUBLE % : 0";
    EXPECT_EQ(textOf("textdoublegame"), dbl);
    EXPECT_EQ(textOf("text_d_doublegame"), dbl);
    for (int k = 0; k < StatisticsScreen::kLinePrizes; ++k) {
        EXPECT_EQ(screen().butterflyLinePrizeTexts[static_cast<std::size_t>(k)]->text, "0") << k;
        EXPECT_EQ(screen().linePrizeTexts[static_cast<std::size_t>(k)]->text, "0") << k;
    }
    EXPECT_EQ(textOf("allyaku0_9"), "0");
    // Row 3 is the last one that shows a count for three reels; rows 4 to 7 show a dash there.
    EXPECT_EQ(textOf("allyaku3_3"), "0");
    EXPECT_EQ(textOf("allyaku7_4"), "0");
}

TEST_F(MydataScreenTest, KnownCountersGiveTruncatedPercentagesAndEveryCounter) {
    auto& s = record();
    // As the expected texts show, the first four values are games, in, out and hits; 761 * 100 /
    // 800 = 95.125 is shown as 95.
    s.datasNormal = {120, 800, 761, 33, 0};
    s.datasDouble = {5, 9, 4, 3, 2, 1, 0, 200, 250};
    s.datasScatterGame = {2, 40, 0, 0, 0};
    s.datasFreeGame2 = {1, 30, 0, 0, 0};
    s.datasWildGame = {3, 20, 0, 0, 0};
    // Element 1 is the amount paid out. This 7 and the 9 below have no line in the normal or
    // double texts and count only towards the total.
    s.datasFreeGame[1] = 7;
    s.datasBonusGame[1] = 9;
    s.datasLineYaku[0][4] = 17;
    s.datasLineYaku[0][13] = 2;
    s.datasAllYaku[2][9] = 1;
    s.datasAllYaku[0][3] = 44;
    s.datasAllYaku[5][4] = 6;
    s.datasAllYaku[5][3] = 99;  // rows 4-7 show nothing for three reels
    s.datasExtraYaku[0][1] = 1;
    s.datasExtraYaku[1][1] = 2;
    s.datasExtraYaku[2][1] = 4;
    open();
    // in 800 + 200; out 761 + 250 + 9 + 7 + 30 + 40 + 20 = 1117
    EXPECT_EQ(textOf("texttotalgame"), "TOTAL IN  : 1000\nTOTAL OUT : 1117\nPAYOUT % : 111%");
    EXPECT_EQ(textOf("textnormalgame"),
              "NORMAL GAME : 120\nNORMAL IN : 800\nNORMAL OUT : 761\nHIT : 33\nPAYOUT % : 95"
              "\nBUTTERFLY BNS : 2\nBUTTERFLY BNSOUT : 40\nCOMPLETE BONUS : 1"
              "\nCOMPLETE BNSOUT : 30\nBUTTERYLRY BINGO : 3\nBINGO OUT : 20");
    EXPECT_EQ(textOf("textdoublegame"),
              "DOUBLE GAME : 5\nTRY : 9\nWIN : 4\nLOSE : 3\nDRAW : 2\nEXTRA HIT : 1\nLIMIT : 0"
              "\nDOUBLE IN : 200\nDOUBLE OUT : 250\nDOUBLE % : 125");
    EXPECT_EQ(screen().butterflyLinePrizeTexts[4]->text, "17");
    EXPECT_EQ(screen().butterflyLinePrizeTexts[13]->text, "2");
    // The three rows of datasExtraYaku are added up for one text: 1 + 2 + 4 = 7.
    EXPECT_EQ(screen().linePrizeTexts[1]->text, "7");
    EXPECT_EQ(textOf("allyaku2_9"), "1");
    EXPECT_EQ(textOf("allyaku0_3"), "44");
    EXPECT_EQ(textOf("allyaku5_4"), "6");
    // 99 was stored for this cell, so the dash shows that the counter is hidden, not merely zero.
    EXPECT_EQ(textOf("allyaku5_3"), "-");
}

TEST_F(MydataScreenTest, PercentagesTruncateAndNeverOverflow) {
    struct Case {
        std::int64_t out, in, expected;
    };
    // 761/800 is 95.125 and 1/3 is 33.3, both cut down; 5/0 gives 0 instead of dividing by zero.
    // The last case, 2147483647 * 100, is far beyond 32 bits, so the product needs 64-bit
    // arithmetic.
    for (const Case& c : {Case{761, 800, 95}, Case{0, 0, 0}, Case{5, 0, 0}, Case{1, 3, 33},
                          Case{2147483647, 2147483647, 100}, Case{2147483647, 1, 214748364700}}) {
        EXPECT_EQ(StatisticsTexts::percent(c.out, c.in), c.expected) << c.out << "/" << c.in;
    }
}

TEST_F(MydataScreenTest, TaggedBackgroundTurnsTransparentAndTaggedTextsGrey) {
    open();
    engine::GameObject* background = engine.findWithTag(StatisticsScreen::kBackgroundTag);
    ASSERT_NE(background, nullptr);
    auto* image = background->getComponent<engine::Image>();
    ASSERT_NE(image->sprite, nullptr);
    EXPECT_EQ(image->sprite->name, "backbase1");
    // Only the opacity drops to 0: the sprite stays assigned and red stays at 1.
    EXPECT_EQ(image->color.a, 0.0f);
    EXPECT_EQ(image->color.r, 1.0f);
    const auto greys = engine.findAllWithTag(StatisticsScreen::kTextColorTag);
    // An empty tag list would skip the loop below and pass without checking a colour.
    ASSERT_FALSE(greys.empty());
    for (engine::GameObject* object : greys) {
        const engine::Color c = object->getComponent<engine::Text>()->color;
        EXPECT_FLOAT_EQ(c.r, 0.3f);
        EXPECT_FLOAT_EQ(c.g, 0.3f);
        EXPECT_FLOAT_EQ(c.b, 0.3f);
        EXPECT_FLOAT_EQ(c.a, 1.0f);
    }
}

// The figures texts sit on the page one line per stripe: a text that gains or loses a line
// would drift against its stripes.
TEST_F(MydataScreenTest, EveryFiguresLineHasItsStripe) {
    open();
    for (const char* name :
         {"texttotalgame", "textnormalgame", "textdoublegame", "text_d_doublegame"}) {
        engine::GameObject* object = engine.find(name);
        ASSERT_NE(object, nullptr) << name;
        const auto* t = object->getComponent<engine::Text>();
        // Lines are separated, not ended, by '\n', so there is one more line than breaks: ten
        // breaks in textnormalgame make eleven lines.
        const int lines = 1 + static_cast<int>(std::count(t->text.begin(), t->text.end(), '\n'));
        // The text size is also the distance between lines; the positions worked out below rely on
        // the box being exactly this many lines high.
        EXPECT_FLOAT_EQ(t->height, t->size * static_cast<float>(lines)) << name;
        const std::string stripe = std::string(name) + "_line";
        for (int i = 0; i < lines; ++i) {
            engine::GameObject* band = engine.find(stripe + std::to_string(i));
            ASSERT_NE(band, nullptr) << stripe << i;
            // The stripe is centred on its line (the text is lowered a little for its capitals).
            const float lineY = object->transform().localPosition.y + t->height / 2 -
                                t->size * (static_cast<float>(i) + 0.5f);
            // y grows upward and the box is centred on its object: with three lines, the line
            // centres lie at +size, 0 and -size from it. The tolerance is a tenth of a line.
            EXPECT_NEAR(band->transform().localPosition.y, lineY, 0.1f * t->size) << stripe << i;
        }
        // A leftover stripe counts as an error too, so the number after the last line must not
        // exist.
        EXPECT_EQ(engine.find(stripe + std::to_string(lines)), nullptr) << name;
    }
}

TEST_F(MydataScreenTest, RightWalksSevenPagesThenLeaves) {
    open();
    // Pages count from 0, so seven clicks end on page 7, the last one, and the eighth click leaves
    // the screen.
    for (int i = 1; i <= 7; ++i) {
        engine.invokeHandler("OnClickRightButton");
        frames(1);
        EXPECT_EQ(screen().page, i);
    }
    engine.invokeHandler("OnClickRightButton");
    frames(2);
    EXPECT_EQ(engine.activeSceneName(), "GameScreen");
    EXPECT_EQ(logLines(services::LogLevel::Info).back(), "Start Game : GameScreen");
}

TEST_F(MydataScreenTest, LeftOnFirstPageAndEscReturnAtOnce) {
    open();
    engine.invokeHandler("OnClickLeftButton");
    frames(2);
    EXPECT_EQ(engine.activeSceneName(), "GameScreen");

    // Opens the statistics a second time in the same engine. The right and left clicks follow with
    // no frame between them and must cancel out to page 0.
    open();
    engine.invokeHandler("OnClickRightButton");
    engine.invokeHandler("OnClickLeftButton");
    frames(1);
    EXPECT_EQ(screen().page, 0);
    screen().onKey(engine::Key::Escape);
    frames(2);
    EXPECT_EQ(engine.activeSceneName(), "GameScreen");
}

TEST_F(MydataScreenTest, StripScrollsFifteenUnitsPerTwoMillisecondsAndSnaps) {
    open();
    EXPECT_FLOAT_EQ(stripX(), StatisticsScreen::pageX(0));
    engine.invokeHandler("OnClickRightButton");
    // One step per whole 2 ms whatever the frame split: 0.078 s (and what the last frame left
    // over) is 39 or 40 steps of 15; the 43rd snaps onto 1600.
    frames(12, 0.0065f);
    // 12 frames of 6.5 ms make 78 ms: 39 steps move 585 units, 40 steps move 600.
    const float moved = StatisticsScreen::pageX(0) - stripX();
    EXPECT_TRUE(moved == 39 * 15.0f || moved == 40 * 15.0f) << moved;
    // By now 22 frames, or 143 ms, have passed. That is time for 71 steps, so the strip must have
    // stopped at the page instead of running on.
    frames(10, 0.0065f);
    EXPECT_FLOAT_EQ(stripX(), StatisticsScreen::pageX(1));

    // 10 units short of the target: one step lands exactly on it.
    screen().g->transform().localPosition.x = StatisticsScreen::pageX(1) + 10.0f;
    // Clears the time carried over, so the 2.5 ms frame holds one whole step. A full step is 15
    // units with only 10 left, so it must stop at the target and not 5 beyond it.
    screen().time2Ms = 0;
    frames(1, 0.0025f);
    EXPECT_FLOAT_EQ(stripX(), StatisticsScreen::pageX(1));
}

}  // namespace
}  // namespace nf::statistics
