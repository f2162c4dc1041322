#include "sim/record_counters.h"

#include "record/game_screen_state.h"

namespace nf::sim {

namespace {
// A counter as an unsigned 32-bit value, so differences survive one wrap-around.
std::int64_t raw(int counter) {
    return static_cast<std::int64_t>(static_cast<std::uint32_t>(counter));
}
std::int64_t diff(std::int64_t later, std::int64_t earlier) {
    return static_cast<std::int64_t>(
        static_cast<std::int32_t>(static_cast<std::uint32_t>(later - earlier)));
}
}  // namespace

RecordCounters RecordCounters::of(const record::GameScreenState& r) {
    RecordCounters c;
    c.games = raw(r.datasNormal[0]);
    c.staked = raw(r.datasNormal[1]);
    c.normalWon = raw(r.datasNormal[2]);
    c.duels = raw(r.datasDouble[0]);
    c.tries = raw(r.datasDouble[1]);
    c.doubleWins = raw(r.datasDouble[2]);
    c.doubleLosses = raw(r.datasDouble[3]);
    c.doubleDraws = raw(r.datasDouble[4]);
    c.doubleLimits = raw(r.datasDouble[6]);
    c.doubleStaked = raw(r.datasDouble[7]);
    c.doubleReturned = raw(r.datasDouble[8]);
    c.featureCount = {raw(r.datasScatterGame[0]), raw(r.datasWildGame[0]),
                      raw(r.datasFreeGame2[0])};
    c.featureWon = {raw(r.datasScatterGame[1]), raw(r.datasWildGame[1]), raw(r.datasFreeGame2[1])};
    return c;
}

RecordCounters RecordCounters::since(const RecordCounters& e) const {
    RecordCounters d;
    d.games = diff(games, e.games);
    d.staked = diff(staked, e.staked);
    d.normalWon = diff(normalWon, e.normalWon);
    d.doubleStaked = diff(doubleStaked, e.doubleStaked);
    d.doubleReturned = diff(doubleReturned, e.doubleReturned);
    d.duels = diff(duels, e.duels);
    d.tries = diff(tries, e.tries);
    d.doubleWins = diff(doubleWins, e.doubleWins);
    d.doubleLosses = diff(doubleLosses, e.doubleLosses);
    d.doubleDraws = diff(doubleDraws, e.doubleDraws);
    d.doubleLimits = diff(doubleLimits, e.doubleLimits);
    for (int k = 0; k < kFeatures; ++k) {
        d.featureCount[k] = diff(featureCount[k], e.featureCount[k]);
        d.featureWon[k] = diff(featureWon[k], e.featureWon[k]);
    }
    return d;
}

std::int64_t RecordCounters::roundWin() const {
    std::int64_t w = normalWon;
    for (std::int64_t f : featureWon)
        w += f;
    return w;
}

std::int64_t RecordCounters::totalOut() const {
    return roundWin() + doubleReturned;
}

}  // namespace nf::sim
