#include "app/game_program.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/move_game.h"
#include "app/scenes.h"
#include "persistence/save_transfer.h"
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
#include "platform/sdl/software_renderer.h"
#include "platform/sdl/window.h"
#include "platform/services/fake_clock.h"
#include "platform/services/local_test_store.h"
#include "platform/services/log.h"
#include "platform/services/move_files.h"
#include "platform/services/mt_random.h"
#include "platform/services/page_events.h"
#include "platform/services/recording_browser.h"
#include "platform/services/settable_network.h"
#include "platform/services/silent_audio_output.h"
#include "platform/services/sqlite_prefs_store.h"
#include "platform/services/system_clock.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/browser_storage.h"
#include "platform/web/console_log.h"
#include "platform/web/page_move_files.h"
#include "platform/web/page_packages.h"
#include "platform/web/web_browser.h"
#include "platform/web/web_page.h"
#else
#include "platform/services/spd_log.h"
#include "platform/services/store_lock.h"
#endif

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

#ifndef __EMSCRIPTEN__
// The pictures of the logo and title screens, then those the play screen shows on arrival
// (sheets, single pictures and folders of them), in that order.
constexpr const char* kPicturesAhead[] = {
    "Sprites/title",
    "Sprites/ui",
    "Sprites/cabinet",
    "Sprites/reel",
    "Sprites/reel/b0",
    "Sprites/panels",
    "Sprites/selector",
    "Sprites/parts/roulette",
    "Sprites/parts/coin",
    "Sprites/parts/bigwin",
    "Sprites/rogo/selectyourreel",
    "Sprites/rogo/something happen",
    "Sprites/rogo/win",
    "Sprites/bingo",
};
#endif

#ifdef __EMSCRIPTEN__
constexpr bool kInBrowser = true;
using PlatformLog = web::ConsoleLog;
#else
constexpr bool kInBrowser = false;
using PlatformLog = services::SpdLog;

// Tells the player in a window of the game's own that another copy owns the saved game, until
// the window is closed, a key is pressed or the screen tapped (or --frames frames have passed).
// No window (no display): standard error has said it already.
void showStoreInUse(const CommandLine& options) {
    std::string error;
    auto window = sdl::Window::open(GameProgram::resourcesFolder(), nullptr, error);
    if (!window)
        return;
    engine::DrawList list;
    list.view.background = {0.06f, 0.05f, 0.12f, 1};
    engine::DrawText text;
    text.text =
        "Ninefold is already running\non this saved game.\n\nClose the other copy\nof the "
        "game first.\nThis one has changed nothing.";
    text.size = 36;
    text.corners[0] = {-300, -260};
    text.corners[1] = {300, -260};
    text.corners[2] = {300, 260};
    text.corners[3] = {-300, 260};
    list.commands.push_back({text});
    for (std::uint64_t frame = 0; options.frames == 0 || frame < options.frames; ++frame) {
        for (const engine::InputEvent& event : window->pollEvents()) {
            if (event.type == engine::InputEvent::Type::Quit ||
                event.type == engine::InputEvent::Type::KeyDown ||
                event.type == engine::InputEvent::Type::PointerDown)
                return;
        }
        window->render(list);
        SDL_Delay(16);
    }
}
#endif

}  // namespace

// Everything one run owns, in the order it is made (and unmade in reverse).
struct GameProgram::Parts {
    std::filesystem::path
        prefFolder;  // the desktop's preference folder; empty headless and on the web
    std::unique_ptr<PlatformLog> log;
#ifndef __EMSCRIPTEN__
    std::unique_ptr<services::StoreLock> lock;  // released after everything that writes the store
#endif
    std::unique_ptr<sdl::Window> window;
    std::unique_ptr<services::Clock> clock;
    std::unique_ptr<services::MtRandom> random;
    std::unique_ptr<services::AudioOutput> audio;
#ifdef __EMSCRIPTEN__
    std::unique_ptr<web::PagePackages> arrival;
#endif
    std::unique_ptr<sdl::SdlResources> resources;
    std::unique_ptr<services::SqlitePrefsStore> prefs;
    std::unique_ptr<services::Browser> browser;
    std::unique_ptr<services::SettableNetwork> network;
    std::unique_ptr<services::LocalTestStore> store;
    std::unique_ptr<services::PageEvents> page;
    std::unique_ptr<services::MoveFiles> moveFiles;
    services::Services services;
    std::unique_ptr<engine::Launch> launch;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::ActivitySpinner> activity;
    std::unique_ptr<headless::ScriptRunner> scriptRunner;
    std::unique_ptr<PngScreenshots> shots;
    std::unique_ptr<headless::RunLoop> loop;
};

