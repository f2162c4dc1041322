// The bingo and butterfly components on the headless engine, frame by frame.
#include <gtest/gtest.h>

#include <algorithm>

#include "bingo/bingo_board.h"
#include "bingo/bingo_draw_counter.h"
#include "bingo/bingo_panel_slide.h"
#include "bingo/bingo_prefabs.h"
#include "bingo/bingo_state.h"
#include "bingo/butterfly_piece.h"
#include "bingo/butterfly_release.h"
#include "bingo/collection_panels.h"
#include "bingo/decorative_butterfly.h"
#include "bingo/thousand_drop.h"
#include "platform/engine/image.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/text.h"
#include "platform/services/resources.h"
#include "presentation/lamp.h"
#include "presentation/scene_fixture.h"
#include "record/game_screen_state.h"
#include "reels/reel_consts.h"
#include "reels/reel_manager_3d_state.h"
#include "reels/reel_prefabs.h"

namespace nf::bingo {
namespace {

using testing::SceneFixture;

// Frames until `done` holds (or the limit).
template <class F>
int framesUntil(SceneFixture& f, F done, int limit = 5000) {
    int n = 0;
    // The condition is tested before each frame, so the result is 0 when it already holds. A
    // result equal to the limit can mean that it never held, so a caller that ignores the count
    // has to check the end state itself.
    while (!done() && n < limit) {
        f.frames(1);
        ++n;
    }
    return n;
}

// Builds the object tree a board is tested on. Children are looked up by name, and cells run row
// by row: cell k stands for row k / 5, column k % 5, so "Panel 12" is the centre [2][2] and "Panel
// 20" starts the bottom row.
engine::GameObject& makeCard(SceneFixture& f) {
    auto& card = f.engine.createObject("bingo");
    for (int k = 0; k < 25; ++k) {
        auto& cell = f.engine.createObject("Panel " + std::to_string(k), &card);
        f.engine.createObject("Image", &cell).addComponent<engine::Image>();
        f.engine.createObject("Text", &cell).addComponent<engine::Text>();
    }
    return card;
}
// Nothing here checks for null: k must be 0 to 24 and the card must come from makeCard.
engine::Text& cellText(engine::GameObject& card, int k) {
    return *card.findChild("Panel " + std::to_string(k))
                ->findChild("Text")
                ->getComponent<engine::Text>();
}
engine::Image& cellImage(engine::GameObject& card, int k) {
    return *card.findChild("Panel " + std::to_string(k))
                ->findChild("Image")
                ->getComponent<engine::Image>();
}

TEST(BingoDisplay, FreshCardBlinksItsCentreForOneSecondThenHoldsIt) {
    SceneFixture f;
    // The queued numbers are dealt in cell order, which makes the card predictable: cell 0 gets 1
    // and the centre, cell 12, gets 13.
    for (int n = 1; n <= 25; ++n)
        f.random.push(n);
    auto& card = makeCard(f);
    card.addComponent<BingoBoard>();
    f.frames(1);
    auto& s = f.launch.state<BingoState>();
    EXPECT_EQ(s.cardNumbers[2][2], 13);
    EXPECT_EQ(cellText(card, 0).text, "01");
    EXPECT_EQ(cellText(card, 0).color, (engine::Color{0, 1, 0, 0.9f}));
    EXPECT_EQ(cellText(card, 12).color, (engine::Color{1, 0, 0, 1}));
    // Blink: empty while (pulse / 4) is even, shown while odd (0.128 s each).
    EXPECT_EQ(cellText(card, 12).text, "");
    // With the first frame this makes 9 frames, about 0.15 s at 60 a second. That lies inside the
    // first shown phase, from 0.128 s to 0.256 s.
    f.frames(8);  // ~0.15 s
    EXPECT_EQ(cellText(card, 12).text, "13");
    // A hit value of 2 marks a number that is drawn and still blinking; it falls to 1 once the
    // second is over, which the next 60 frames make sure of.
    EXPECT_EQ(s.hitCells[2][2], 2);
    f.frames(60);
    EXPECT_EQ(s.hitCells[2][2], 1);
    EXPECT_EQ(cellText(card, 12).text, "13");
    EXPECT_EQ(cellImage(card, 0).color.a, 0.0f);
}

TEST(BingoDisplay, RestoredCompleteLinePulsesAtOnceAndHistoryShowsNewestFirst) {
    SceneFixture f;
    // The state is filled in before the board's first frame, so the board takes up this card
    // instead of dealing one. No random numbers are queued for that reason.
    auto& s = f.launch.state<BingoState>();
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            s.cardNumbers[i][j] = i * 5 + j + 1;
    for (int j = 0; j < 5; ++j)
        s.hitCells[4][j] = 1;  // bottom row drawn, as saved
    // Oldest first, with now as both the count and the next free slot. Of these six the panel has
    // room for five: "Text 0" gets 25, "Text 4" gets 21, and 13 drops off.
    const int drawn[] = {13, 21, 22, 23, 24, 25};
    for (int n : drawn)
        s.history[s.now++] = n;
    auto& card = makeCard(f);
    auto& history = f.engine.createObject("PanelHistry");
    for (int k = 0; k < 5; ++k)
        f.engine.createObject("Text " + std::to_string(k), &history).addComponent<engine::Text>();
    card.addComponent<BingoBoard>().historyPanel = &history;
    f.frames(1);
    EXPECT_EQ(s.lineMarks[4][0], 1);
    // Cell 20 opens the complete bottom row and must be lit; cell 15 opens the row above, which is
    // not complete, and must stay clear.
    EXPECT_GT(cellImage(card, 20).color.a, 0.0f);
    EXPECT_EQ(cellImage(card, 15).color.a, 0.0f);
    f.frames(60);  // past the first rise from 0
    // The two extremes are sampled over 120 frames, about two seconds. Sampling from the start
    // would catch the initial climb from 0 and spoil the low of 0.2. The tolerance is there
    // because frames need not land exactly on the turning points.
    float low = 1, high = 0;
    for (int n = 0; n < 120; ++n) {
        f.frames(1);
        low = std::min(low, cellImage(card, 24).color.a);
        high = std::max(high, cellImage(card, 24).color.a);
    }
    EXPECT_NEAR(low, 0.2f, 0.03f);
    EXPECT_NEAR(high, 0.8f, 0.03f);
    EXPECT_EQ(history.findChild("Text 0")->getComponent<engine::Text>()->text, "25");
    EXPECT_EQ(history.findChild("Text 4")->getComponent<engine::Text>()->text, "21");
}

TEST(BingoDraw, RollsAtLeastASecondAndEndsOnANumberNotYetDrawn) {
    SceneFixture f;
    for (int n = 1; n <= 25; ++n)
        f.random.push(n);
    auto& card = makeCard(f);
    card.addComponent<BingoBoard>();
    auto& counter = f.engine.createObject("bingoct");
    counter.addComponent<engine::Text>();
    auto& ct = counter.addComponent<BingoDrawCounter>();
    ct.bingo = &card;
    // The first frame deals the card and enters the centre, 13, as draw number one. The counter
    // shows it, and the history count is 2 after the next draw.
    f.frames(1);
    EXPECT_EQ(counter.getComponent<engine::Text>()->text, "13");
    ct.set();
    EXPECT_FALSE(ct.isDispEnd());
    // 60 rolls fill the first second; then 13 (drawn already, the centre) is passed over.
    for (int n = 0; n < 60; ++n)
        f.random.push(40);
    // One number is used per frame: both 13s are refused and 7 is taken, so the draw ends on frame
    // 60 + 3 = 63. On this card 7 sits in cell 6, which is row 1, column 1.
    f.random.push({13, 13, 7});
    const int frames = framesUntil(f, [&] { return ct.isDispEnd(); });
    EXPECT_EQ(frames, 63);
    auto& s = f.launch.state<BingoState>();
    EXPECT_EQ(s.now, 2);
    EXPECT_EQ(s.history[1], 7);
    EXPECT_EQ(s.hitCells[1][1], 2);
    f.frames(1);
    EXPECT_EQ(counter.getComponent<engine::Text>()->text, "07");
}

TEST(Disp1000, DropsBouncesHoldsAndReturnsIn127Steps) {
    SceneFixture f;
    auto& o = f.engine.createObject("Image1000");
    auto& d = o.addComponent<ThousandDrop>();
    o.transform().localPosition = d.initialPosition;
    f.frames(1);
    d.set();
    float lowest = 1000;
    // The condition runs once per frame, so it doubles as the place to record the lowest height.
    // 127 steps of two frames each make 254 frames, and the bounds allow two either way.
    const int frames = framesUntil(f, [&] {
        lowest = std::min(lowest, o.transform().localPosition.y);
        return !d.isDisplaying();
    });
    EXPECT_GE(frames, 252);
    EXPECT_LE(frames, 256);
    EXPECT_LE(lowest, 0);  // the bounce swings about y 0
    EXPECT_EQ(o.transform().localPosition, d.initialPosition);
    // A second drop, cut short: hide must end the display and put the picture back at once, with
    // no further frame.
    d.set();
    f.frames(10);
    d.hide();
    EXPECT_FALSE(d.isDisplaying());
    EXPECT_EQ(o.transform().localPosition, d.initialPosition);
}

TEST(BingoPanel, SlidesDownToRestAndUpUntilDeactivated) {
    SceneFixture f;
    auto& o = f.engine.createObject("bingoparent");
    auto& panel = o.addComponent<BingoPanelSlide>();
    panel.set();
    EXPECT_EQ(o.transform().position().y, 1500);
    f.frames(40);
    EXPECT_EQ(o.transform().position().y, 0);
    EXPECT_TRUE(panel.isDisplaying());
    // The panel climbs 40 a frame and must go beyond 1000. After 25 frames it is at exactly 1000,
    // which is not enough, so frame 26 switches it off. It is deactivated, not destroyed, so the
    // reference stays usable.
    panel.fadeOut();
    const int frames = framesUntil(
        f, [&] { return !o.activeSelf(); }, 100);
    EXPECT_EQ(frames, 26);  // 26 x 40 = 1040 > 1000
    EXPECT_FALSE(panel.isDisplaying());
}

// Holds one live piece and one waiting decorative butterfly, both copied from templates. The tests
// tell objects apart by name: a fresh copy ends in "(Clone)" and is renamed when its role changes.
struct PieceScene : SceneFixture {
    engine::GameObject* piece = nullptr;
    engine::GameObject* deco = nullptr;
    PieceScene() {
        auto& butterflyTemplate = engine.createObject("mb01");
        butterflyTemplate.setTag("but");
        butterflyTemplate.addComponent<engine::SpriteRenderer>();
        butterflyTemplate.addComponent<ButterflyPiece>();
        butterflyTemplate.setActive(false);
        auto& bonusButterflyTemplate = engine.createObject("mb02");
        bonusButterflyTemplate.setTag("kazari");
        bonusButterflyTemplate.addComponent<engine::SpriteRenderer>();
        bonusButterflyTemplate.addComponent<DecorativeButterfly>();
        // The template carries the same tag as its copy; being inactive keeps it out of the tag
        // search, which the release test expects to find just one butterfly at first.
        bonusButterflyTemplate.setActive(false);
        piece = &engine.instantiate(butterflyTemplate, {207, 152, -200});
        deco = &engine.instantiate(bonusButterflyTemplate, {0, 250, -200});
    }
};

TEST(ButterflyPiece, MissedPieceHoldsTheRoundUntilDestroyed) {
    PieceScene f;
    f.random.pushReal(0.002f);
    // The arguments are caught or not, the kind, and the reel counted from 0.
    f.piece->getComponent<ButterflyPiece>()->set(0, 3, 5);
    // The handle turns null when the object is destroyed, so it can be asked afterwards, when the
    // plain pointer can no longer be used.
    auto handle = f.piece->handle();
    // Both fades cover the same 0.6 of opacity: 150 x 0.004 and 300 x 0.002. Half a second more is
    // 30 frames, so about 480 are expected.
    int frames = framesUntil(
        f, [&] { return f.engine.find("mb01(Clone)") == nullptr; }, 2000);
    // Fade in at 0.004 (150 frames), out at 0.002 (300), then 0.5 s before it is gone.
    EXPECT_GE(frames, 450 + 29);
    EXPECT_LE(frames, 450 + 33);
    EXPECT_EQ(handle.get(), nullptr);
    EXPECT_EQ(f.launch.state<record::GameScreenState>().ctFreeGame, 0);
}

TEST(ButterflyPiece, CaughtKindSevenAddsNineSpinsFillsBothCollectionsAndReleasesTheRound) {
    PieceScene f;
    auto& record = f.launch.state<record::GameScreenState>();
    record.ctFreeGame = 2;
    f.random.pushReal(0.002f);
    auto* piece = f.piece->getComponent<ButterflyPiece>();
    piece->set(1, 7, 5);
    // Here the name vanishes because the piece is renamed, not destroyed. The round is free to go
    // on while the piece is still flying.
    const int frames = framesUntil(f, [&] { return f.engine.find("mb01(Clone)") == nullptr; });
    EXPECT_GE(frames, 199);
    EXPECT_LE(frames, 201);
    EXPECT_EQ(f.piece->name(), "mb01(NotClone)");
    // The 2 spins left plus 9 for kind 7. Below, the grid is indexed by reel and stores the kind,
    // while the marks are indexed by kind less one, so kind 7 sets mark 6.
    EXPECT_EQ(record.ctFreeGame, 11);
    EXPECT_EQ(record.mydatas7bingoPos[5], 7);
    EXPECT_EQ(record.completeMarks[6], 1);
    EXPECT_EQ(f.launch.state<reels::ReelManager3DState>().panelSymbols[5][1],
              reels::ReelConsts::Z_BUTTERFLY7);
    // The waiting decorative butterfly took the kind and rises at full opacity.
    auto* deco = f.deco->getComponent<DecorativeButterfly>();
    EXPECT_EQ(deco->flightState(), 2);
    EXPECT_EQ(deco->kind, 7);
    EXPECT_EQ(f.deco->getComponent<engine::SpriteRenderer>()->color.a, 1.0f);
    // The collected piece flies up and is destroyed above y 700.
    auto handle = f.piece->handle();
    // The frame count is dropped, so the check on the handle after it is what detects a piece that
    // never left.
    framesUntil(
        f, [&] { return handle.get() == nullptr; }, 3000);
    EXPECT_EQ(handle.get(), nullptr);
}

TEST(ButterflyPiece, KindOutsideOneToNineDestroysThePiece) {
    PieceScene f;
    f.random.pushReal(0.0f);
    // Kinds 0 and 10 are the nearest values outside the range on either side. Destruction is only
    // pending at this point, so both objects can still be read.
    f.piece->getComponent<ButterflyPiece>()->set(1, 0, 2);
    EXPECT_TRUE(f.piece->destroyPending());
    f.deco->getComponent<DecorativeButterfly>()->set(2, 10, 0);
    EXPECT_TRUE(f.deco->destroyPending());
}

TEST(ButterflyRelease, SendsWaitingButterfliesUpOnlyInRunningFeatures) {
    PieceScene f;
    const engine::GameObject* templ = nullptr;
    // The template is found among the root objects by its exact name, which the copy "mb02(Clone)"
    // does not match.
    for (auto* root : f.engine.roots())
        if (root->name() == "mb02")
            templ = root;
    ASSERT_NE(templ, nullptr);
    // In state 35 the call must change nothing: no new butterflies, and the waiting one keeps its
    // name.
    ButterflyRelease::flyButterflies(f.engine, 35, *templ, {});
    EXPECT_EQ(f.engine.findAllWithTag("kazari").size(), 1u);
    EXPECT_EQ(f.deco->name(), "mb02(Clone)");
    // The leading 2 is how many butterflies join the waiting one, giving three in all; the waiting
    // one takes kind 4.
    f.random.push({2, 100, 300, 4, 6, 8});
    ButterflyRelease::flyButterflies(f.engine, 38, *templ, {});
    EXPECT_EQ(f.engine.findAllWithTag("kazari").size(), 3u);
    for (auto* o : f.engine.findAllWithTag("kazari")) {
        EXPECT_EQ(o->name(), "mb02(inBonus)");
        EXPECT_EQ(o->getComponent<DecorativeButterfly>()->flightState(), 2);
        // Butterflies released this way rise at half opacity, unlike the one sent up by a caught
        // piece, which is fully opaque.
        EXPECT_EQ(o->getComponent<engine::SpriteRenderer>()->color.a, 0.5f);
    }
    EXPECT_EQ(f.deco->getComponent<DecorativeButterfly>()->kind, 4);
}

TEST(CollectionPanels, SevenBingoCellsShowTheirButterflyAndLamps) {
    SceneFixture f;
    auto& panel = f.engine.createObject("Panel7bingo");
    for (int k = 0; k < 9; ++k) {
        auto& cell = f.engine.createObject("Panel7b" + std::to_string(k), &panel);
        auto& image = f.engine.createObject("Image", &cell);
        image.addComponent<engine::Image>();
        image.addComponent<presentation::Lamp>();
    }
    f.frames(1);
    auto& record = f.launch.state<record::GameScreenState>();
    record.mydatas7bingoPos[4] = 3;
    CollectionPanels panels;
    panels.sevenBingoPanel = &panel;
    // The beat of 5 darkens no cell here, as the running dark spot needs a full grid. The filled
    // cell's lamp is therefore on (1) and an empty cell's off (2).
    panels.refreshSevenBingoPanel(f.launch, 5);
    auto lampOf = [&](int k) {
        return panel.findChild("Panel7b" + std::to_string(k))
            ->findChild("Image")
            ->getComponent<presentation::Lamp>();
    };
    EXPECT_EQ(lampOf(4)->st, 1);
    EXPECT_EQ(lampOf(0)->st, 2);
}

// Every picture path gives a small picture named by the path's last part.
class NamedPictures : public services::Resources {
  public:
    services::SpritePtr sprite(std::string_view path) override {
        auto sprite = std::make_shared<services::Sprite>();
        // Keeps what follows the last slash, so "reel/b05" gives "b05". Without a slash, rfind
        // returns npos, npos + 1 wraps to 0 and the whole path is kept.
        sprite->name = std::string(path.substr(path.rfind('/') + 1));
        sprite->width = sprite->height = 40;
        return sprite;
    }
    std::vector<services::SpritePtr> sheet(std::string_view) override { return {}; }
    services::AudioClipPtr clip(std::string_view) override { return nullptr; }
    std::string root() const override { return {}; }
};

TEST(CollectionPanels, TheSevenBingoGridIsAPictureOfTheBlock) {
    SceneFixture f;
    NamedPictures pictures;
    f.launch.services().resources = &pictures;
    auto built = BingoPrefabs::buildCollections(f.engine, {}, {0, -300, 0}, {0, 300, 0}, 0, 1);
    f.frames(1);
    // Kinds 3, 5 and 9 caught on reels 0 (middle left), 3 (top left) and 8 (bottom right).
    auto& record = f.launch.state<record::GameScreenState>();
    record.mydatas7bingoPos[0] = 3;
    record.mydatas7bingoPos[3] = 5;
    record.mydatas7bingoPos[8] = 9;
    built.refreshers.refreshSevenBingoPanel(f.launch, 0);
    auto cell = [&](int k) {
        return built.sevenBingoPanel->findChild("Panel7b" + std::to_string(k));
    };
    // Reduces an offset to a direction. Anything within half a unit counts as 0, so rounding in
    // the positions cannot turn a centred cell into a left or right one.
    auto sign = [](float v) { return v > 0.5f ? 1 : v < -0.5f ? -1 : 0; };
    // Reel 1 is the middle of the block. Reel numbers do not run row by row, so each cell is
    // compared with its own reel by direction from the centre; the two grids may differ in scale.
    const engine::Vec3 middle = reels::ReelPrefabs::reelCentre(1);
    for (int k = 0; k < 9; ++k) {
        SCOPED_TRACE(k);
        const engine::Vec3 reel = reels::ReelPrefabs::reelCentre(k);
        const engine::Vec3 at = cell(k)->transform().localPosition;
        EXPECT_EQ(sign(at.x), sign(reel.x - middle.x));
        EXPECT_EQ(sign(at.y), sign(reel.y - middle.y));
    }
    // The top-left cell shows kind 5, the middle-left kind 3, the bottom-right kind 9.
    auto shown = [&](int k) {
        auto* image = cell(k)->findChild("Image")->getComponent<engine::Image>();
        // An image without a sprite gives an empty name, so the comparison fails instead of the
        // test crashing.
        return image->sprite ? image->sprite->name : std::string();
    };
    EXPECT_EQ(shown(3), "b05");
    EXPECT_EQ(shown(0), "b03");
    EXPECT_EQ(shown(8), "b09");
    // These compare cells with each other, not with the reels. The loop above would still pass if
    // reels and cells were rearranged together; these would catch it.
    EXPECT_GT(cell(3)->transform().localPosition.y, cell(0)->transform().localPosition.y);
    EXPECT_LT(cell(3)->transform().localPosition.x, cell(4)->transform().localPosition.x);
    EXPECT_LT(cell(8)->transform().localPosition.y, cell(2)->transform().localPosition.y);
}

}  // namespace
}  // namespace nf::bingo
