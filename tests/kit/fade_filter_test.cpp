// The fade filter, the object loader and the screen adjust on the real engine.
#include "kit/fade_filter.h"
#include "kit/app_sound.h"
#include "kit/keep_alive.h"
#include "kit/object_loader.h"
#include "kit/scene_kit.h"
#include "kit/screen_adjust.h"
#include "kit/sound_manager.h"
#include "platform/engine/camera.h"
#include "platform/engine/image.h"
#include "shell/shell_scenes.h"
#include "shell_fixture.h"

namespace nf::shell::testing {
namespace {

using engine::Color;
using engine::GameObject;

// Scene callback that SetUp registers as "FadeTest". The engine runs it on each load of that
// scene, so a reload asks for the launch objects again, which the test of the first loader relies
// on.
void buildFadeScene(engine::Engine& engine) {
    kit::SceneKit::createCamera(engine);
    ShellScenes::createLaunchObjects(engine);
}

// Counts through forEachActive, so inactive objects are left out: a switched-off template of the
// same name adds nothing. Each comparison adds 0 or 1 to the total.
int countNamed(const engine::Engine& engine, std::string_view name) {
    int n = 0;
    engine.forEachActive([&](GameObject& o) { n += o.name() == name; });
    return n;
}

// Loads the fade scene and keeps plain pointers to the filter, its quad and the quad's image, all
// owned by the engine. The steps depend on each other: the scene needs a frame before the filter
// is looked up, the quad comes from the filter and the image from the quad. A failed assertion
// here stops the test body from running on a null pointer.
class FadeFilterTest : public ShellTest {
  protected:
    void SetUp() override {
        engine.registerScene({"FadeTest", &buildFadeScene, {}});
        engine.loadScene("FadeTest");
        frames(1);
        fade = kit::FadeFilter::instance(launch);
        ASSERT_NE(fade, nullptr);
        quad = fade->fadeFilterObject.get();
        ASSERT_NE(quad, nullptr);
        image = quad->getComponent<engine::Image>();
        ASSERT_NE(image, nullptr);
    }
    kit::FadeFilter* fade = nullptr;
    GameObject* quad = nullptr;
    engine::Image* image = nullptr;
};

TEST_F(FadeFilterTest, StartsIdleAndHidden) {
    EXPECT_EQ(fade->fadeState, kit::FadeState::NON);
    EXPECT_FALSE(quad->activeSelf());
    EXPECT_GE(image->sortingOrder, kit::FadeFilter::kSortingOrder);
    EXPECT_EQ(fade->attacheObject, "FadeFilterPoint");
}

// Fades advance 0.02 s a frame here, so a fade of 1 s moves alpha by 0.02 each time. The white
// fade-out has reached only about 0.04 when the black fade-in starts, and one frame later alpha is
// about 0.98: the new fade starts from its own full opacity and colour, not from where the old one
// stood.
TEST_F(FadeFilterTest, AFadeInReplacesARunningFadeOutAtOnce) {
    fade->fadeOut(Color::white(), 1.0f);
    frames(1);
    EXPECT_TRUE(quad->activeSelf());
    EXPECT_NEAR(image->color.a, 0.02f, 1e-4);  // one frame into a fade of 1 s
    EXPECT_EQ(image->color.r, 1.0f);

    frames(1);
    fade->fadeIn(Color::black(), 1.0f);
    frames(1);
    EXPECT_EQ(fade->fadeState, kit::FadeState::IN);
    EXPECT_EQ(image->color.r, 0.0f);
    EXPECT_GT(image->color.a, 0.97f);  // black, nearly opaque, at once
    frames(25);                        // half way
    // By now the fade-in has run 1 + 25 frames, or 0.52 s, so alpha is near 0.48, inside the
    // tolerance.
    EXPECT_NEAR(image->color.a, 0.5f, 0.03f);
    // This makes 52 frames, or 1.04 s, just past the end. A finished fade-in switches off both the
    // quad and its image and leaves alpha at exactly 0.
    frames(26);
    EXPECT_EQ(fade->fadeState, kit::FadeState::NON);
    EXPECT_FALSE(quad->activeSelf());
    EXPECT_FALSE(image->enabled());
    EXPECT_EQ(image->color.a, 0.0f);
}

// A fade of 0.5 s takes about 25 frames, so 40 leave it well finished. Unlike a fade-in, it
// returns to NON with the quad still shown, so NON alone does not tell whether the screen is
// covered.
TEST_F(FadeFilterTest, AFinishedFadeOutStaysOpaque) {
    fade->fadeOut(Color::black(), 0.5f);
    frames(40);
    EXPECT_EQ(fade->fadeState, kit::FadeState::NON);
    EXPECT_TRUE(quad->activeSelf());
    EXPECT_TRUE(image->enabled());
    EXPECT_EQ(image->color, Color::black());
    frames(10);  // idle: the filter keeps its last look
    EXPECT_EQ(image->color, Color::black());
}

// With a length of zero the fade still ends through a frame's update and lands on its exact end
// look: opaque after a fade-out, hidden after a fade-in.
TEST_F(FadeFilterTest, FadesOfNoTimeEndOnTheirFirstFrame) {
    fade->fadeOut(Color::black(), 0.0f);
    frames(1);
    EXPECT_EQ(fade->fadeState, kit::FadeState::NON);
    EXPECT_TRUE(quad->activeSelf());
    EXPECT_EQ(image->color, Color::black());

    fade->fadeIn(Color::black(), 0.0f);
    frames(1);
    EXPECT_EQ(fade->fadeState, kit::FadeState::NON);
    EXPECT_FALSE(quad->activeSelf());
}

TEST_F(FadeFilterTest, FollowsTheFadeFilterPointAndLogsTheSprite) {
    GameObject* camera = engine.find("Main Camera");
    ASSERT_NE(camera, nullptr);
    camera->transform().localPosition = {30, -40, 0};
    // Cleared here so that the sprite line looked for below can only come from this fade, not from
    // the scene's set-up.
    log.clear();
    fade->fadeOut(Color::white(), 1.0f);
    frames(1);
    EXPECT_FLOAT_EQ(quad->transform().position().x, 30.0f);
    EXPECT_FLOAT_EQ(quad->transform().position().y, -40.0f);
    EXPECT_TRUE(log.has(services::LogLevel::Debug, "[sprite] FadeFilterObject"));
}

// The newest filter takes over as the instance, and one with no quad must still count its fade
// down: 0.1 s is about 5 frames, and 10 are given. Once it is destroyed the instance is null; it
// does not fall back to the filter made in SetUp.
TEST_F(FadeFilterTest, TheFilterLastCreatedIsTheOneInUseAndAFilterWithoutQuadStillRuns) {
    GameObject& bare = engine.createObject("BareFilter");
    auto& second = bare.addComponent<kit::FadeFilter>();
    EXPECT_EQ(kit::FadeFilter::instance(launch), &second);
    second.fadeOut(Color::black(), 0.1f);
    frames(10);
    EXPECT_EQ(second.fadeState, kit::FadeState::NON);
    engine.destroy(bare);
    frames(1);
    EXPECT_EQ(kit::FadeFilter::instance(launch), nullptr);
}

TEST_F(FadeFilterTest, TheFirstLoaderMakesTheLaunchObjectsOnce) {
    EXPECT_EQ(countNamed(engine, "PelkSoundManager"), 1);
    EXPECT_EQ(countNamed(engine, "AppSound"), 1);
    EXPECT_EQ(countNamed(engine, "PelkFadeFilter"), 1);
    kit::AppSound* sound = kit::AppSound::instance(launch);
    // Each reload runs the scene builder again. The counts must stay at one and the pointers taken
    // before the loop must still match, so the first objects are kept rather than replaced by new
    // ones.
    for (int load = 0; load < 2; ++load) {
        engine.loadScene("FadeTest");
        frames(2);
    }
    EXPECT_EQ(countNamed(engine, "PelkSoundManager"), 1);
    EXPECT_EQ(countNamed(engine, "AppSound"), 1);
    EXPECT_EQ(countNamed(engine, "PelkObjectLoader"), 1);
    EXPECT_EQ(engine.findComponents<kit::ObjectLoader>().size(), 1u);
    EXPECT_EQ(kit::AppSound::instance(launch), sound);
    EXPECT_EQ(kit::FadeFilter::instance(launch), fade);
    EXPECT_EQ(engine.findComponents<kit::FadeFilter>().size(), 1u);
}

// A loader with a template listed twice, an empty entry, and one template per moment.
void buildLoaderScene(engine::Engine& engine) {
    auto inactive = [&engine](const char* name) -> GameObject& {
        GameObject& o = engine.createObject(name);
        o.setActive(false);
        o.addComponent<kit::KeepAlive>();
        return o;
    };
    GameObject& a = inactive("TemplateA");
    GameObject& b = inactive("TemplateB");
    GameObject& c = inactive("TemplateC");
    GameObject& d = inactive("TemplateD");
    GameObject& loaderObject = engine.createObject("Loader");
    // The loader stays inactive while its lists are filled, so they are complete when it is
    // switched on at the end.
    loaderObject.setActive(false);
    auto& loader = loaderObject.addComponent<kit::ObjectLoader>();
    loader.awakeObjects = {a.handle(), {}, a.handle()};
    loader.startObjects = {b.handle()};
    loader.updateObjects = {c.handle(), c.handle()};
    loader.fixedUpdateObjects = {d.handle()};
    loaderObject.setActive(true);
}

TEST_F(ShellTest, LoaderCreatesEachTemplateOnceUnderItsOwnName) {
    engine.registerScene({"LoaderTest", &buildLoaderScene, {}});
    engine.loadScene("LoaderTest");
    frames(3);
    for (const char* name : {"TemplateA", "TemplateB", "TemplateC", "TemplateD"}) {
        SCOPED_TRACE(name);
        // The templates themselves are inactive and not counted, so the one object found is the
        // loader's copy, as its parent "Loader" confirms.
        EXPECT_EQ(countNamed(engine, name), 1);
        GameObject* copy = engine.find(name);
        ASSERT_NE(copy, nullptr);
        ASSERT_NE(copy->parent(), nullptr);
        EXPECT_EQ(copy->parent()->name(), "Loader");
    }
    auto* loader = engine.findComponent<kit::ObjectLoader>();
    ASSERT_NE(loader, nullptr);
    EXPECT_TRUE(loader->isLive());
    // The awake list held TemplateA, an empty entry and TemplateA again; only one creation is
    // recorded.
    EXPECT_EQ(loader->awakeCreated.size(), 1u);
    EXPECT_TRUE(loader->updateProcessed);
    EXPECT_TRUE(loader->fixedUpdateProcessed);
    EXPECT_TRUE(log.contains("TemplateA"));
    // The loader and its copies outlive the scene.
    engine.loadScene("LoaderTest");
    frames(2);
    EXPECT_EQ(countNamed(engine, "TemplateA"), 1);
    EXPECT_EQ(countNamed(engine, "Loader"), 1);
}

// One screen in pixels and the orthographicSize the camera should have on it.
struct AdjustCase {
    int width, height;
    float expected;
};

class ScreenAdjustTest : public ShellTest, public ::testing::WithParamInterface<AdjustCase> {};

void buildCameraScene(engine::Engine& engine) {
    kit::SceneKit::createCamera(engine);
}

TEST_P(ScreenAdjustTest, SetsTheCameraSizeFromTheScreenRatio) {
    const AdjustCase c = GetParam();
    engine.setScreenSize(c.width, c.height);
    engine.registerScene({"CameraTest", &buildCameraScene, {}});
    engine.loadScene("CameraTest");
    frames(1);
    auto* camera = engine.mainCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_NEAR(camera->orthographicSize, c.expected, 1e-3);
}

// Taller than the design (1136 / 640): the width decides, ratio / 1.5 x 470; as tall or wider:
// the design's height, 1136 / 640 / 1.5 x 470 (about 556.2), whatever came before.
constexpr float kDesignHeightSize = 1136.0f / 640.0f / 1.5f * 470.0f;
// The cases lie on both sides of the design's ratio of 1.775. 1080 x 1920 is just above it at
// 1.778, so the width decides by less than one unit, while 800 x 1280 at 1.6 would give about 501
// by its width and is held at the design's height instead.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenAdjustTest,
    ::testing::Values(AdjustCase{1080, 1920, 1920.0f / 1080.0f / 1.5f * 470.0f},  // about 556.9
                      AdjustCase{640, 1136, kDesignHeightSize},                   // the design
                      AdjustCase{320, 1000, 1000.0f / 320.0f / 1.5f * 470.0f},    // very tall
                      AdjustCase{800, 1280, kDesignHeightSize},                   // 16:10
                      AdjustCase{640, 960, kDesignHeightSize},                    // exactly 1.5
                      AdjustCase{1536, 2048, kDesignHeightSize},                  // 4:3
                      AdjustCase{1920, 1080, kDesignHeightSize}));                // landscape

TEST_F(ShellTest, ScreenAdjustFollowsAResizedWindowWhenAskedEveryFrame) {
    engine.setScreenSize(1080, 1920);
    engine.registerScene({"CameraTest", &buildCameraScene, {}});
    engine.loadScene("CameraTest");
    frames(1);
    // A ratio of 2 gives 2 / 1.5 x 470, about 626.7. One frame after the resize is enough, with no
    // scene load in between.
    engine.setScreenSize(500, 1000);
    frames(1);
    EXPECT_NEAR(engine.mainCamera()->orthographicSize, 2.0f / 1.5f * 470.0f, 1e-3);
    // Turned to landscape and back: framed as the shape asks, not as the last one left it.
    engine.setScreenSize(1000, 500);
    frames(1);
    EXPECT_NEAR(engine.mainCamera()->orthographicSize, kDesignHeightSize, 1e-3);
    engine.setScreenSize(1080, 1920);
    frames(1);
    EXPECT_NEAR(engine.mainCamera()->orthographicSize, 1920.0f / 1080.0f / 1.5f * 470.0f, 1e-3);
    // The camera knows the design area the bars go round.
    EXPECT_NEAR(engine.mainCamera()->designHalfSize.x, 470.0f / 1.5f, 1e-3);
    EXPECT_NEAR(engine.mainCamera()->designHalfSize.y, kDesignHeightSize, 1e-3);
}

}  // namespace
}  // namespace nf::shell::testing
