#pragma once
// SimRunner: plays a run's spins on its threads. Each thread plays its share on launches of its
// own, each retired after `retireAfter` spins and replaced by a fresh one with its own seed, so
// no launch's 32-bit statistics ever wrap. Seeds follow from the run's seed, the thread and the
// launch's number alone: the same options give the same report. Threads share nothing but their
// own progress counters and the stop flag.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "sim/sim_launch.h"
#include "sim/sim_options.h"
#include "sim/spin_tally.h"

namespace nf::sim {

class SimRunner {
  public:
    using LaunchFactory = std::function<std::unique_ptr<SimLaunch>(std::uint32_t seed)>;
    // Called on the calling thread about every `kProgressPeriod` seconds while the run lasts.
    using Progress = std::function<void(std::int64_t done, std::int64_t total, double seconds)>;
    static constexpr double kProgressPeriod = 0.25;
    static constexpr int kPollMillis = 10;

    struct Result {
        SpinTally tally;
        double seconds = 0;
        bool interrupted = false;  // stopped before every spin was played
        std::string error;         // a launch failed: what went wrong (the run stops)
    };

    // The seed of launch number `generation` on `thread` (splitmix64 of the three).
    static std::uint32_t launchSeed(std::uint32_t runSeed, int thread, std::int64_t generation);
    // The spins thread t of `threads` plays out of `spins`.
    static std::int64_t shareOf(std::int64_t spins, int threads, int t);

    // Plays options.spins spins on options.threads threads; `stop` (set from a signal handler)
    // ends every thread after the spin it is playing.
    static Result run(const SimOptions& options, const LaunchFactory& factory,
                      const std::atomic<bool>& stop, const Progress& progress = {});
};

}  // namespace nf::sim
