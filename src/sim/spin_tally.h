#pragma once
// SpinTally: the sums a simulation report is made from, one spin (a charged normal game with its
// whole round: features, double-up, payout) at a time. Totals are 64-bit integers; the squares
// and products that the confidence intervals need are kept as doubles. Tallies of independent
// launches merge by addition, so a run on many threads reports as one.
#include <array>
#include <cstdint>

#include "sim/record_counters.h"

namespace nf::sim {

class SpinTally {
  public:
    // Histogram of round wins in multiples of the bet: bucket 0 holds spins that won nothing,
    // bucket 1 wins below 1 x bet, then one bucket per edge below up to the last, open one.
    static constexpr std::array<int, 10> kEdges = {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000};
    static constexpr int kBuckets = static_cast<int>(kEdges.size()) + 2;
    static constexpr int kFeatures = RecordCounters::kFeatures;

    struct Feature {
        std::int64_t count = 0;  // series started
        std::int64_t won = 0;    // credits won in them
        double wonSquares = 0;   // sum over series of the series' win squared
    };

    // One spin: the record's change over the round, at the bet it was played with.
    void add(const RecordCounters& round, int bet);
    void merge(const SpinTally& other);

    static int bucketOf(std::int64_t win, int bet);

    std::int64_t spins = 0;
    std::int64_t totalIn = 0;
    std::int64_t totalOut = 0;
    std::int64_t hits = 0;  // spins whose round won anything before the double-up
    std::int64_t largestWin = 0;
    std::array<Feature, kFeatures> features{};
    // The double-up totals, summed from the record's own counters.
    RecordCounters doubleUp;
    std::array<std::int64_t, kBuckets> histogram{};
    // Per-spin moments of what went in and came out, for the payout rate's interval.
    double sumIn = 0, sumOut = 0, sumIn2 = 0, sumOut2 = 0, sumInOut = 0;
    // Daily events, where the mode can see them (rules mode): numbers drawn, bingo lines,
    // day bonuses; and how often the bottomless wallet was refilled.
    std::int64_t bingoDraws = 0, bingoLines = 0, dayBonuses = 0, topUps = 0;
};

}  // namespace nf::sim
