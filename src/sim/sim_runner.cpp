/*
 * Plays a run by letting worker threads pull numbered chunks of spins from one shared Chunks
 * object and hand back a tally for each. A worker loops in playLane: it takes a chunk, makes a
 * launch from that chunk's seed, plays it and finishes it. Meanwhile run polls on the calling
 * thread, sums the lanes' counters for the progress call, and joins the workers before it reads
 * the total and the error texts. A stop request or an exception in one worker makes the others
 * leave after the spin in hand.
 */
#include "sim/sim_runner.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <map>
#include <mutex>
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

// One thread's progress, on a cache line of its own.
struct alignas(64) Lane {
    std::atomic<std::int64_t> done{0};
};

// The run's shared state: the next chunk to take and the tallies of finished chunks, added to
// the total in chunk order as soon as every chunk before them is in.
class Chunks {
  public:
    Chunks(std::int64_t spins, std::int64_t size) : spins_(spins), size_(size) {}

    // The next chunk's number and spins; false once every chunk is taken.
    bool take(std::int64_t& chunk, std::int64_t& spins) {
        // The fetch_add gives each caller a different number, and it keeps counting past the end.
        // With 2500 spins in chunks of 1000, chunks 0 to 2 get 1000, 1000 and 500 spins; chunk 3
        // would start at 3000 and is refused.
        chunk = next_.fetch_add(1, std::memory_order_relaxed);
        const std::int64_t first = chunk * size_;
        if (first >= spins_)
            return false;
        spins = std::min(size_, spins_ - first);
        return true;
    }

    void finish(std::int64_t chunk, const SpinTally& tally) {
        const std::lock_guard<std::mutex> lock(mutex_);
        // merged_ is the number of the next chunk to add. If chunk 2 ends before chunk 1 it waits
        // here, and finishing 1 then adds both. The fixed order matters because sums of doubles
        // depend on the order of adding.
        pending_.emplace(chunk, tally);
        for (auto it = pending_.begin(); it != pending_.end() && it->first == merged_;
             it = pending_.erase(it), ++merged_)
            total_.merge(it->second);
    }

    // Once every thread has ended: the total, with what an interrupted run left out of order.
    SpinTally total() {
        const std::lock_guard<std::mutex> lock(mutex_);
        // A chunk lost to an exception leaves a gap that holds back the later ones; the map still
        // yields them in chunk order.
        for (const auto& [chunk, tally] : pending_)
            total_.merge(tally);
        pending_.clear();
        return total_;
    }

  private:
    const std::int64_t spins_, size_;
    std::atomic<std::int64_t> next_{0};
    std::mutex mutex_;
    std::map<std::int64_t, SpinTally> pending_;
    std::int64_t merged_ = 0;
    SpinTally total_;
};

void playLane(const SimOptions& o, const SimRunner::LaunchFactory& factory,
              const std::atomic<bool>& stop, std::atomic<bool>& failed, Chunks& chunks, Lane& lane,
              std::string& error) {
    auto halted = [&] {
        return stop.load(std::memory_order_relaxed) || failed.load(std::memory_order_relaxed);
    };
    std::int64_t played = 0;
    std::int64_t chunk = 0, spins = 0;
    try {
        while (!halted() && chunks.take(chunk, spins)) {
            std::unique_ptr<SimLaunch> launch = factory(SimRunner::chunkSeed(o.seed, chunk));
            SpinTally tally;
            for (std::int64_t i = 0; i < spins && !halted(); ++i) {
                tally.add(launch->playSpin(), o.bet);
                lane.done.store(++played, std::memory_order_relaxed);
            }
            // A halted chunk is finished too, so the spins it did play are counted. An exception
            // skips this step and drops the chunk's tally.
            launch->addEvents(tally);
            chunks.finish(chunk, tally);
        }
    } catch (const std::exception& e) {
        error = e.what();
        failed.store(true);
    }
}

}  // namespace

std::uint32_t SimRunner::chunkSeed(std::uint32_t runSeed, std::int64_t chunk) {
    // The run seed is mixed before the chunk number goes in, so nearby run seeds do not simply
    // swap chunk seeds.
    const std::uint64_t mixed = splitmix(splitmix(runSeed) ^ static_cast<std::uint64_t>(chunk));
    return static_cast<std::uint32_t>(mixed >> 32);
}

SimRunner::Result SimRunner::run(const SimOptions& o, const LaunchFactory& factory,
                                 const std::atomic<bool>& stop, const Progress& progress) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };

    // A chunk size of 0 would make take hand out empty chunks without end, hence the minimum of 1.
    Chunks chunks(o.spins, std::max<std::int64_t>(1, o.launchSpins()));
    std::vector<Lane> lanes(static_cast<std::size_t>(o.threads));
    // Each worker writes only its own slot, and the slots are read after the joins, so they need
    // no lock.
    std::vector<std::string> errors(lanes.size());
    std::atomic<int> running{o.threads};
    std::atomic<bool> failed{false};
    std::vector<std::thread> threads;
    threads.reserve(lanes.size());
    for (int t = 0; t < o.threads; ++t)
        threads.emplace_back([&, t] {
            const auto i = static_cast<std::size_t>(t);
            playLane(o, factory, stop, failed, chunks, lanes[i], errors[i]);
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
    r.tally = chunks.total();
    // Keeps the first error by thread number, which need not be the earliest in time.
    for (const std::string& e : errors)
        if (r.error.empty() && !e.empty())
            r.error = e;
    r.interrupted = r.tally.spins < o.spins;
    return r;
}

}  // namespace nf::sim
