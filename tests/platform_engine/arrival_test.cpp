// Resources that reach the game after it has started (the browser's packages): a scene load
// waits for the new scene's files while the old scene runs on, a sound asked to play before
// its file holds the game until the file is there, then plays first thing, and a frame that would
// draw a picture still on its way is held until the picture is there, then drawn as it stood.
#include <set>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/draw_list.h"
#include "platform/engine/image.h"
#include "platform/services/resource_arrival.h"
#include "platform/services/resources.h"
#include "platform/services/silent_audio_output.h"

namespace nf::engine::testing {
namespace {

// Packages "arrive" when the test says so; remembers what the game said it waits for.
class FakeArrival : public services::ResourceArrival {
  public:
    std::set<std::string, std::less<>> scenesThere{"Startup"};
    std::set<std::string, std::less<>> soundsThere;
    std::vector<std::string> told;
    bool sceneArrived(std::string_view scene) override { return scenesThere.contains(scene); }
    bool resourceArrived(std::string_view path) override { return soundsThere.contains(path); }
    void waitingFor(std::string_view what) override { told.emplace_back(what); }
};

void buildNamed(Engine& engine, const char* name) {
    engine.createObject(name).addComponent<Probe>();
}

class ArrivalTest : public EngineTest {
  protected:
    FakeArrival arrival;
    services::SilentAudioOutput audio;
    void SetUp() override {
        launch.services().arrival = &arrival;
        launch.services().audio = &audio;
        engine.registerScene({"Startup", [](Engine& e) { buildNamed(e, "logo"); }, {}});
        engine.registerScene({"GameScreen", [](Engine& e) { buildNamed(e, "reels"); }, {}});
    }
    // The engine outlives these fakes: it goes without them.
    void TearDown() override {
        launch.services().arrival = nullptr;
        launch.services().audio = nullptr;
    }
    static services::AudioClipPtr clip(const char* path) {
        auto c = std::make_shared<services::AudioClip>();
        c->path = path;
        c->name = path;
        c->lengthSeconds = 2;
        return c;
    }
};

TEST_F(ArrivalTest, ASceneLoadWaitsForItsFilesWhileTheSceneOnScreenRunsOn) {
    engine.loadScene("Startup");
    frames(1);
    ASSERT_EQ(engine.activeSceneName(), "Startup");

    engine.loadScene("GameScreen");
    probes().events.clear();
    frames(30);
    EXPECT_EQ(engine.activeSceneName(), "Startup");
    EXPECT_EQ(engine.sceneWaiting(), "GameScreen");
    EXPECT_EQ(probes().count("logo.update"), 30);  // the logo keeps running meanwhile
    EXPECT_EQ(engine.find("reels"), nullptr);
    EXPECT_EQ(arrival.told, std::vector<std::string>{"GameScreen"});  // said once

    arrival.scenesThere.insert("GameScreen");
    frames(1);
    EXPECT_EQ(engine.activeSceneName(), "GameScreen");
    EXPECT_NE(engine.find("reels"), nullptr);
    EXPECT_EQ(engine.sceneWaiting(), "");
    EXPECT_EQ(arrival.told, (std::vector<std::string>{"GameScreen", ""}));
}

TEST_F(ArrivalTest, WithoutAnArrivalEverySceneLoadsAtOnce) {
    launch.services().arrival = nullptr;
    engine.loadScene("GameScreen");
    frames(1);
    EXPECT_EQ(engine.activeSceneName(), "GameScreen");
}

TEST_F(ArrivalTest, ASoundBeforeItsFileHoldsTheGameThenPlaysFirstThing) {
    arrival.soundsThere.insert("Sounds/SE/Menu1A");
    engine.loadScene("Startup");
    frames(1);
    GameObject& sounds = engine.createObject("sounds");
    auto& here = sounds.addComponent<AudioSource>();
    here.clip = clip("Sounds/SE/Menu1A");
    auto& music = sounds.addComponent<AudioSource>();
    music.clip = clip("Sounds/BGM/Loop");
    music.loop = true;
    auto& stopped = sounds.addComponent<AudioSource>();
    stopped.clip = clip("Sounds/SE/Later");

    here.play();
    EXPECT_TRUE(here.isPlaying());
    EXPECT_FALSE(engine.holding());
    music.play();
    stopped.play();
    stopped.stop();  // stopped before its file came: it never plays
    EXPECT_TRUE(engine.holding());
    EXPECT_FALSE(music.isPlaying());

    const double before = engine.time();
    const std::uint64_t framesBefore = engine.frameCount();
    probes().events.clear();
    frames(20);
    // Held: no time passes and nothing runs.
    EXPECT_EQ(engine.time(), before);
    EXPECT_EQ(engine.frameCount(), framesBefore);
    EXPECT_EQ(probes().count("logo.update"), 0);
    EXPECT_EQ(arrival.told, std::vector<std::string>{"Sounds/BGM/Loop"});

    arrival.soundsThere.insert("Sounds/BGM/Loop");
    arrival.soundsThere.insert("Sounds/SE/Later");
    frames(1);
    EXPECT_FALSE(engine.holding());
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FALSE(stopped.isPlaying());
    EXPECT_EQ(probes().count("logo.update"), 1);
    EXPECT_EQ(arrival.told, (std::vector<std::string>{"Sounds/BGM/Loop", ""}));
}

// Plays its cue once on top and goes in the same frame, as a butterfly piece does.
class Cue : public ComponentOf<Cue> {
  public:
    void update() override {
        gameObject().getComponent<AudioSource>()->playOneShot();
        engine().destroy(gameObject());
    }
};

TEST_F(ArrivalTest, APlayerGoneInTheFrameItAskedIsForgotten) {
    engine.loadScene("Startup");
    frames(1);
    GameObject& piece = engine.createObject("piece");
    piece.addComponent<AudioSource>().clip = clip("Sounds/SE/Later");
    piece.addComponent<Cue>();
    frames(2);
    EXPECT_EQ(engine.find("piece"), nullptr);
    EXPECT_FALSE(engine.holding());
    EXPECT_TRUE(arrival.told.empty());
}

// Draws nothing; counts the frames it is given.
class CountedScreen : public RenderBackend {
  public:
    int drawn = 0;
    void render(const DrawList&) override { ++drawn; }
    int pixelWidth() const override { return 640; }
    int pixelHeight() const override { return 1136; }
};

// No files: what matters is whether an arriving picture may be drawn, which the image says.
class NoFiles : public services::Resources {
  public:
    services::SpritePtr sprite(std::string_view) override { return nullptr; }
    std::vector<services::SpritePtr> sheet(std::string_view) override { return {}; }
    services::AudioClipPtr clip(std::string_view) override { return nullptr; }
    std::string root() const override { return ""; }
};

TEST_F(ArrivalTest, AFrameThatWouldDrawAPictureOnItsWayIsHeldUntilItHasCome) {
    CountedScreen screen;
    NoFiles files;
    services::Resources* const before = launch.services().resources;
    launch.services().resources = &files;
    engine.setRenderBackend(&screen);
    engine.loadScene("Startup");
    frames(2);
    const int drawnBefore = screen.drawn;
    EXPECT_EQ(drawnBefore, 2);

    auto coming = std::make_shared<services::ImageData>();
    coming->id = 9;
    coming->width = coming->height = 16;
    coming->path = "/resources/Sprites/bingo/card.webp";
    coming->arriving = true;
    auto sprite = std::make_shared<services::Sprite>();
    sprite->image = coming;
    sprite->width = sprite->height = 16;
    GameObject& card = engine.createObject("card");
    card.addComponent<Image>().sprite = sprite;

    probes().events.clear();
    frames(1);  // its update runs; its drawing meets the picture
    EXPECT_EQ(probes().count("logo.update"), 1);
    EXPECT_EQ(screen.drawn, drawnBefore);
    EXPECT_TRUE(engine.holding());
    const double heldAt = engine.time();
    frames(20);
    EXPECT_EQ(engine.time(), heldAt);
    EXPECT_EQ(probes().count("logo.update"), 1);
    EXPECT_EQ(screen.drawn, drawnBefore);
    EXPECT_EQ(arrival.told, std::vector<std::string>{"/resources/Sprites/bingo/card.webp"});

    coming->arriving = false;  // come
    frames(1);                 // the held frame drawn, as it stood
    EXPECT_EQ(screen.drawn, drawnBefore + 1);
    EXPECT_EQ(engine.time(), heldAt);
    EXPECT_EQ(probes().count("logo.update"), 1);
    EXPECT_FALSE(engine.holding());
    EXPECT_EQ(arrival.told, (std::vector<std::string>{"/resources/Sprites/bingo/card.webp", ""}));
    frames(1);  // and on
    EXPECT_EQ(screen.drawn, drawnBefore + 2);
    EXPECT_EQ(probes().count("logo.update"), 2);
    EXPECT_GT(engine.time(), heldAt);
    engine.setRenderBackend(nullptr);
    launch.services().resources = before;
}

}  // namespace
}  // namespace nf::engine::testing
