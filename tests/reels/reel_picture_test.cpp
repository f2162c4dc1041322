// The block as the player sees it, with the built pictures: every reel window shows exactly the
// symbol the rules score for that reel, at rest and at every step in between, across the wrap of
// the tape; the upper windows show their digits; and a screenshot of a block with wins lit (into
// NINEFOLD_SHOT_DIR, or a temp folder) for a person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "kit/sprite_loader.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/sdl/sdl_resources.h"
#include "platform/sdl/software_renderer.h"
#include "platform/services/capture_log.h"
#include "platform/services/mt_random.h"
#include "record/game_screen_state.h"
#include "reels/reel_prefabs.h"
#include "reels/tape_window_image.h"
#include "reels/win_line_overlay.h"
#include "upper_reels/up_reel_move.h"
#include "upper_reels/up_reel_prefabs.h"
#include "upper_reels/up_reel_record.h"

namespace nf::reels {
namespace {

namespace fs = std::filesystem;
using C = ReelConsts;
using S = ReelManager3DState;

struct PictureScene : ::testing::Test {
    services::CaptureLog log;
    services::MtRandom random{3};
    std::unique_ptr<sdl::SdlResources> resources;
    std::unique_ptr<engine::Launch> launch;
    std::unique_ptr<engine::Engine> engine;
    ReelBlock block;
    upper_reels::UpperReels upper;

    void SetUp() override {
        const char* root = std::getenv("NINEFOLD_RESOURCES");
        ASSERT_NE(root, nullptr) << "NINEFOLD_RESOURCES must point at the built resources";
        resources = std::make_unique<sdl::SdlResources>(root, &log);
        services::Services s;
        s.log = &log;
        s.random = &random;
        s.resources = resources.get();
        launch = std::make_unique<engine::Launch>(s);
        engine = std::make_unique<engine::Engine>(*launch);
        engine->createObject("Main Camera").addComponent<engine::Camera>().background = {
            0.07f, 0.05f, 0.2f, 1};
        block = ReelPrefabs::buildReelBlock(*engine, nullptr, 3);
        upper = upper_reels::UpReelPrefabs::buildUpperReels(*engine, nullptr, {0, 360, 0}, 3);
        engine->frame(1.0f / 60);
    }

