// Every figure of the statistics screen fits its panel with every counter at the 32-bit maximum:
// each line of each shown text, measured in the game's own display face as the renderer draws
// it, is no wider than the text's box.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "../shell/shell_fixture.h"
#include "kit/scene_kit.h"
#include "platform/engine/draw_list.h"
#include "platform/engine/game_object.h"
#include "platform/engine/text.h"
#include "platform/sdl/sdl_ptr.h"
#include "platform/sdl/sdl_resources.h"
#include "platform/sdl/software_renderer.h"
#include "platform/sdl/text_cache.h"
#include "record/game_screen_state.h"
#include "shell/shell_scenes.h"
#include "statistics/statistics_scene.h"
#include "statistics/statistics_screen.h"

namespace nf::statistics {
namespace {

using shell::testing::ShellTest;

// Registered as "GameScreen" but never entered by this test, so a camera is all it needs.
void buildPlayStandIn(engine::Engine& engine) {
    kit::SceneKit::createCamera(engine);
}

// Sets each element to 2147483647, so it needs a container whose elements are plain numbers; a
// table of rows has to be passed one row at a time, as the loops below do.
template <class Array>
void fillMax(Array& values) {
    for (auto& v : values)
        v = std::numeric_limits<std::int32_t>::max();
}

class FiguresFit : public ShellTest {};

TEST_F(FiguresFit, EveryFigureAtTheThirtyTwoBitMaximumFitsItsPanel) {
    const char* root = std::getenv("NINEFOLD_RESOURCES");
    ASSERT_NE(root, nullptr) << "NINEFOLD_RESOURCES must point at the built resources";
    engine.registerScene({std::string(StatisticsScreen::kSceneName), &StatisticsScene::build,
                          StatisticsScreen::handlerNames()});
    engine.registerScene({"GameScreen", &buildPlayStandIn, {}});
    resources.sheets["Sprites/base"] = {shell::testing::TestResources::makeSprite("backbase1")};
    auto& s = launch.state<record::GameScreenState>();
    // One pointer list works here because these six records have the same type; datasDouble has a
    // length of its own and is filled separately.
    for (auto* a : {&s.datasNormal, &s.datasScatterGame, &s.datasFreeGame2, &s.datasWildGame,
                    &s.datasFreeGame, &s.datasBonusGame})
        fillMax(*a);
    fillMax(s.datasDouble);
    for (auto& row : s.datasLineYaku)
        fillMax(row);
    for (auto& row : s.datasAllYaku)
        fillMax(row);
    for (auto& row : s.datasExtraYaku)
        fillMax(row);
    sdl::SdlResources pictures(root, &log);
    // The scene has to find the built pictures while it is being set up, so the fixture's
    // resources are swapped before loadScene.
    launch.services().resources = &pictures;
    engine.loadScene(StatisticsScreen::kSceneName);
    frames(1);
    ASSERT_EQ(engine.activeSceneName(), StatisticsScreen::kSceneName);

    // Nothing is drawn on this 16 by 16 surface; it only gives the text cache a renderer to work
    // with. It is declared before the renderer so that it is destroyed after it.
    sdl::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32));
    sdl::RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    ASSERT_NE(renderer, nullptr);
    sdl::TextCache texts(renderer.get(), std::string(root) + "/Fonts", &log);
    ASSERT_TRUE(texts.hasFonts());
    std::vector<engine::Text*> shown;
    // A lambda cannot name itself, so it receives itself as self to recurse. Returning at an
    // inactive object leaves out its whole subtree: hidden texts are not held to the limit.
    auto collect = [&](auto& self, engine::GameObject& o) -> void {
        if (!o.activeSelf())
            return;
        if (auto* t = o.getComponent<engine::Text>(); t && !t->text.empty())
            shown.push_back(t);
        for (const auto& child : o.children())
            self(self, *child);
    };
    engine::GameObject* strip = engine.findComponent<StatisticsScreen>()->g;
    ASSERT_NE(strip, nullptr);
    collect(collect, *strip);
    int measured = 0;
    for (engine::Text* t : shown) {
        // The box limits each line, not the text as a whole, so a three-line text gives up to
        // three measurements.
        std::istringstream lines(t->text);
        for (std::string line; std::getline(lines, line);) {
            const auto drawn = texts.get(line, t->font, int(std::lround(t->size)), t->bold,
                                         sdl::TextCache::LineAlign::Left);
            // A line with no picture has no width to compare and is left out of the count.
            if (!drawn)
                continue;
            ++measured;
            EXPECT_LE(float(drawn->width), t->width)
                << t->gameObject().name() << ": \"" << line << "\" at " << t->size << " is "
                << drawn->width << " wide";
        }
    }
    // Guards against an empty pass: if few texts were collected or nothing could be drawn, the
    // loop above would report no failure.
    EXPECT_GT(measured, 100);

    // The pages as they look, for a person to see (<build>/e2e-artifacts/statistics).
    const std::filesystem::path shots = std::filesystem::path(NINEFOLD_ARTIFACTS) / "statistics";
    std::filesystem::create_directories(shots);
    sdl::SoftwareRenderer picture(root, &log);
    ASSERT_TRUE(picture.valid());
    for (int page = 0; page < StatisticsScreen::kPages; ++page) {
        // Placing the strip directly, with no frame run before the draw list is built, shows each
        // page in place without waiting for the scroll.
        strip->transform().localPosition.x = StatisticsScreen::pageX(page);
        engine::DrawList list;
        engine.buildDrawList(list);
        EXPECT_TRUE(picture.renderToPng(
            list, 640, 1136, (shots / ("max-page" + std::to_string(page) + ".png")).string()));
    }
}

}  // namespace
}  // namespace nf::statistics
