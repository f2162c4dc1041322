// Rules-only play: a fixed seed reproduces its report, every credit of the round reaches the
// balance, and launches are retired and replaced without changing what a run means.
#include "sim/rules_launch.h"

#include <gtest/gtest.h>

#include <atomic>

#include "sim/sim_report.h"
#include "sim/sim_runner.h"

namespace nf::sim {
namespace {

SimRunner::LaunchFactory rulesFactory(const SimOptions& o) {
    return [&o](std::uint32_t seed) -> std::unique_ptr<SimLaunch> {
        return std::make_unique<RulesLaunch>(
            RulesLaunch::Setup{seed, o.bet, o.doubleLimit, o.clockStart});
    };
}

std::string reportOf(const SimOptions& o) {
    std::atomic<bool> stop{false};
    const SimRunner::Result r = SimRunner::run(o, rulesFactory(o), stop);
    EXPECT_TRUE(r.error.empty()) << r.error;
    EXPECT_FALSE(r.interrupted);
    // Without the run time, which is the only thing allowed to differ.
    return SimReport(r.tally, o, 0, false).json();
}

TEST(RulesSimulation, FixedSeedReproducesTheReport) {
    SimOptions o;
    o.spins = 4000;
    o.threads = 2;
    o.seed = 7;
    o.doubleLimit = 2;
    o.retireAfter = 1500;  // each thread retires a launch on the way
    const std::string first = reportOf(o);
    EXPECT_EQ(first, reportOf(o));
    o.seed = 8;
    EXPECT_NE(first, reportOf(o));
}

// The balance moves only by what the round counts: bets and stakes out, wins and returns in.
TEST(RulesSimulation, EveryCreditOfTheRoundReachesTheBalance) {
    for (int limit : {0, 3}) {
        RulesLaunch launch(
            {11, 24, limit, services::DateTime::fromMillis(SimOptions::kDefaultClockMillis)});
        SpinTally tally;
        for (int i = 0; i < 3000; ++i)
            tally.add(launch.playSpin(), 24);
        launch.addEvents(tally);
        const auto& rec = launch.record();
        EXPECT_EQ(tally.spins, 3000);
        EXPECT_EQ(rec.datasNormal[0], 3000);
        EXPECT_EQ(std::int64_t{launch.balance().credit} + rec.win,
                  record::SaveDataState::kFreshCredit + tally.topUps * RulesLaunch::kWalletTopUp -
                      tally.totalIn + tally.totalOut)
            << "double-up limit " << limit;
        EXPECT_TRUE(rec.state == record::RoundState::Gameover ||
                    rec.state == record::RoundState::Ready);
        if (limit > 0) {
            EXPECT_GT(tally.doubleUp.tries, 0);
            EXPECT_LE(tally.doubleUp.tries, 3 * tally.doubleUp.duels);
        } else {
            EXPECT_EQ(tally.doubleUp.tries, 0);
        }
        // About 5 s of screen time a spin: several 12-hour draws over 3000 spins.
        EXPECT_GT(tally.bingoDraws, 0);
    }
}

TEST(RulesSimulation, SharesAndSeedsSplitTheRunWithoutOverlap) {
    std::int64_t sum = 0;
    for (int t = 0; t < 7; ++t)
        sum += SimRunner::shareOf(1000, 7, t);
    EXPECT_EQ(sum, 1000);
    EXPECT_NE(SimRunner::launchSeed(1, 0, 0), SimRunner::launchSeed(1, 1, 0));
    EXPECT_NE(SimRunner::launchSeed(1, 0, 0), SimRunner::launchSeed(1, 0, 1));
    EXPECT_EQ(SimRunner::launchSeed(5, 2, 3), SimRunner::launchSeed(5, 2, 3));
}

}  // namespace
}  // namespace nf::sim
