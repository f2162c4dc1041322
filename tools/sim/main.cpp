// ninefold-sim: parses the flags, plays the spins on every thread asked for, and prints the
// report (also when Ctrl-C ends the run early: the report so far).
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <thread>

#include "app/game_program.h"
#include "platform/sdl/sdl_resources.h"
#include "sim/full_launch.h"
#include "sim/rules_launch.h"
#include "sim/sim_report.h"
#include "sim/sim_runner.h"
#include "sim_command_line.h"

namespace {

using nf::sim::SimOptions;

// Ctrl-C is taken by a watcher thread with sigwait rather than by a handler, so the stop flag
// can stay a local of main: every thread blocks the signals, the watcher alone receives them.
class InterruptWatch {
  public:
    explicit InterruptWatch(std::atomic<bool>& stop) {
        sigemptyset(&set_);
        sigaddset(&set_, SIGINT);
        sigaddset(&set_, SIGTERM);
        sigaddset(&set_, SIGUSR1);  // sent by the destructor to end the watcher
        pthread_sigmask(SIG_BLOCK, &set_, nullptr);
        watcher_ = std::thread([this, &stop] {
            int sig = 0;
            while (sigwait(&set_, &sig) == 0 && sig != SIGUSR1)
                stop.store(true);
        });
    }
    ~InterruptWatch() {
        pthread_kill(watcher_.native_handle(), SIGUSR1);
        watcher_.join();
    }
    InterruptWatch(const InterruptWatch&) = delete;
    InterruptWatch& operator=(const InterruptWatch&) = delete;

  private:
    sigset_t set_{};
    std::thread watcher_;
};

// "[#####.....]  45.0 %  123,456 spins/s  1:23 left", redrawn in place on a terminal.
void drawProgress(std::int64_t done, std::int64_t total, double seconds) {
    constexpr int kWidth = 30;
    const double share = total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 1;
    const int filled = static_cast<int>(share * kWidth);
    char bar[kWidth + 1];
    for (int i = 0; i < kWidth; ++i)
        bar[i] = i < filled ? '#' : '.';
    bar[kWidth] = 0;
    const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0;
    const long left = rate > 0 ? static_cast<long>(static_cast<double>(total - done) / rate) : 0;
    std::fprintf(stderr, "\r[%s] %5.1f %%  %10.0f spins/s  %ld:%02ld:%02ld left ", bar, 100 * share,
                 rate, left / 3600, left / 60 % 60, left % 60);
    std::fflush(stderr);
}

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

}  // namespace

int main(int argc, char** argv) {
    int exitCode = 0;
    const std::optional<SimOptions> parsed = nf::sim::SimCommandLine::parse(argc, argv, exitCode);
    if (!parsed)
        return exitCode;
    const SimOptions& o = *parsed;

    std::unique_ptr<nf::sdl::SdlResources> resources;
    nf::sim::SimRunner::LaunchFactory factory;
    if (o.mode == SimOptions::Mode::Rules) {
        factory = [&o](std::uint32_t seed) -> std::unique_ptr<nf::sim::SimLaunch> {
            return std::make_unique<nf::sim::RulesLaunch>(
                nf::sim::RulesLaunch::Setup{seed, o.bet, o.doubleLimit, o.clockStart});
        };
    } else {
        // One resources folder for every launch: pictures and clips are read once per run.
        const std::filesystem::path root = nf::app::GameProgram::resourcesFolder();
        if (!std::filesystem::is_directory(root)) {
            std::cerr << "ninefold-sim: no resources folder at " << root.string() << " (set "
                      << nf::app::GameProgram::kResourcesEnv << ")\n";
            return 1;
        }
        resources = std::make_unique<nf::sdl::SdlResources>(root, nullptr);
        factory = [&o, &resources](std::uint32_t seed) -> std::unique_ptr<nf::sim::SimLaunch> {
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
    }

    std::atomic<bool> stop{false};
    nf::sim::SimRunner::Result result;
    {
        InterruptWatch watch(stop);
        const bool showProgress = o.progress && isatty(STDERR_FILENO);
        result = nf::sim::SimRunner::run(o, factory, stop,
                                         showProgress ? nf::sim::SimRunner::Progress(drawProgress)
                                                      : nf::sim::SimRunner::Progress());
        if (showProgress)
            std::fprintf(stderr, "\r%79s\r", "");
    }

    const nf::sim::SimReport report(result.tally, o, result.seconds, result.interrupted);
    std::cout << report.table();
    if (!o.jsonPath.empty()) {
        std::ofstream json(o.jsonPath, std::ios::binary | std::ios::trunc);
        json << report.json();
        if (!json.flush()) {
            std::cerr << "ninefold-sim: could not write " << o.jsonPath << "\n";
            return 1;
        }
    }
    if (!result.error.empty()) {
        std::cerr << "ninefold-sim: a launch failed: " << result.error << "\n";
        return 1;
    }
    return 0;
}
