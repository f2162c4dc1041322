#include "app/game_program.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/scenes.h"
#include "platform/engine/activity_spinner.h"
#include "platform/engine/engine.h"
#include "platform/engine/launch.h"
#include "platform/engine/screenshot_renderer.h"
#include "platform/headless/run_loop.h"
#include "platform/headless/script.h"
#include "platform/headless/script_runner.h"
#include "platform/sdl/sdl_audio_output.h"
#include "platform/sdl/sdl_browser.h"
#include "platform/sdl/sdl_resources.h"
#include "platform/sdl/silent_audio_output.h"
#include "platform/sdl/software_renderer.h"
#include "platform/sdl/window.h"
#include "platform/services/fake_clock.h"
#include "platform/services/local_test_store.h"
#include "platform/services/mt_random.h"
#include "platform/services/recording_browser.h"
#include "platform/services/settable_network.h"
#include "platform/services/spd_log.h"
#include "platform/services/sqlite_prefs_store.h"
#include "platform/services/system_clock.h"

namespace nf::app {

namespace {

// Screenshots through SDL's software renderer: made on first use, so runs without screenshots
// never load fonts for it.
class PngScreenshots : public engine::ScreenshotRenderer {
  public:
    PngScreenshots(std::filesystem::path resources, services::Log* log)
        : resources_(std::move(resources)), log_(log) {}
    bool renderToPng(const engine::DrawList& list, int w, int h, const std::string& path) override {
        if (!renderer_)
            renderer_ = std::make_unique<sdl::SoftwareRenderer>(resources_, log_, w, h);
        return renderer_->valid() && renderer_->renderToPng(list, w, h, path);
    }

