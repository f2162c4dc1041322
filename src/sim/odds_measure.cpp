/*
 * Measures the odds by playing many seeded batches of rules-only launches and turning their
 * tallies into percentages with intervals. For a bet, `measure` plays its batches through `run`,
 * keeps each batch's figures for the spread and merges the tallies for the central value;
 * `freshGames` and `median` then find how long a limited balance lasts. The merged tallies of the
 * bets give the hit and feature rates, and a last set of batches with one double-up try gives the
 * duel shares. Seeds derive from the setup's seed by stream and batch, so the order in which
 * things are played does not choose them.
 */
#include "sim/odds_measure.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "record/game_screen_state.h"
#include "sim/rules_launch.h"
#include "sim/sim_options.h"
#include "sim/sim_report.h"
#include "sim/sim_runner.h"

namespace nf::sim {

namespace {

// A figure found over all batches, with an interval from the batches' spread: spins within one
// launch are not quite independent (the rate steering), so their spread, not a count's, says how
// far another measurement of the same size may land.
OddsMeasure::Figure fromBatches(double pooled, const std::vector<double>& batches) {
    // At least two batches are needed, since the variance below divides by k - 1.
    const auto k = static_cast<double>(batches.size());
    double mean = 0;
    for (double b : batches)
        mean += b / k;
    double squares = 0;
    for (double b : batches)
        squares += (b - mean) * (b - mean);
    // squares / (k - 1) estimates the variance of one batch; dividing by k again gives that of the
    // mean of k batches.
    const double se = std::sqrt(squares / (k - 1) / k);
    // The root of 2 is there because two measurements, each with its own error, are compared: a
    // standard error of 0.1 gives 4 * 1.414 * 0.1, about 0.57 either way.
    const double half = OddsMeasure::kZ * std::sqrt(2.0) * se;
    // The interval is centred on the pooled figure, not on the batches' mean; a share cannot be
    // negative, so the low end stops at 0.
    return {pooled, std::max(0.0, pooled - half), pooled + half};
}

SimOptions optionsFor(const OddsMeasure::Setup& setup, int bet, std::int64_t spins, int doubleLimit,
                      std::uint32_t seed) {
    SimOptions o;
    o.mode = SimOptions::Mode::Rules;
    o.spins = spins;
    o.threads = setup.threads;
    o.bet = bet;
    o.doubleLimit = doubleLimit;
    o.seed = seed;
    o.progress = false;
    return o;
}

SimRunner::Result run(const SimOptions& o) {
    // Never set, so nothing here asks the run to end early.
    const std::atomic<bool> stop{false};
    SimRunner::Result result = SimRunner::run(
        o,
        [&o](std::uint32_t seed) -> std::unique_ptr<SimLaunch> {
            return std::make_unique<RulesLaunch>(
                RulesLaunch::Setup{seed, o.bet, o.doubleLimit, o.clockStart});
        },
        stop);
    // A failed launch ends the whole measurement, so a partial tally never enters a figure.
    if (!result.error.empty())
        throw std::runtime_error("a launch failed: " + result.error);
    return result;
}

// Plays `games` fresh games at `bet`, each until its credits cannot cover the bet, on `threads`
// threads; returns the spins each lasted, sorted.
std::vector<std::int64_t> freshGames(const OddsMeasure::Setup& setup, int bet, std::uint32_t seed) {
    // One slot per game, sized before the threads start: each thread writes only the slots of the
    // games it drew, so no lock is needed.
    std::vector<std::int64_t> spins(static_cast<std::size_t>(setup.gamesPerBet), 0);
    std::atomic<int> next{0};
    auto play = [&] {
        for (int game = next.fetch_add(1); game < setup.gamesPerBet; game = next.fetch_add(1)) {
            // Seeded by the game's number, not by the thread that plays it, so the thread count
            // does not change the results.
            RulesLaunch::Setup s{SimRunner::chunkSeed(seed, game), bet, 0, SimOptions{}.clockStart};
            // Without a refilled wallet the balance can run out, which is what ends the loop
            // below.
            s.bottomless = false;
            RulesLaunch launch(s);
            std::int64_t n = 0;
            while (launch.coversBet()) {
                launch.playSpin();
                ++n;
            }
            spins[static_cast<std::size_t>(game)] = n;
        }
    };
    std::vector<std::thread> threads;
    // Starts at 1 because the calling thread plays too; with one thread none is spawned.
    for (int t = 1; t < setup.threads; ++t)
        threads.emplace_back(play);
    play();
    for (std::thread& t : threads)
        t.join();
    std::sort(spins.begin(), spins.end());
    return spins;
}

// The median of sorted `spins` with the ranks another sample of the same size would put its
// median at, almost surely (a rank's spread is sqrt(n) / 2).
OddsMeasure::Figure median(const std::vector<std::int64_t>& spins) {
    const auto n = static_cast<std::int64_t>(spins.size());
    const std::int64_t mid = n / 2;
    // For 20,001 games this is 401 (400.01 rounded up), so the interval runs from rank 9,599 to
    // rank 10,401 around rank 10,000.
    const auto spread = static_cast<std::int64_t>(
        std::ceil(OddsMeasure::kZ * std::sqrt(2.0) * std::sqrt(static_cast<double>(n)) / 2));
    // In a small sample the ranks can pass the ends: 9 games give 4 - 9 and 4 + 9, held to 0 and
    // 8. The sample must not be empty.
    auto at = [&](std::int64_t rank) {
        return static_cast<double>(
            spins[static_cast<std::size_t>(std::clamp<std::int64_t>(rank, 0, n - 1))]);
    };
    return {at(mid), at(mid - spread), at(mid + spread)};
}

}  // namespace

OddsMeasure::Odds OddsMeasure::measure(const Setup& setup) {
    Odds odds;
    odds.seed = setup.seed;
    odds.spinsPerBet = setup.spinsPerBet;
    odds.gamesPerBet = setup.gamesPerBet;
    odds.duelSpins = setup.duelSpins;
    constexpr int kMin = record::GameScreenState::kBetMin;
    // Every batch on a seed of its own: bet i's batches, then its fresh games, then the duels.
    auto seedOf = [&](int stream, int batch) {
        // Batch numbers stay below kBatches, so streams never overlap: stream 3, batch 5 is number
        // 125.
        return SimRunner::chunkSeed(setup.seed, std::int64_t{stream} * kBatches + batch);
    };
    SpinTally all;
    std::vector<double> hits;
    std::array<std::vector<double>, SpinTally::kFeatures> features;
    for (int i = 0; i < kBets; ++i) {
        const int bet = kMin * (i + 1);
        SpinTally atBet;
        std::vector<double> paid;
        for (int b = 0; b < kBatches; ++b) {
            // Integer division: 80,000,000 spins make 40 batches of 2,000,000, and a remainder
            // would not be played.
            const SimOptions o =
                optionsFor(setup, bet, setup.spinsPerBet / kBatches, 0, seedOf(2 * i, b));
            const SpinTally t = run(o).tally;
            const SimReport report(t, o, 0, false);
            paid.push_back(report.payoutPercent().value);
            // Unlike `paid`, which starts afresh for each bet, the hits and features gather the
            // batches of all bets.
            hits.push_back(100 * report.hitFrequency().value);
            for (int k = 0; k < SpinTally::kFeatures; ++k)
                features[static_cast<std::size_t>(k)].push_back(1000 *
                                                                report.featurePer1000(k).value);
            atBet.merge(t);
        }
        // Nothing is played with these options; they only describe the merged tally to the report,
        // so the seed does not matter.
        const SimOptions o = optionsFor(setup, bet, atBet.spins, 0, 0);
        odds.bets[static_cast<std::size_t>(i)] = {
            bet, fromBatches(SimReport(atBet, o, 0, false).payoutPercent().value, paid),
            median(freshGames(setup, bet, seedOf(2 * i + 1, 0)))};
        all.merge(atBet);
    }
    // The merged tally mixes bets while the options name one, so only per-spin frequencies are
    // read from this report, not a payout.
    const SimOptions pooled = optionsFor(setup, kMin, all.spins, 0, 0);
    const SimReport overall(all, pooled, 0, false);
    odds.hitPercent = fromBatches(100 * overall.hitFrequency().value, hits);
    for (int k = 0; k < SpinTally::kFeatures; ++k)
        odds.featurePerMillion[static_cast<std::size_t>(k)] = fromBatches(
            1000 * overall.featurePer1000(k).value, features[static_cast<std::size_t>(k)]);

    RecordCounters duels;
    std::array<std::vector<double>, 3> shares;
    for (int b = 0; b < kBatches; ++b) {
        const RecordCounters d =
            run(optionsFor(setup, kMin, setup.duelSpins / kBatches, 1, seedOf(2 * kBets, b)))
                .tally.doubleUp;
        // A batch without a duel counts as shares of 0 instead of dividing by zero.
        const double tries = static_cast<double>(std::max<std::int64_t>(1, d.tries));
        shares[0].push_back(100 * static_cast<double>(d.doubleWins) / tries);
        shares[1].push_back(100 * static_cast<double>(d.doubleDraws) / tries);
        shares[2].push_back(100 * static_cast<double>(d.doubleLosses) / tries);
        // Summing the counts weighs each batch by its duels, which averaging the batch shares
        // would not.
        duels.tries += d.tries;
        duels.doubleWins += d.doubleWins;
        duels.doubleDraws += d.doubleDraws;
        duels.doubleLosses += d.doubleLosses;
    }
    const double tries = static_cast<double>(std::max<std::int64_t>(1, duels.tries));
    odds.duelWinPercent =
        fromBatches(100 * static_cast<double>(duels.doubleWins) / tries, shares[0]);
    odds.duelDrawPercent =
        fromBatches(100 * static_cast<double>(duels.doubleDraws) / tries, shares[1]);
    odds.duelLosePercent =
        fromBatches(100 * static_cast<double>(duels.doubleLosses) / tries, shares[2]);
    return odds;
}

}  // namespace nf::sim
