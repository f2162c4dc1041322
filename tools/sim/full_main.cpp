// ninefold-sim-full: the simulator with the real game headless for its full mode (and the rules
// mode too, like ninefold-sim). ninefold-sim hands a full-mode run to it, so that the rules-only
// program links none of the game's presentation, pictures or sound.
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/game_program.h"
#include "platform/sdl/sdl_resources.h"
#include "sim/full_launch.h"
#include "sim_front.h"

namespace {

// A full-mode launch that leaves its store saved as the game stands when it is retired, so
// --prefs holds the final game.
class FinalSave : public nf::sim::FullLaunch {
  public:
    using FullLaunch::FullLaunch;
    ~FinalSave() override {
        if (!saveNow())
            std::cerr << "ninefold-sim: the final save failed\n";
    }
    FinalSave(const FinalSave&) = delete;
    FinalSave& operator=(const FinalSave&) = delete;
};

int playFullMode(const nf::sim::SimOptions& o, char**) {
    // One resources folder for every launch: pictures and clips are read once per run.
    const std::filesystem::path root = nf::app::GameProgram::resourcesFolder();
    if (!std::filesystem::is_directory(root)) {
        std::cerr << "ninefold-sim: no resources folder at " << root.string() << " (set "
                  << nf::app::GameProgram::kResourcesEnv << ")\n";
        return 1;
    }
    const auto resources = std::make_unique<nf::sdl::SdlResources>(root, nullptr);
    const auto factory = [&o,
                          &resources](std::uint32_t seed) -> std::unique_ptr<nf::sim::SimLaunch> {
        nf::sim::FullLaunch::Setup setup;
        setup.seed = seed;
        setup.bet = o.bet;
        setup.doubleLimit = o.doubleLimit;
        setup.clockStart = o.clockStart;
        setup.resources = resources.get();
        setup.prefsPath = o.prefsPath;
        if (o.prefsPath.empty())
            return std::make_unique<nf::sim::FullLaunch>(setup);
        return std::make_unique<FinalSave>(setup);
    };
    return nf::sim::SimFront::runAndReport(o, factory);
}

}  // namespace

int main(int argc, char** argv) {
    return nf::sim::SimFront::main(argc, argv, playFullMode);
}