GameProgram::GameProgram(CommandLine options) : options_(std::move(options)) {}

GameProgram::~GameProgram() = default;

headless::RunLoop& GameProgram::loop() {
    return *parts_->loop;
}

engine::Engine& GameProgram::engine() {
    return *parts_->engine;
}

std::uint64_t GameProgram::framesShown() const {
    return parts_ && parts_->window ? parts_->window->framesPresented() : 0;
}

sdl::Window* GameProgram::window() {
    return parts_ ? parts_->window.get() : nullptr;
}

void GameProgram::flushLog() {
    if (parts_ && parts_->log)
        parts_->log->flush();
}

int GameProgram::run(const CommandLine& options) {
#ifndef __EMSCRIPTEN__
    if (MoveGame::asked(options))
        return MoveGame::run(options);
#endif
    GameProgram program(options);
    if (const auto code = program.prepare())
        return *code;
    const int code = program.loop().run();
    program.flushLog();
    return code;
}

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

std::optional<int> GameProgram::prepare() {
    parts_ = std::make_unique<Parts>();
    openLog();
    if (const auto code = lockStore())
        return code;
    const std::filesystem::path resourcesRoot = resourcesFolder();
    // The window first: without a display the run ends here, with one line and nothing else.
    if (const auto code = openWindow(resourcesRoot))
        return code;
    makeServices(resourcesRoot);
    if (const auto code = makeEngine())
        return code;
    makeLoop(resourcesRoot);
    return std::nullopt;
}

// --------------------------------------------------------------------------- the platform's parts

#ifdef __EMSCRIPTEN__

void GameProgram::openLog() {
    parts_->log = std::make_unique<PlatformLog>(options_.logLevel);
}

std::optional<int> GameProgram::lockStore() {
    // The page lets one tab play at a time before main() runs.
    return std::nullopt;
}

void GameProgram::openResources(const std::filesystem::path& resourcesRoot) {
    Parts& p = *parts_;
    // Decoding every clip at start-up takes seconds in the browser; each is decoded at its first
    // play instead (the browser lets sound start only after the first tap anyway).
    // The resources arrive in packages, the first before main() and the others behind the title:
    // scenes and sounds wait for theirs.
    p.arrival = std::make_unique<web::PagePackages>();
    p.resources = std::make_unique<sdl::SdlResources>(
        resourcesRoot, p.log.get(), sdl::SdlResources::ClipDecoding::AtFirstPlay, p.arrival.get());
}

void GameProgram::openStoreAndBrowser(const std::filesystem::path& resourcesRoot) {
    Parts& p = *parts_;
    // The page has filled the save folder from the browser's storage before main(). A rollback
    // journal keeps the file whole between commits, so each copy to IndexedDB is a whole save;
    // the copy is asked for after every commit.
    const std::filesystem::path prefsPath =
        options_.prefs.empty() ? std::filesystem::path(web::BrowserStorage::kSaveFolder) /
                                     services::SqlitePrefsStore::kFileName
                               : std::filesystem::path(options_.prefs);
    p.prefs = std::make_unique<services::SqlitePrefsStore>(
        prefsPath, *p.clock, *p.log, std::string{},
        services::SqlitePrefsStore::JournalMode::Delete);
    p.prefs->setCommitListener([] { web::BrowserStorage::requestFlush(); });
    p.browser = std::make_unique<web::WebBrowser>(resourcesRoot.string(), p.log.get());
}

#else

void GameProgram::openLog() {
    Parts& p = *parts_;
    p.prefFolder = options_.headless ? std::filesystem::path{} : preferenceFolder();
    p.log = std::make_unique<PlatformLog>(
        options_.logLevel,
        p.prefFolder.empty() ? std::string{} : (p.prefFolder / kLogFileName).string());
}