    // The one quad a tape draws this frame.
    static engine::DrawQuad tapeQuad(engine::GameObject& tape) {
        std::vector<engine::DrawCommand> out;
        tape.getComponent<TapeWindowImage>()->emit(out);
        EXPECT_EQ(out.size(), 1u);
        return out.empty() ? engine::DrawQuad{} : std::get<engine::DrawQuad>(out[0].item);
    }
    // The row of the whole tape picture (counted up from its bottom, `rowHeight` pixels a row)
    // drawn at world height y, read from the quad's cut of the sheet.
    static int rowAt(const engine::DrawQuad& q, const services::Sprite& whole, float y,
                     int rowHeight) {
        const float top = q.corners[3].y, bottom = q.corners[0].y;
        const float fromTop = (top - y) / (top - bottom) * float(q.sprite->height);
        const float pixel = float(q.sprite->y - whole.y) + fromTop;  // down from the tape's top
        return int(std::floor((float(whole.height) - pixel) / float(rowHeight)));
    }
};

TEST_F(PictureScene, EveryWindowShowsTheScoredSymbolAtEveryStep) {
    auto& s = launch->state<S>();
    auto& m = *block.manager;
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE("reel kind " + std::to_string(kind));
        m.setReelKind(kind);
        const services::SpritePtr whole =
            kit::SpriteLoader::load(*launch, "reel", ReelMove3D::tapeName(kind));
        ASSERT_TRUE(whole);
        for (int step = 0; step < ReelRules::RE; ++step) {
            for (int i = 0; i < 9; ++i) {
                const int reelStep = (step + 700 * i) % ReelRules::RE;
                s.reelTable[i][S::Slot::Step] = reelStep;
                s.reelTable[i][S::Slot::Pos] = reelStep / ReelRules::ZH;
            }
            engine->frame(1.0f / 60);
            for (int i = 0; i < 9; ++i) {
                const int reelStep = s.reelTable[i][S::Slot::Step];
                const engine::DrawQuad q = tapeQuad(*block.tapes[i]);
                ASSERT_TRUE(q.sprite) << "reel " << i << " step " << reelStep;
                const float centre = ReelPrefabs::reelCentre(i).y;
                // The window is always full: the tape covers it without a gap at any step.
                ASSERT_NEAR(q.corners[3].y, centre + 70, 0.01f) << "reel " << i << " " << reelStep;
                ASSERT_NEAR(q.corners[0].y, centre - 70, 0.01f) << "reel " << i << " " << reelStep;
                // The row at the window's centre is the nearest position, wrapped at 32.
                const int shown = (rowAt(q, *whole, centre, 100) - 3 + 32) % 32;
                const int nearest = ((reelStep + 50) / 100) % 32;
                ASSERT_EQ(shown, nearest) << "reel " << i << " step " << reelStep;
                if (reelStep % 100 != 0)
                    continue;
                // At rest: the symbol in the window and its neighbours are what the rules read.
                const auto& strip = C::stripSet(kind)[i];
                ASSERT_EQ(strip[31 - shown], m.getStopPic3(i)) << "reel " << i;
                const int above = (rowAt(q, *whole, centre + 60, 100) - 3 + 32) % 32;
                const int below = (rowAt(q, *whole, centre - 60, 100) - 3 + 32) % 32;
                ASSERT_EQ(strip[31 - above], m.rules().getStopPic4(i)) << "reel " << i;
                ASSERT_EQ(strip[31 - below], m.rules().getStopPic2(i)) << "reel " << i;
            }
        }
    }
}

TEST_F(PictureScene, UpperWindowsShowTheirDigitAtTheTapesFixedPlace) {
    const services::SpritePtr whole = kit::SpriteLoader::load(*launch, "reel", "uptape00");
    ASSERT_TRUE(whole);
    for (int i = 0; i < 3; ++i) {
        auto& tape = *upper.tapes[i];
        EXPECT_EQ(tape.transform().localPosition.y, upper_reels::UpReelMove::kTapeOriginY);
        const engine::DrawQuad q = tapeQuad(tape);
        ASSERT_TRUE(q.sprite);
        const float centre = 360;
        EXPECT_NEAR(q.corners[3].y - q.corners[0].y, 120, 0.01f);
        // Two padding rows below position 0; the tape stands at step 0.
        EXPECT_EQ(rowAt(q, *whole, centre, 120) - 2, 0);
        EXPECT_EQ(upper_reels::UpReelRecord::digitAt(i, 0), 0);
    }
    EXPECT_TRUE(upper.manager->chkReelAllStop());
}

fs::path shotDir() {
    const char* env = std::getenv("NINEFOLD_SHOT_DIR");
    fs::path dir = env ? fs::path(env) : fs::temp_directory_path() / "ninefold-shots";
    fs::create_directories(dir);
    return dir;
}

// Puts symbol z in reel i's window (first place on its strip).
void showSymbol(S& s, int i, int z) {
    const auto& strip = C::stripSet(0)[i];
    for (int c = 0; c < C::kStripLength; ++c) {
        if (strip[c] == z) {
            s.reelTable[i][S::Slot::Pos] = 31 - c;
            s.reelTable[i][S::Slot::Step] = (31 - c) * 100;
            return;
        }
    }
    FAIL() << "reel " << i << " has no " << z;
}

TEST_F(PictureScene, BlockWithWinsLit) {
    sdl::SoftwareRenderer renderer(resources->root(), &log);
    ASSERT_TRUE(renderer.valid());
    engine->setRenderBackend(&renderer);
    auto& back = engine->createObject("backpanel");
    auto& image = back.addComponent<engine::Image>();
    image.sprite = resources->sprite("Sprites/cabinet/backpanel");
    image.width = 640;
    image.height = 1136;
    auto& s = launch->state<S>();
    // Cherries across the middle row and down the centre column; plums elsewhere on the top
    // row, a garden and a butterfly on two panels.
    for (int i : {0, 1, 2, 4, 7})
        showSymbol(s, i, C::Z_CHERRY);
    for (int i : {3, 5, 6, 8})
        showSymbol(s, i, C::Z_PLUM);
    s.panelSymbols[6][1] = C::Z_B;
    launch->state<record::GameScreenState>().bet = 8;
    auto& m = *block.manager;
    m.setPanel(8, C::Z_BUTTERFLY5, 0);
    EXPECT_GT(m.scoreBlock().total, 0);
    m.setPanel(6, C::Z_GARDEN, 0);
    for (int f = 0; f < 30; ++f)
        engine->frame(1.0f / 60);
    const auto* ov = block.lineObject->getComponent<WinLineOverlay>();
    EXPECT_EQ(ov->lineIndex, 2);  // the middle row and the centre column
    const fs::path path = shotDir() / "reel_block_wins.png";
    ASSERT_TRUE(renderer.savePng(path.string()));
    // The line on show glows red through the reel centres it joins.
    SDL_Surface* shot = renderer.surface();
    ASSERT_NE(shot, nullptr);
    const engine::Vec3 a = ReelPrefabs::reelCentre(C::kLineCells[ov->pt][0]);
    const engine::Vec3 b = ReelPrefabs::reelCentre(C::kLineCells[ov->pt][1]);
    const int px = 320 + int((a.x + b.x) / 2), py = 568 - int((a.y + b.y) / 2);
    Uint8 r = 0, g = 0, bl = 0;
    SDL_GetRGB(static_cast<Uint32*>(shot->pixels)[py * (shot->pitch / 4) + px], shot->format, &r,
               &g, &bl);
    EXPECT_GT(int(r), int(g) + 60) << "line " << ov->pt << " at " << px << "," << py;
}

}  // namespace
}  // namespace nf::reels
