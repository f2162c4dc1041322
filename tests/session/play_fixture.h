#pragma once
// A whole cabinet for the play screen: the real engine with the start-up scene and the play scene,
// a fake clock, a seeded random source, a captured log, a preference store (in memory or a file
// that a second cabinet opens again), pictures that exist for every path (so every lamp is built)
// and an audio output that models playing voices. `boot()` runs the start-up's first frame (the
// saved game is loaded) and then goes straight to the play scene, as `--scene GameScreen` does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

#include "kit/app_sound.h"
#include "kit/scene_kit.h"
#include "persistence/save_data.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/services/mt_random.h"
#include "record/game_screen_state.h"
#include "record/save_data_state.h"
#include "reels/reel_manager_3d_state.h"
#include "session/game_screen.h"
#include "session/play_scene.h"
#include "shell/shell_fixture.h"
#include "shell/shell_scenes.h"
#include "support/test_services.h"

namespace nf::session::testing {

// Every picture path gives a small picture named by the path, so the scene builds every lamp.
class PlayResources : public shell::testing::TestResources {
  public:
    services::SpritePtr sprite(std::string_view path) override {
        return makeSprite(std::string(path.substr(path.rfind('/') + 1)), 40);
    }
};

// The screens the menu buttons lead to, as empty scenes.
inline void buildEmptyScene(engine::Engine& engine) {
    kit::SceneKit::createCamera(engine);
}

// A store file of its own per test, removed afterwards.
struct TempStore {
    std::filesystem::path path;
    TempStore() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name =
            std::string("ninefold-play-") + info->test_suite_name() + "-" + info->name() + ".db";
        std::replace(name.begin(), name.end(), '/', '_');
        path = std::filesystem::temp_directory_path() / name;
        clear();
    }
    ~TempStore() { clear(); }
    void clear() {
        std::error_code ec;
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            std::filesystem::remove(path.string() + suffix, ec);
    }
};

struct Cabinet {
    static constexpr float kFrame = 1.0f / 60.0f;

    services::CaptureLog log;
    services::FakeClock clock{test::startTime()};
    services::MtRandom random;
    PlayResources resources;
    shell::testing::TestAudio audio;
    services::SqlitePrefsStore prefs;
    engine::Launch launch;
    engine::Engine engine;

    explicit Cabinet(std::uint32_t seed, const std::string& prefsPath =
                                             std::string(services::SqlitePrefsStore::kInMemory))
        : random(seed), prefs(prefsPath, clock, log), launch(makeServices()), engine(launch) {
        shell::ShellScenes::registerScenes(engine);
        engine.registerScene(
            {std::string(GameScreen::kSceneName), &PlayScene::build, GameScreen::handlerNames()});
        engine.registerScene({std::string(GameScreen::kShopScene), &buildEmptyScene, {}});
    }

    // Start-up's first frame (load or a fresh game), then the play scene and its first frame.
    void boot() {
        engine.loadScene(shell::ShellScenes::kStartupScene);
        engine.frame(kFrame);
        engine.loadScene(GameScreen::kSceneName);
        engine.frame(kFrame);
    }
    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i)
            engine.frame(dt);
    }
    // Presses a button of the active scene by its handler, as a tap or a script line does.
    bool press(std::string_view handler) {
        GameScreen* s = screenOrNull();
        return s && s->invoke(handler);
    }
    // The play controller of the scene now loaded; null between two loads of the scene.
    GameScreen* screenOrNull() {
        engine::GameObject* o = engine.find(GameScreen::kSceneName);
        return o ? o->getComponent<GameScreen>() : nullptr;
    }
    GameScreen& screen() {
        GameScreen* s = screenOrNull();
        EXPECT_NE(s, nullptr);
        return *s;
    }
    record::GameScreenState& rec() { return launch.state<record::GameScreenState>(); }
    record::SaveDataState& save() { return launch.state<record::SaveDataState>(); }
    reels::ReelManager3DState& reels() { return launch.state<reels::ReelManager3DState>(); }
    kit::AppSound& sound() { return *kit::AppSound::instance(launch); }
    // Saves finished so far (read from the log as it grows).
    int saves() {
        const auto& lines = log.lines();
        for (; scanned_ < lines.size(); ++scanned_)
            if (lines[scanned_].text == "SaveData.SaveGamePlay : End")
                ++saves_;
        return saves_;
    }
    // Reads the record the store holds into copies, through a launch of its own, so the running
    // game is untouched.
    static bool probeStore(Cabinet& c, record::SaveDataState& save, record::GameScreenState& rec) {
        services::Services s;
        s.log = &c.log;
        s.clock = &c.clock;
        s.prefs = &c.prefs;
        engine::Launch probe(s);
        if (!persistence::SaveData(probe).loadGamePlay(true))
            return false;
        save = probe.state<record::SaveDataState>();
        rec = probe.state<record::GameScreenState>();
        return true;
    }

  private:
    std::size_t scanned_ = 0;
    int saves_ = 0;

    services::Services makeServices() {
        return services::Services{.clock = &clock,
                                  .random = &random,
                                  .log = &log,
                                  .prefs = &prefs,
                                  .resources = &resources,
                                  .audio = &audio};
    }
};

}  // namespace nf::session::testing
