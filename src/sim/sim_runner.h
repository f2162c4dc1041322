#pragma once
// SimRunner: plays a run's spins on its threads. The run is cut into chunks of the mode's launch
// length (SimOptions::launchSpins), each played on a fresh launch whose seed follows from the
// run's seed and the chunk's number alone; a thread takes the next chunk not yet taken as soon as
// it has finished one, so threads finish together however fast each runs. Chunks' tallies are
// added up in chunk order: the same seed and spins give the same report on any number of threads.
// No launch lives long enough for its 32-bit statistics to wrap. Threads share the chunk counter,
// the finished tallies (under a lock, once a chunk), their own progress counters and the stop flag.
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

    // The seed of the launch that plays chunk number `chunk` (splitmix64 of the two).
    static std::uint32_t chunkSeed(std::uint32_t runSeed, std::int64_t chunk);

    // Plays options.spins spins on options.threads threads; `stop` (set from a signal handler)
    // ends every thread after the spin it is playing.
    static Result run(const SimOptions& options, const LaunchFactory& factory,
                      const std::atomic<bool>& stop, const Progress& progress = {});
};

}  // namespace nf::sim