std::optional<int> GameProgram::lockStore() {
    const CommandLine& options = options_;
    Parts& p = *parts_;
    // One running game per store: a second copy stops here, before it opens or writes anything.
    std::filesystem::path lockedStore;
    if (!options.prefs.empty() && options.prefs != services::SqlitePrefsStore::kInMemory) {
        lockedStore = options.prefs;
    } else if (options.prefs.empty() && !options.headless && !p.prefFolder.empty()) {
        lockedStore = p.prefFolder / services::SqlitePrefsStore::kFileName;
    }
    if (lockedStore.empty())
        return std::nullopt;
    p.lock = std::make_unique<services::StoreLock>(lockedStore);
    if (p.lock->state() == services::StoreLock::State::Taken) {
        std::fprintf(stderr,
                     "ninefold: the saved game %s is in use by another copy of the game that "
                     "is running; close that one first (nothing was changed)\n",
                     lockedStore.string().c_str());
        if (!options.headless)
            showStoreInUse(options);
        return kExitStoreInUse;
    }
    if (p.lock->state() == services::StoreLock::State::Unavailable) {
        // The store says so itself when it opens: it reads the file but never writes it.
        p.log->info("PrefsStore.Lock : No lock on " + lockedStore.string() + " (" +
                    p.lock->problem() + ")");
    } else if (!p.lock->lockFileHeld()) {
        // The store file's own lock keeps a second copy out.
        p.log->info("PrefsStore.Lock : No lock at " + p.lock->path().string() + " (" +
                    p.lock->problem() + "); the store file itself is locked instead");
    }
    return std::nullopt;
}

void GameProgram::openResources(const std::filesystem::path& resourcesRoot) {
    Parts& p = *parts_;
    // The first frame does not wait for the sounds: they are decoded on a loading thread while
    // the logo shows, the music loops streamed while they play.
    p.resources = std::make_unique<sdl::SdlResources>(resourcesRoot, p.log.get(),
                                                      sdl::SdlResources::ClipDecoding::Ahead);
    // In a window the title's and the play screen's pictures are decoded while the logo shows,
    // so neither screen change waits for its pictures.
    if (!options_.headless)
        for (const char* path : kPicturesAhead)
            p.resources->decodeAhead(path);
}

void GameProgram::openStoreAndBrowser(const std::filesystem::path&) {
    const CommandLine& options = options_;
    Parts& p = *parts_;
    services::Log& log = *p.log;
    // A headless run without --prefs keeps its store in memory: it never touches the player's
    // saved game.
    std::filesystem::path prefsPath;
    if (!options.prefs.empty()) {
        prefsPath = options.prefs;
    } else if (options.headless) {
        prefsPath = std::string(services::SqlitePrefsStore::kInMemory);
    } else if (!p.prefFolder.empty()) {
        prefsPath = p.prefFolder / services::SqlitePrefsStore::kFileName;
    } else {
        log.warning("No preference folder: the game will not be saved");
        prefsPath = std::string(services::SqlitePrefsStore::kInMemory);
    }
    p.prefs = std::make_unique<services::SqlitePrefsStore>(
        prefsPath, *p.clock, log, std::string{}, services::SqlitePrefsStore::JournalMode::Wal,
        p.lock.get());

    if (options.headless) {
        p.browser = std::make_unique<services::RecordingBrowser>();
    } else {
        p.browser = std::make_unique<sdl::SdlBrowser>(&log);
    }
}

#endif

// --------------------------------------------------------------------------- the shared steps

std::optional<int> GameProgram::openWindow(const std::filesystem::path& resourcesRoot) {
    if (options_.headless)
        return std::nullopt;
    std::string error;
    sdl::WindowOptions windowOptions;
    windowOptions.width = options_.width;
    windowOptions.height = options_.height;
    // A screenshot draws from the pictures' pixels; without one, only the window's textures do.
    // (A browser may lose its WebGL textures and need the pixels again.)
    windowOptions.releasePicturePixels = !kInBrowser && options_.screenshots.empty();
    parts_->window = sdl::Window::open(resourcesRoot, parts_->log.get(), error, windowOptions);
    if (!parts_->window) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return std::nullopt;
}

