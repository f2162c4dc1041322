/*
 * Runs a simulation from parsed flags to exit code. The main function parses, then either passes
 * the untouched argv to the full-mode function or plays a rules run through runAndReport. While
 * the run lasts, a watcher thread turns SIGINT and SIGTERM into a stop flag shared with SimRunner.
 * The watcher is joined before the report is printed.
 */
#include "sim_front.h"

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <thread>

#include "sim/rules_launch.h"
#include "sim/sim_report.h"
#include "sim_command_line.h"

namespace nf::sim {

namespace {

// Ctrl-C is taken by a watcher thread with sigwait rather than by a handler, so the stop flag
// can stay a local of main: every thread blocks the signals, the watcher alone receives them.
class InterruptWatch {
  public:
    explicit InterruptWatch(std::atomic<bool>& stop) {
        sigemptyset(&set_);
        sigaddset(&set_, SIGINT);
        sigaddset(&set_, SIGTERM);
        sigaddset(&set_, SIGUSR1);  // sent by the destructor to end the watcher
        // A new thread inherits its creator's signal mask, so blocking must come before the
        // watcher and the run's threads start; a thread with the signals unblocked could take one
        // and end the process.
        pthread_sigmask(SIG_BLOCK, &set_, nullptr);
        watcher_ = std::thread([this, &stop] {
            int sig = 0;
            // A repeated Ctrl-C only sets the flag again.
            while (sigwait(&set_, &sig) == 0 && sig != SIGUSR1)
                stop.store(true);
        });
    }
    ~InterruptWatch() {
        // Aimed at the watcher thread alone. If it is not yet in sigwait, the blocked signal stays
        // pending until it is, so the join does not hang.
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
    // An empty run counts as complete, which avoids dividing by zero.
    const double share = total > 0 ? static_cast<double>(done) / static_cast<double>(total) : 1;
    const int filled = static_cast<int>(share * kWidth);
    char bar[kWidth + 1];
    for (int i = 0; i < kWidth; ++i)
        bar[i] = i < filled ? '#' : '.';
    bar[kWidth] = 0;
    const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0;
    // With 45 of 100 spins done in 9 seconds the rate is 5 a second, leaving 55 / 5 = 11 seconds,
    // and 13 of the 30 cells are filled.
    const long left = rate > 0 ? static_cast<long>(static_cast<double>(total - done) / rate) : 0;
    std::fprintf(stderr, "\r[%s] %5.1f %%  %10.0f spins/s  %ld:%02ld:%02ld left ", bar, 100 * share,
                 rate, left / 3600, left / 60 % 60, left % 60);
    std::fflush(stderr);
}

}  // namespace

SimRunner::LaunchFactory SimFront::rulesLaunches(const SimOptions& o) {
    // The options are captured by reference, so they must outlive the factory.
    return [&o](std::uint32_t seed) -> std::unique_ptr<SimLaunch> {
        return std::make_unique<RulesLaunch>(
            RulesLaunch::Setup{seed, o.bet, o.doubleLimit, o.clockStart});
    };
}

int SimFront::runAndReport(const SimOptions& o, const SimRunner::LaunchFactory& factory) {
    std::atomic<bool> stop{false};
    SimRunner::Result result;
    {
        // Declared after stop, whose reference the watcher thread uses, and closed with this block
        // so the thread is gone before the report.
        InterruptWatch watch(stop);
        const bool showProgress = o.progress && isatty(STDERR_FILENO);
        result = SimRunner::run(
            o, factory, stop,
            showProgress ? SimRunner::Progress(drawProgress) : SimRunner::Progress());
        // Blanks the bar, then returns to the line start.
        if (showProgress)
            std::fprintf(stderr, "\r%79s\r", "");
    }

    const SimReport report(result.tally, o, result.seconds, result.interrupted);
    std::cout << report.table();
    if (!o.jsonPath.empty()) {
        std::ofstream json(o.jsonPath, std::ios::binary | std::ios::trunc);
        json << report.json();
        // Flushing brings out write errors, and a file that failed to open fails here too.
        if (!json.flush()) {
            std::cerr << "ninefold-sim: could not write " << o.jsonPath << "\n";
            return 1;
        }
    }
    // The report so far is printed even when a launch failed. An interrupted run without an error
    // still returns 0.
    if (!result.error.empty()) {
        std::cerr << "ninefold-sim: a launch failed: " << result.error << "\n";
        return 1;
    }
    return 0;
}

int SimFront::main(int argc, char** argv, FullMode full) {
    int exitCode = 0;
    const std::optional<SimOptions> parsed = SimCommandLine::parse(argc, argv, exitCode);
    // Asking for help also ends here, with code 0.
    if (!parsed)
        return exitCode;
    if (parsed->mode == SimOptions::Mode::Full)
        return full(*parsed, argv);
    return runAndReport(*parsed, rulesLaunches(*parsed));
}

}  // namespace nf::sim
