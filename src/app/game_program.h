#pragma once
// GameProgram: one run of the game from parsed flags. It builds the platform services (real ones
// in a window; fake clock, silent audio and recording browser headless), the Launch and the
// engine, registers the game's scenes, checks the script and the start scene before the first
// frame, and runs the frame loop in a window or headless.
//
// Exit codes: 0 when the run ended as asked (frame limit or quit), 1 when it could not run (no
// display in windowed mode, no start-up scene, a screenshot not written), 2 for a bad script or
// an unknown --scene.
#include <filesystem>

#include "app/command_line.h"

namespace nf::app {

class GameProgram {
  public:
    static constexpr const char* kOrganisation = "Ninefold";
    static constexpr const char* kApplication = "ninefold";
    static constexpr const char* kLogFileName = "ninefold.log";
    static constexpr const char* kResourcesEnv = "NINEFOLD_RESOURCES";
    static constexpr const char* kStartupScene = "Startup";

    static int run(const CommandLine& options);

    // <exe dir>/resources, or the folder named by NINEFOLD_RESOURCES.
    static std::filesystem::path resourcesFolder();
    // The game's preference folder (created when missing); empty when the system gives none.
    static std::filesystem::path preferenceFolder();
};

}  // namespace nf::app