void GameProgram::makeServices(const std::filesystem::path& resourcesRoot) {
    const CommandLine& options = options_;
    Parts& p = *parts_;
    services::Log& log = *p.log;
    if (options.clock) {
        p.clock = std::make_unique<services::FakeClock>(*options.clock);
    } else {
        p.clock = std::make_unique<services::SystemClock>();
    }
    const std::uint32_t seed = options.seed.value_or(services::MtRandom::freshSeed());
    p.random = std::make_unique<services::MtRandom>(seed);
    log.info("Random seed: " + std::to_string(seed));

    // The audio device opens before any clip is loaded: clips are decoded only for an open one.
    if (options.headless) {
        p.audio = std::make_unique<services::SilentAudioOutput>();
    } else {
        p.audio = std::make_unique<sdl::SdlAudioOutput>(&log);
    }

    if (!std::filesystem::is_directory(resourcesRoot)) {
        log.warning("Resources folder not found: " + resourcesRoot.string());
    }
    openResources(resourcesRoot);
    openStoreAndBrowser(resourcesRoot);
    p.network = std::make_unique<services::SettableNetwork>(!options.offline);
#ifdef __EMSCRIPTEN__
    p.page = std::make_unique<web::WebPage>();
#else
    p.page = std::make_unique<services::QuietPage>();
#endif
    // The store of this platform: a local test store whose ledger shares the preference file.
    p.store = std::make_unique<services::LocalTestStore>(*p.prefs, log);
    // MOVE MY GAME: the game an import replaces is kept beside the store's file; a store in memory
    // keeps none.
    const std::filesystem::path store = p.prefs->path();
    const std::filesystem::path kept = store == services::SqlitePrefsStore::kInMemory
                                           ? std::filesystem::path()
                                           : persistence::SaveTransfer::beforeImportPath(store);
#ifdef __EMSCRIPTEN__
    p.moveFiles = std::make_unique<web::PageMoveFiles>(kept);
#else
    // An export goes into the preference folder, or beside a store named by --prefs.
    p.moveFiles = std::make_unique<services::FolderMoveFiles>(
        !p.prefFolder.empty() || kept.empty() ? p.prefFolder : store.parent_path(), kept);
#endif

    services::Services& s = p.services;
    s.clock = p.clock.get();
    s.random = p.random.get();
    s.log = &log;
    s.prefs = p.prefs.get();
    s.resources = p.resources.get();
    s.audio = p.audio.get();
    s.browser = p.browser.get();
    s.network = p.network.get();
    s.purchases = p.store.get();
    s.page = p.page.get();
    s.moveFiles = p.moveFiles.get();
#ifdef __EMSCRIPTEN__
    s.arrival = p.arrival.get();
#endif
}

std::optional<int> GameProgram::makeEngine() {
    const CommandLine& options = options_;
    Parts& p = *parts_;
    p.launch = std::make_unique<engine::Launch>(p.services);
    p.engine = std::make_unique<engine::Engine>(*p.launch);
    engine::Engine& engine = *p.engine;
    // The busy spinner is drawn by the engine itself, over every scene.
    p.activity = std::make_unique<engine::ActivitySpinner>(engine);
    p.launch->services().activity = p.activity.get();
    registerGameScenes(engine);
    if (!engine.hasScene(kStartupScene)) {
        std::fprintf(stderr, "ninefold: no start-up scene is registered\n");
        return 1;
    }
    if (!options.scene.empty() && !engine.hasScene(options.scene)) {
        std::string known;
        for (const auto& scene : engine.scenes())
            known += " " + scene.name;
        const std::string refused =
            "unknown scene " + services::echoed(options.scene) + " (scenes:" + known + ")";
        std::fprintf(stderr, "ninefold: --scene: %s%s\n", refused.c_str(),
                     startWithoutUnknownScene_ ? "; the game starts without it" : "");
        if (!startWithoutUnknownScene_)
            return 2;
        refusedScene_ = refused;
        options_.scene.clear();
    }
    if (!options.script.empty()) {
        std::string error;
        auto script = headless::Script::load(options.script, engine.scenes(), error);
        if (!script) {
            std::fprintf(stderr, "ninefold: --script: %s\n", error.c_str());
            return 2;
        }
        p.scriptRunner = std::make_unique<headless::ScriptRunner>(engine, std::move(*script));
    }
    return std::nullopt;
}

void GameProgram::makeLoop(const std::filesystem::path& resourcesRoot) {
    const CommandLine& options = options_;
    Parts& p = *parts_;
    engine::Engine& engine = *p.engine;
    headless::RunOptions run;
    run.firstScene = std::string(kStartupScene);
    run.sceneAfterStartup = options.scene;
    run.frameLimit = options.frames;
    run.screenshots = options.screenshots;
    p.shots = std::make_unique<PngScreenshots>(resourcesRoot, p.log.get());

    if (options.headless) {
        run.fixedDeltaTime = options.dt.value_or(CommandLine::kDefaultDeltaTime);
        if (options.width > 0)
            engine.setScreenSize(options.width, options.height);
        p.loop = std::make_unique<headless::RunLoop>(engine, run);
        p.loop->setScreenshotRenderer(p.shots.get());
        return;
    }

    engine.setScreenSize(p.window->pixelWidth(), p.window->pixelHeight());
    run.fixedDeltaTime = options.dt;
    run.paced = !kInBrowser;  // the browser paces its animation frames itself
    p.loop = std::make_unique<headless::RunLoop>(engine, run);
    p.loop->setDisplay(p.window.get());
    p.loop->setScreenshotRenderer(p.shots.get());
    p.loop->setEventPump([window = p.window.get()](engine::Engine& e) {
        for (const engine::InputEvent& event : window->pollEvents())
            e.pushInput(event);
    });
}

}  // namespace nf::app
