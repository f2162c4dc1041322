// Test scenes that show the bingo panel, the collection panels and the feature presentations in
// motion and write screenshots of them (into NINEFOLD_SHOT_DIR, or a temp folder), for a person
// to look at. The checks only make sure that a picture was drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "bingo/bingo_prefabs.h"
#include "bingo/butterfly_piece.h"
#include "bingo/butterfly_release.h"
#include "platform/engine/camera.h"
#include "platform/engine/image.h"
#include "platform/sdl/sdl_resources.h"
#include "platform/sdl/software_renderer.h"
#include "presentation/lamp.h"
#include "presentation/lower_panels.h"
#include "presentation/presentation_prefabs.h"
#include "presentation/scene_fixture.h"
#include "record/game_screen_state.h"

namespace nf::bingo {
namespace {

namespace fs = std::filesystem;
using presentation::PresentationPrefabs;

fs::path shotDir() {
    const char* env = std::getenv("NINEFOLD_SHOT_DIR");
    fs::path dir = env ? fs::path(env) : fs::temp_directory_path() / "ninefold-shots";
    fs::create_directories(dir);
    return dir;
}

struct Showcase : testing::SceneFixture {
    std::unique_ptr<sdl::SdlResources> resources;
    std::unique_ptr<sdl::SoftwareRenderer> renderer;