  private:
    std::filesystem::path resources_;
    services::Log* log_;
    std::unique_ptr<sdl::SoftwareRenderer> renderer_;
};

}  // namespace

std::filesystem::path GameProgram::resourcesFolder() {
    if (const char* env = std::getenv(kResourcesEnv); env != nullptr && *env != '\0')
        return env;
    std::filesystem::path base;
    if (char* sdlBase = SDL_GetBasePath()) {
        base = sdlBase;
        SDL_free(sdlBase);
    } else {
        std::error_code ec;
        base = std::filesystem::canonical("/proc/self/exe", ec).parent_path();
    }
    return base / "resources";
}

std::filesystem::path GameProgram::preferenceFolder() {
    std::filesystem::path folder;
    if (char* pref = SDL_GetPrefPath(kOrganisation, kApplication)) {
        folder = pref;
        SDL_free(pref);
    }
    return folder;
}

int GameProgram::run(const CommandLine& options) {
    // --- services -----------------------------------------------------------------------------
    const std::filesystem::path prefFolder =
        options.headless ? std::filesystem::path{} : preferenceFolder();
    services::SpdLog log(options.logLevel,
                         prefFolder.empty() ? std::string{} : (prefFolder / kLogFileName).string());

    const std::filesystem::path resourcesRoot = resourcesFolder();
    // The window first: without a display the run ends here, with one line and nothing else.
    std::unique_ptr<sdl::Window> window;
    if (!options.headless) {
        std::string error;
        window = sdl::Window::open(resourcesRoot, &log, error);
        if (!window) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    }

    std::unique_ptr<services::Clock> clock;
    if (options.clock) {
        clock = std::make_unique<services::FakeClock>(*options.clock);
    } else {
        clock = std::make_unique<services::SystemClock>();
    }
    const std::uint32_t seed = options.seed.value_or(services::MtRandom::freshSeed());
    services::MtRandom random(seed);
    log.info("Random seed: " + std::to_string(seed));

    // The audio device opens before any clip is loaded: clips are decoded only for an open one.
    std::unique_ptr<services::AudioOutput> audio;
    if (options.headless) {
        audio = std::make_unique<sdl::SilentAudioOutput>();
    } else {
        audio = std::make_unique<sdl::SdlAudioOutput>(&log);
    }

    if (!std::filesystem::is_directory(resourcesRoot)) {
        log.warning("Resources folder not found: " + resourcesRoot.string());
    }
    sdl::SdlResources resources(resourcesRoot, &log);

    // A headless run without --prefs keeps its store in memory: it never touches the player's
    // saved game.
    std::filesystem::path prefsPath;
    if (!options.prefs.empty()) {
        prefsPath = options.prefs;
    } else if (options.headless) {
        prefsPath = std::string(services::SqlitePrefsStore::kInMemory);
    } else if (!prefFolder.empty()) {
        prefsPath = prefFolder / services::SqlitePrefsStore::kFileName;
    } else {
        log.warning("No preference folder: the game will not be saved");
        prefsPath = std::string(services::SqlitePrefsStore::kInMemory);
    }
    services::SqlitePrefsStore prefs(prefsPath, *clock, log);

    std::unique_ptr<services::Browser> browser;
    if (options.headless) {
        browser = std::make_unique<services::RecordingBrowser>();
    } else {
        browser = std::make_unique<sdl::SdlBrowser>(&log);
    }
    services::SettableNetwork network(!options.offline);
    // The store of this platform: a local test store whose ledger shares the preference file.
    services::LocalTestStore store(prefs, log);

    services::Services s;
    s.clock = clock.get();
    s.random = &random;
    s.log = &log;
    s.prefs = &prefs;
    s.resources = &resources;
    s.audio = audio.get();
    s.browser = browser.get();
    s.network = &network;
    s.purchases = &store;

    // --- engine and scenes ----------------------------------------------------------------------
    engine::Launch launch(s);
    engine::Engine engine(launch);
    // The busy spinner is drawn by the engine itself, over every scene.
    engine::ActivitySpinner activity(engine);
    launch.services().activity = &activity;
    registerGameScenes(engine);
    if (!engine.hasScene(kStartupScene)) {
        std::fprintf(stderr, "ninefold: no start-up scene is registered\n");
        return 1;
    }
    if (!options.scene.empty() && !engine.hasScene(options.scene)) {
        std::string known;
        for (const auto& scene : engine.scenes())
            known += " " + scene.name;
        std::fprintf(stderr, "ninefold: --scene: unknown scene %s (scenes:%s)\n",
                     options.scene.c_str(), known.c_str());
        return 2;
    }
    std::unique_ptr<headless::ScriptRunner> scriptRunner;
    if (!options.script.empty()) {
        std::string error;
        auto script = headless::Script::load(options.script, engine.scenes(), error);
        if (!script) {
            std::fprintf(stderr, "ninefold: --script: %s\n", error.c_str());
            return 2;
        }
        scriptRunner = std::make_unique<headless::ScriptRunner>(engine, std::move(*script));
    }

    headless::RunOptions run;
    run.firstScene = kStartupScene;
    run.sceneAfterStartup = options.scene;
    run.frameLimit = options.frames;
    run.screenshots = options.screenshots;
    PngScreenshots shots(resourcesRoot, &log);

    // --- the frame loop
    // ---------------------------------------------------------------------------
    if (options.headless) {
        run.fixedDeltaTime = options.dt.value_or(CommandLine::kDefaultDeltaTime);
        headless::RunLoop loop(engine, run);
        loop.setScreenshotRenderer(&shots);
        return loop.run();
    }

    engine.setScreenSize(window->pixelWidth(), window->pixelHeight());
    run.fixedDeltaTime = options.dt;
    run.paced = true;
    headless::RunLoop loop(engine, run);
    loop.setDisplay(window.get());
    loop.setScreenshotRenderer(&shots);
    loop.setEventPump([&window](engine::Engine& e) {
        for (const engine::InputEvent& event : window->pollEvents())
            e.pushInput(event);
    });
    const int code = loop.run();
    log.flush();
    return code;
}

}  // namespace nf::app
