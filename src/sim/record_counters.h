#pragma once
// RecordCounters: the statistics of the session record that the simulator reports, widened to
// 64 bits. A snapshot is taken before and after each round; their difference is what that round
// did. The record's own counters are 32-bit and wrap; the difference of two snapshots is taken
// modulo 2^32, so it is right as long as one round moves a counter by less than 2^31.
#include <array>
#include <cstdint>

namespace nf::record {
struct GameScreenState;
}

namespace nf::sim {

struct RecordCounters {
    // The three feature series, in the order the report lists them.
    enum Feature { kButterflyBonus = 0, kButterflyBingo = 1, kCompleteBonus = 2 };
    static constexpr int kFeatures = 3;

    std::int64_t games = 0;           // charged normal games
    std::int64_t staked = 0;          // credits bet on them
    std::int64_t normalWon = 0;       // won by normal games, day bonus and bingo lines included
    std::int64_t doubleStaked = 0;    // wins staked in double-up tries
    std::int64_t doubleReturned = 0;  // what those tries gave back
    std::int64_t duels = 0, tries = 0, doubleWins = 0, doubleLosses = 0, doubleDraws = 0,
                 doubleLimits = 0;
    std::array<std::int64_t, kFeatures> featureCount{};
    std::array<std::int64_t, kFeatures> featureWon{};

    static RecordCounters of(const record::GameScreenState& record);
    // What happened between `earlier` and this snapshot.
    RecordCounters since(const RecordCounters& earlier) const;

    // The same counters as the record stores them, 32-bit, for a launch that keeps one snapshot
    // from spin to spin: copying and subtracting them is cheaper than the widened fields.
    static constexpr int kCounters = 17;
    using Raw = std::array<std::uint32_t, kCounters>;
    static Raw raw(const record::GameScreenState& record);
    // What happened between two raw snapshots of one record.
    static RecordCounters between(const Raw& earlier, const Raw& later);

    // Everything staked and everything returned, as the payout rate counts them.
    std::int64_t totalIn() const { return staked + doubleStaked; }
    std::int64_t totalOut() const;
    // Won by the round before any double-up: the normal game and its features.
    std::int64_t roundWin() const;

  private:
    // The counters in the order of Raw, widened, as fields.
    static RecordCounters fromCounts(const std::array<std::int64_t, kCounters>& v);
};

}  // namespace nf::sim