    void setUpScene() {
        const char* root = std::getenv("NINEFOLD_RESOURCES");
        ASSERT_NE(root, nullptr) << "NINEFOLD_RESOURCES must point at the built resources";
        resources = std::make_unique<sdl::SdlResources>(root, &log);
        launch.services().resources = resources.get();
        renderer = std::make_unique<sdl::SoftwareRenderer>(root, &log);
        ASSERT_TRUE(renderer->valid());
        engine.setRenderBackend(renderer.get());
        auto& camera = engine.createObject("Main Camera");
        camera.addComponent<engine::Camera>().background = {0.07f, 0.05f, 0.2f, 1};
        auto& back = engine.createObject("backpanel");
        auto& image = back.addComponent<engine::Image>();
        image.sprite = resources->sprite("Sprites/cabinet/backpanel");
        image.width = 640;
        image.height = 1136;
        image.sortingOrder = -100;
    }
    // Saves the frame just drawn; true when the picture holds more than the background.
    bool shoot(const std::string& name) {
        const fs::path path = shotDir() / name;
        if (!renderer->savePng(path.string()))
            return false;
        SDL_Surface* s = renderer->surface();
        return s && fs::file_size(path) > 10000;
    }
};

// The contrast of two sRGB colours as the web's accessibility guidelines reckon it.
double contrast(const Uint8* a, const Uint8* b) {
    auto luminance = [](const Uint8* p) {
        double l = 0;
        const double weight[3] = {0.2126, 0.7152, 0.0722};
        for (int c = 0; c < 3; ++c) {
            const double v = p[c] / 255.0;
            l += weight[c] * (v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
        }
        return l;
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// In the frame just drawn, a card cell's number against the cell's own colour: the fill is read
// just inside the cell's corner, the number is its pixel most like pure `channel` (1 green, 0
// red).
double numberContrast(Showcase& f, const std::string& cell, int channel) {
    engine::GameObject* o = f.engine.find(cell);
    EXPECT_NE(o, nullptr) << cell;
    if (!o)
        return 0;
    const engine::Affine m = o->transform().worldMatrix();
    const engine::Vec2 at = f.engine.worldToScreen({m.tx, m.ty, 0});
    SDL_Surface* s = f.renderer->surface();
    auto pixel = [&](int x, int y) {
        return static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    };
    const Uint8* fill = pixel(int(at.x) - 30, int(at.y) - 30);
    const Uint8* best = fill;
    int bestScore = -256;
    for (int y = int(at.y) - 20; y < int(at.y) + 20; ++y)
        for (int x = int(at.x) - 30; x < int(at.x) + 30; ++x) {
            const Uint8* p = pixel(x, y);
            const int score = p[channel] - std::max(p[channel == 1 ? 0 : 1], p[2]);
            if (score > bestScore) {
                bestScore = score;
                best = p;
            }
        }
    return contrast(best, fill);
}

TEST(Showcase, BingoPanelWithTheDrawAndTheThousand) {
    Showcase f;
    f.setUpScene();
    if (HasFatalFailure())
        return;
    // A card of 1..25 with its middle row complete but for one number.
    for (int n = 1; n <= 25; ++n)
        f.random.push(n);
    auto panel = BingoPrefabs::buildBingoPanel(f.engine, nullptr, 10, 20);
    f.frames(1);
    panel.parent->setActive(true);
    panel.panel->set();
    f.frames(2);
    panel.card->addNumber(11);
    panel.card->addNumber(12);
    panel.card->addNumber(14);
    panel.counter->set();
    // A second of rolling (one number a frame), then 15 completes the middle row.
    for (int n = 0; n < 60; ++n)
        f.random.push(30 + n % 40);
    f.random.push(15);
    f.frames(40);
    EXPECT_TRUE(f.shoot("bingo_draw.png"));
    // Numbers still to come are green, drawn ones red: both stand out from their cells.
    EXPECT_GE(numberContrast(f, "Panel 0", 1), 3.0);
    EXPECT_GE(numberContrast(f, "Panel 24", 1), 3.0);
    EXPECT_GE(numberContrast(f, "Panel 10", 0), 3.0);
    EXPECT_GE(numberContrast(f, "Panel 13", 0), 3.0);
    f.frames(50);  // the "1000" is dropping onto the card
    EXPECT_TRUE(panel.drop->isDisplaying());
    EXPECT_EQ(panel.card->countBingoLines(), 3);
    EXPECT_TRUE(f.shoot("bingo_line.png"));
}

TEST(Showcase, CollectionsSelectorsRouletteBannersAndButterflies) {
    Showcase f;
    f.setUpScene();
    if (HasFatalFailure())
        return;
    auto& record = f.launch.state<record::GameScreenState>();
    record.mydatas7bingoPos = {4, 4, 2, 4, 0, 4, 7, 4, 4};
    record.completeMarks = {1, 1, 0, 1, 1, 0, 1, 0, 1};
    record.numberMission = 6;
    auto panels =
        BingoPrefabs::buildCollections(f.engine, {-268, 340, 0}, {-36, 340, 0}, {0, 273, 0}, 5, 6);
    auto& selector3579 = PresentationPrefabs::buildG3579(f.engine, {0, 0, 0}, 5);
    auto& selector5720 = PresentationPrefabs::buildG5720(f.engine, {0, -110, 0}, 5);
    auto& odds = PresentationPrefabs::buildOddsselect(f.engine, {0, -220, 0}, 5);
    auto& wheel = PresentationPrefabs::buildRoulet(f.engine, 5);
    wheel.gameObject().transform().localScale = {0.5f, 0.5f, 1};
    wheel.gameObject().transform().localPosition = {170, 100, 0};
    auto& bar = PresentationPrefabs::buildInfo(f.engine, 20);
    auto& notice = PresentationPrefabs::buildInfo2(f.engine, {0, -230, 0}, 20);
    auto& banner = PresentationPrefabs::buildDispwin(f.engine, {0, -380, 0}, 20);
    auto& star = PresentationPrefabs::buildStar(f.engine, nullptr, 0, 30);
    auto templates = BingoPrefabs::buildButterflyTemplates(f.engine, 40);
    auto& coinTemplate = PresentationPrefabs::buildCoinTemplate(f.engine, 45);
    f.frames(1);
    selector3579.set();
    selector5720.set();
    odds.set();
    wheel.set();
    bar.set("SELECT YOUR REEL");
    notice.set("LIMIT");
    banner.set("WIN");
    banner.move();
    star.set();
    auto& piece = f.engine.instantiate(*templates.butterflyTemplate, {207, -150, -200});
    f.random.pushReal(0.002f);
    piece.getComponent<ButterflyPiece>()->set(1, 7, 8);
    for (int n = 0; n < 4; ++n)
        f.engine.instantiate(coinTemplate, {0, -400, -200});
    for (int tick = 0; tick < 60; ++tick) {
        f.frames(2);
        panels.refreshers.refreshSuperPanel(f.launch, tick);
        panels.refreshers.refreshSevenBingoPanel(f.launch, tick);
        panels.refreshers.refreshCompletePanel(f.launch, tick);
    }
    record.state = 38;  // the wild game, for the butterflies
    ButterflyRelease::flyButterflies(f.engine, record.state, *templates.bonusButterflyTemplate, {});
    for (int tick = 60; tick < 150; ++tick) {
        f.frames(2);
        panels.refreshers.refreshSevenBingoPanel(f.launch, tick);
        panels.refreshers.refreshCompletePanel(f.launch, tick);
        panels.refreshers.refreshSuperPanel(f.launch, tick);
    }
    EXPECT_EQ(piece.name(), "mb01(NotClone)");
    EXPECT_TRUE(f.shoot("presentations.png"));
}

TEST(Showcase, StoppedRouletteShowsItsSectorUnderThePointer) {
    Showcase f;
    f.setUpScene();
    if (HasFatalFailure())
        return;
    auto& wheel = PresentationPrefabs::buildRoulet(f.engine, 5);
    int pay = -1;
    wheel.onCount = [&pay](int count) { pay = count; };
    f.frames(1);
    f.random.push(120);
    wheel.set();
    int frames = 0;
    while (wheel.wheel().st != presentation::RouletteWheel::kStopped && frames < 3000) {
        f.frames(1);
        ++frames;
    }
    f.frames(1);
    EXPECT_EQ(pay, wheel.wheel().shownNumber);
    // The shot shows the wheel as it stands stopped, for a look at the sector it reports.
    EXPECT_TRUE(f.shoot("roulette_stop_" + std::to_string(pay) + "_at_" +
                        std::to_string(static_cast<int>(wheel.wheel().step())) + ".png"));
}

}  // namespace
}  // namespace nf::bingo
