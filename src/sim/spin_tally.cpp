/*
 * Adds up spins and combines the sums of separate tallies. Both add and merge pass the double-up
 * counters through addDoubleUp, so a counter added there reaches both. The event counts are
 * changed here by merge alone; add leaves them as they are.
 */
#include "sim/spin_tally.h"

#include <algorithm>

namespace nf::sim {

namespace {
void addDoubleUp(RecordCounters& into, const RecordCounters& r) {
    into.duels += r.duels;
    into.tries += r.tries;
    into.doubleWins += r.doubleWins;
    into.doubleLosses += r.doubleLosses;
    into.doubleDraws += r.doubleDraws;
    into.doubleLimits += r.doubleLimits;
    into.doubleStaked += r.doubleStaked;
    into.doubleReturned += r.doubleReturned;
}
}  // namespace

// The lower edge belongs to the bucket: a win of exactly 1 x bet goes to bucket 2. At bet 3 a win
// of 20 passes the edges at 3, 6 and 15, stops below 30 and gets bucket 4. The 64-bit product
// keeps a large bet from overflowing.
int SpinTally::bucketOf(std::int64_t win, int bet) {
    if (win <= 0)
        return 0;
    int b = 1;
    for (int edge : kEdges) {
        if (win < std::int64_t{edge} * bet)
            return b;
        ++b;
    }
    return b;
}

void SpinTally::add(const RecordCounters& r, int bet) {
    ++spins;
    const std::int64_t in = r.totalIn();
    const std::int64_t out = r.totalOut();
    totalIn += in;
    totalOut += out;
    const std::int64_t won = r.roundWin();
    if (won > 0)
        ++hits;
    largestWin = std::max(largestWin, won);
    ++histogram[static_cast<std::size_t>(bucketOf(won, bet))];
    for (int k = 0; k < kFeatures; ++k) {
        if (r.featureCount[k] == 0)
            continue;
        auto& f = features[static_cast<std::size_t>(k)];
        f.count += r.featureCount[k];
        f.won += r.featureWon[k];
        const double w = static_cast<double>(r.featureWon[k]);
        f.wonSquares += w * w;
    }
    addDoubleUp(doubleUp, r);
    // Converted before multiplying, so the squares cannot overflow an integer.
    const double x = static_cast<double>(in), y = static_cast<double>(out);
    sumIn += x;
    sumOut += y;
    sumIn2 += x * x;
    sumOut2 += y * y;
    sumInOut += x * y;
}

void SpinTally::merge(const SpinTally& o) {
    spins += o.spins;
    totalIn += o.totalIn;
    totalOut += o.totalOut;
    hits += o.hits;
    // The one field that is not a sum: the larger of the two wins stands.
    largestWin = std::max(largestWin, o.largestWin);
    for (std::size_t k = 0; k < features.size(); ++k) {
        features[k].count += o.features[k].count;
        features[k].won += o.features[k].won;
        features[k].wonSquares += o.features[k].wonSquares;
    }
    addDoubleUp(doubleUp, o.doubleUp);
    for (std::size_t b = 0; b < histogram.size(); ++b)
        histogram[b] += o.histogram[b];
    sumIn += o.sumIn;
    sumOut += o.sumOut;
    sumIn2 += o.sumIn2;
    sumOut2 += o.sumOut2;
    sumInOut += o.sumInOut;
    bingoDraws += o.bingoDraws;
    bingoLines += o.bingoLines;
    dayBonuses += o.dayBonuses;
    topUps += o.topUps;
}

}  // namespace nf::sim
