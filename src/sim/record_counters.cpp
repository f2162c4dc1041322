/*
 * Turns the session record's counters into RecordCounters, as a snapshot or as the change between
 * two. Both forms read the record through raw(), whose array order fromCounts() relies on to name
 * the fields. A round's change comes from since() on widened snapshots or between() on raw ones,
 * and both give the same signed result.
 */
#include "sim/record_counters.h"

#include "record/game_screen_state.h"

namespace nf::sim {

namespace {
// Dropping to 32 bits undoes a wrap: from 4294967290 to 4 the plain difference is -4294967286,
// which becomes 10. A counter that went down gives a negative result.
std::int64_t diff(std::int64_t later, std::int64_t earlier) {
    return static_cast<std::int64_t>(
        static_cast<std::int32_t>(static_cast<std::uint32_t>(later - earlier)));
}
}  // namespace

RecordCounters::Raw RecordCounters::raw(const record::GameScreenState& r) {
    // Unsigned, so that differences survive one wrap-around.
    const auto u = [](int counter) { return static_cast<std::uint32_t>(counter); };
    // The order must match the indices in fromCounts(); datasDouble[5] is skipped, so
    // datasDouble[6] lands in slot 8.
    return {u(r.datasNormal[0]),   u(r.datasNormal[1]),    u(r.datasNormal[2]),
            u(r.datasDouble[0]),   u(r.datasDouble[1]),    u(r.datasDouble[2]),
            u(r.datasDouble[3]),   u(r.datasDouble[4]),    u(r.datasDouble[6]),
            u(r.datasDouble[7]),   u(r.datasDouble[8]),    u(r.datasScatterGame[0]),
            u(r.datasWildGame[0]), u(r.datasFreeGame2[0]), u(r.datasScatterGame[1]),
            u(r.datasWildGame[1]), u(r.datasFreeGame2[1])};
}

RecordCounters RecordCounters::fromCounts(const std::array<std::int64_t, kCounters>& v) {
    RecordCounters c;
    c.games = v[0];
    c.staked = v[1];
    c.normalWon = v[2];
    c.duels = v[3];
    c.tries = v[4];
    c.doubleWins = v[5];
    c.doubleLosses = v[6];
    c.doubleDraws = v[7];
    c.doubleLimits = v[8];
    c.doubleStaked = v[9];
    c.doubleReturned = v[10];
    c.featureCount = {v[11], v[12], v[13]};
    c.featureWon = {v[14], v[15], v[16]};
    return c;
}

RecordCounters RecordCounters::of(const record::GameScreenState& r) {
    const Raw counters = raw(r);
    std::array<std::int64_t, kCounters> v{};
    // Widened without sign: a record counter of -1 reads 4294967295, so after a wrap only
    // differences are meaningful.
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = counters[i];
    return fromCounts(v);
}

RecordCounters RecordCounters::between(const Raw& earlier, const Raw& later) {
    // Modulo 2^32, as since() takes it.
    std::array<std::int64_t, kCounters> v{};
    // The subtraction wraps in 32 bits before the cast restores the sign, so no widening is needed
    // first.
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = static_cast<std::int32_t>(later[i] - earlier[i]);
    return fromCounts(v);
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

// A win staked on a double-up stays in roundWin() and is balanced by doubleStaked in totalIn():
// bet 8, win 10, lose it doubling, and 18 went in, 10 came out.
std::int64_t RecordCounters::totalOut() const {
    return roundWin() + doubleReturned;
}

}  // namespace nf::sim
