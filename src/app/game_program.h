#pragma once
// GameProgram: one run of the game from parsed flags. It builds the platform services (real ones
// in a window; fake clock, silent audio and recording browser headless), the Launch and the
// engine, registers the game's scenes, checks the script and the start scene before the first
// frame, and hands out the frame loop: run to the end on the desktop, a frame per animation frame
// in the browser (the web build, where the services are the page's: console log, save in the
// browser's storage, sounds decoded when first played, pages opened in new tabs).
//
// Exit codes: 0 when the run ended as asked (frame limit or quit), 1 when it could not run (no
// display in windowed mode, no start-up scene, a screenshot not written), 2 for a bad script or
// an unknown --scene, 3 when another running copy of the game owns the store (said on standard
// error, and on screen in a window; nothing is opened or written).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/command_line.h"
#include "kit/scene_names.h"

namespace nf::engine {
class Engine;
}
namespace nf::headless {
class RunLoop;
}
namespace nf::sdl {
class Window;
}

namespace nf::app {

class GameProgram {
  public:
    static constexpr const char* kOrganisation = "Ninefold";
    static constexpr const char* kApplication = "ninefold";
    static constexpr const char* kLogFileName = "ninefold.log";
    static constexpr const char* kResourcesEnv = "NINEFOLD_RESOURCES";
    static constexpr std::string_view kStartupScene = kit::SceneNames::kStartup;
    static constexpr int kExitStoreInUse = 3;

    explicit GameProgram(CommandLine options);
    ~GameProgram();
    GameProgram(const GameProgram&) = delete;
    GameProgram& operator=(const GameProgram&) = delete;

    // Builds everything and checks the flags against the registered scenes: nullopt when the
    // run may start, otherwise the exit code to end with (the message already printed).
    std::optional<int> prepare();
    // An unknown --scene is then left out (the run starts from the logo, the message printed
    // all the same) instead of ending the run with 2; what was wrong is in refusedScene(). For
    // a scene a page address asks for. Set before prepare().
    void startWithoutUnknownScene() { startWithoutUnknownScene_ = true; }
    const std::optional<std::string>& refusedScene() const { return refusedScene_; }
    // The loop of a prepared program.
    headless::RunLoop& loop();
    engine::Engine& engine();
    // How many frames the window has drawn and shown so far (0 without a window): a frame equal
    // to the one on screen is not drawn again.
    std::uint64_t framesShown() const;
    // The window the frames are shown in (null without one).
    sdl::Window* window();
    void flushLog();

    // A whole run: prepare, then the loop to its end.
    static int run(const CommandLine& options);

    // <exe dir>/resources, or the folder named by NINEFOLD_RESOURCES.
    static std::filesystem::path resourcesFolder();
    // The game's preference folder (created when missing); empty when the system gives none.
    static std::filesystem::path preferenceFolder();

  private:
    struct Parts;

    // The steps of prepare, in order; those that can end the run return its exit code. The log,
    // the store's lock, the resources and the store with the outside pages differ between the
    // desktop and the browser.
    void openLog();
    std::optional<int> lockStore();
    std::optional<int> openWindow(const std::filesystem::path& resourcesRoot);
    void makeServices(const std::filesystem::path& resourcesRoot);
    void openResources(const std::filesystem::path& resourcesRoot);
    void openStoreAndBrowser(const std::filesystem::path& resourcesRoot);
    std::optional<int> makeEngine();
    void makeLoop(const std::filesystem::path& resourcesRoot);

    CommandLine options_;
    bool startWithoutUnknownScene_ = false;
    std::optional<std::string> refusedScene_;
    std::unique_ptr<Parts> parts_;
};

}  // namespace nf::app
