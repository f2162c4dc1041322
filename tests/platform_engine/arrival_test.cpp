// Resources that reach the game after it has started (the browser's packages): a scene load
// waits for the new scene's files while the old scene runs on, and a sound asked to play before
// its file holds the game until the file is there, then plays first thing.
#include <set>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/engine/audio_source.h"
#include "platform/services/resource_arrival.h"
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

}  // namespace
}  // namespace nf::engine::testing
