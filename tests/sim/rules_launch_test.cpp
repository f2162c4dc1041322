// Rules-only play: a fixed seed reproduces its report, every credit of the round reaches the
// balance, and launches are retired and replaced without changing what a run means.
#include "sim/rules_launch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>

#include "persistence/game_screen_record.h"
#include "sim/piece_fade.h"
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
    // Without the run time and the thread count it was asked for, the only inputs a report
    // repeats that do not come from the spins.
    SimOptions shown = o;
    shown.threads = 1;
    return SimReport(r.tally, shown, 0, false).json();
}

TEST(RulesSimulation, FixedSeedReproducesTheReport) {
    SimOptions o;
    o.spins = 4000;
    o.threads = 2;
    o.seed = 7;
    o.doubleLimit = 2;
    o.retireAfter = 1500;  // three launches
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

// What a launch has made of the game: the saved record, what the round keeps beside it, the
// balance, the clock and the daily events.
std::string stateOf(const RulesLaunch& l) {
    persistence::DataPackString pack;
    persistence::GameScreenRecord::saveGame(pack, l.record());
    const auto& r = l.record();
    return pack.encode() + " state " + std::to_string(r.state) + " waittm " +
           std::to_string(r.waitTime) + " win " + std::to_string(r.win) + " paid " +
           std::to_string(r.paid) + " credit " + std::to_string(l.balance().credit) + " at " +
           std::to_string(l.now().millis()) + " ticks " + std::to_string(l.ticks()) + " draws " +
           std::to_string(l.stage().bingoDraws) + " lines " + std::to_string(l.stage().bingoLines) +
           " bonuses " + std::to_string(l.stage().dayBonuses) + " top-ups " +
           std::to_string(l.topUps()) + " coins " + std::to_string(l.round().coinCount) +
           " beats " + std::to_string(l.round().lampBeat);
}

// The waits answered at once (count-ups, beats, piece fades) against the same spins played tick
// by tick, beat by beat and frame by frame: spin for spin the same record, balance and clock.
TEST(RulesSimulation, ClosedFormWaitsPlayTheSameSpinsAsSteppedOnes) {
    for (const auto& [seed, bet, limit] : {std::tuple{3u, 8, 0}, {19u, 80, 0}, {4u, 16, 3}}) {
        RulesLaunch::Setup setup{seed, bet, limit,
                                 services::DateTime::fromMillis(SimOptions::kDefaultClockMillis)};
        RulesLaunch closed(setup);
        setup.closedForm = false;
        RulesLaunch stepped(setup);
        SpinTally tally;
        for (int i = 0; i < 6000; ++i) {
            const RecordCounters a = closed.playSpin(), b = stepped.playSpin();
            tally.add(a, bet);
            ASSERT_EQ(a.totalOut(), b.totalOut()) << "seed " << seed << " spin " << i;
            if (i % 500 == 0 || a.roundWin() > 0) {
                ASSERT_EQ(stateOf(closed), stateOf(stepped)) << "seed " << seed << " spin " << i;
            }
        }
        EXPECT_EQ(stateOf(closed), stateOf(stepped));
        // The spins went through every kind of wait: large wins with coins, a feature series,
        // pieces, the daily draw.
        std::int64_t past20x = 0;
        for (int b = SpinTally::bucketOf(20 * bet, bet); b < SpinTally::kBuckets; ++b)
            past20x += tally.histogram[static_cast<std::size_t>(b)];
        EXPECT_GT(past20x, 0) << "seed " << seed;
        EXPECT_GT(tally.features[RecordCounters::kButterflyBonus].count, 0) << "seed " << seed;
        EXPECT_GT(closed.stage().bingoDraws, 0) << "seed " << seed;
    }
}

// A piece's fade counted in closed form against the fade played frame by frame, over fade-in
// speeds across the whole range a piece draws (every 61st float from 0.002 to 0.004, both ends).
TEST(RulesSimulation, PieceFadeCountsTheFramesOfTheFadeItself) {
    std::vector<float> speeds = {0.002f, 0.004f, std::nextafter(0.004f, 0.0f)};
    for (float c = 0.002f; c < 0.004f;) {
        speeds.push_back(c);
        for (int i = 0; i < 61; ++i)
            c = std::nextafter(c, 1.0f);
    }
    int checked = 0;
    for (float c : speeds)
        for (bool caught : {false, true}) {
            const std::optional<int> frames = PieceFade::frames(caught, c);
            ASSERT_TRUE(frames) << c;
            ASSERT_EQ(*frames, PieceFade::steppedFrames(caught, c))
                << (caught ? "caught" : "missed") << " at fade-in " << c;
            ++checked;
        }
    EXPECT_GT(checked, 250'000);
    // A speed no fade can draw is left to the frame-by-frame count.
    EXPECT_FALSE(PieceFade::frames(false, 0.0f));
    EXPECT_FALSE(PieceFade::frames(true, std::numeric_limits<float>::denorm_min()));
}

// Chunks are handed to whichever thread is free, but each chunk's launch and the order its tally
// is added in follow from the seed alone: any thread count gives the same report, to the digit.
TEST(RulesSimulation, TheReportDoesNotDependOnTheThreadCount) {
    SimOptions o;
    o.spins = 9000;
    o.seed = 41;
    o.retireAfter = 700;  // 13 chunks, the last one short
    o.threads = 1;
    const std::string one = reportOf(o);
    o.threads = 4;
    EXPECT_EQ(one, reportOf(o));
    o.threads = 13;
    EXPECT_EQ(one, reportOf(o));
    EXPECT_NE(SimRunner::chunkSeed(1, 0), SimRunner::chunkSeed(1, 1));
    EXPECT_NE(SimRunner::chunkSeed(1, 0), SimRunner::chunkSeed(2, 0));
}

}  // namespace
}  // namespace nf::sim
