#include "sim/sim_runner.h"

#include <chrono>
#include <exception>
#include <thread>
#include <vector>

namespace nf::sim {

namespace {

std::uint64_t splitmix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

// One thread's own slot: its progress, on a cache line of its own.
struct alignas(64) Lane {
    std::atomic<std::int64_t> done{0};
    SpinTally tally;
    std::string error;
};

void playLane(const SimOptions& o, const SimRunner::LaunchFactory& factory,
              const std::atomic<bool>& stop, std::atomic<bool>& failed, int t, Lane& lane) {
    auto halted = [&] {
        return stop.load(std::memory_order_relaxed) || failed.load(std::memory_order_relaxed);
    };
    const std::int64_t share = SimRunner::shareOf(o.spins, o.threads, t);
    std::int64_t played = 0;
    std::int64_t generation = 0;
    try {
        while (played < share && !halted()) {
            std::unique_ptr<SimLaunch> launch =
                factory(SimRunner::launchSeed(o.seed, t, generation++));
            std::int64_t life = 0;
            while (played < share && life < o.retireAfter && !halted()) {
                lane.tally.add(launch->playSpin(), o.bet);
                ++played;
                ++life;
                lane.done.store(played, std::memory_order_relaxed);
            }
            launch->addEvents(lane.tally);
        }
    } catch (const std::exception& e) {
        lane.error = e.what();
        failed.store(true);
    }
}

}  // namespace

std::uint32_t SimRunner::launchSeed(std::uint32_t runSeed, int thread, std::int64_t generation) {
    const std::uint64_t mixed =
        splitmix(splitmix(splitmix(runSeed) ^ static_cast<std::uint64_t>(thread)) ^
                 static_cast<std::uint64_t>(generation));
    return static_cast<std::uint32_t>(mixed >> 32);
}

std::int64_t SimRunner::shareOf(std::int64_t spins, int threads, int t) {
    return spins / threads + (t < spins % threads ? 1 : 0);
}

SimRunner::Result SimRunner::run(const SimOptions& o, const LaunchFactory& factory,
                                 const std::atomic<bool>& stop, const Progress& progress) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };

    std::vector<Lane> lanes(static_cast<std::size_t>(o.threads));
    std::atomic<int> running{o.threads};
    std::atomic<bool> failed{false};
    std::vector<std::thread> threads;
    threads.reserve(lanes.size());
    for (int t = 0; t < o.threads; ++t)
        threads.emplace_back([&, t] {
            playLane(o, factory, stop, failed, t, lanes[static_cast<std::size_t>(t)]);
            running.fetch_sub(1);
        });

    auto doneSoFar = [&] {
        std::int64_t d = 0;
        for (const Lane& l : lanes)
            d += l.done.load(std::memory_order_relaxed);
        return d;
    };
    double lastShown = 0;
    while (running.load() > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollMillis));
        if (progress && elapsed() - lastShown >= kProgressPeriod) {
            lastShown = elapsed();
            progress(doneSoFar(), o.spins, lastShown);
        }
    }
    for (std::thread& th : threads)
        th.join();

    Result r;
    r.seconds = elapsed();
    for (const Lane& l : lanes) {
        r.tally.merge(l.tally);
        if (r.error.empty() && !l.error.empty())
            r.error = l.error;
    }
    r.interrupted = r.tally.spins < o.spins;
    return r;
}

}  // namespace nf::sim
