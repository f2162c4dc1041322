// The report's arithmetic on a tiny tally worked out by hand.
#include "sim/sim_report.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "record/game_screen_state.h"

namespace nf::sim {
namespace {

// Checks the report's counting and estimates against figures small enough to work out on paper.
// spin() makes the counters of one round, fourSpins() adds four of them to a tally, and the first
// two tests read that tally directly, through SimReport and after a merge into another tally. The
// last two start a step earlier, at the difference between two snapshots of the game's 32-bit
// record, which must stay right when a counter wraps between them.
RecordCounters spin(std::int64_t normalWon) {
    RecordCounters r;
    r.games = 1;
    r.staked = 8;
    r.normalWon = normalWon;
    return r;
}

// Four spins at bet 8: nothing; 16; 8 plus a butterfly bonus of 100; 16 doubled to 32.
SpinTally fourSpins() {
    SpinTally t;
    t.add(spin(0), 8);
    t.add(spin(16), 8);
    RecordCounters bonus = spin(8);
    bonus.featureCount[RecordCounters::kButterflyBonus] = 1;
    bonus.featureWon[RecordCounters::kButterflyBonus] = 100;
    t.add(bonus, 8);
    // The duel stakes the 16 just won, so this spin puts in 8 + 16 = 24 and takes out 16 + 32 =
    // 48. The win counts once when the round pays it, and what the duel returns counts on top.
    RecordCounters doubled = spin(16);
    doubled.duels = doubled.tries = doubled.doubleWins = 1;
    doubled.doubleStaked = 16;
    doubled.doubleReturned = 32;
    t.add(doubled, 8);
    return t;
}

TEST(SimReport, TinyRunByHand) {
    const SpinTally t = fourSpins();
    EXPECT_EQ(t.spins, 4);
    // In: four bets and one stake of 16. Out: 16 + 108 + 16 + 32.
    EXPECT_EQ(t.totalIn, 48);
    EXPECT_EQ(t.totalOut, 172);
    EXPECT_EQ(t.hits, 3);
    EXPECT_EQ(t.largestWin, 108);
    // No win; 2x, 13.5x and 2x (the round's win before the double-up).
    std::array<std::int64_t, SpinTally::kBuckets> histogram{};
    histogram[0] = 1;
    histogram[3] = 2;
    histogram[5] = 1;
    // Comparing the whole array also shows that no spin was put in a bucket other than these
    // three.
    EXPECT_EQ(t.histogram, histogram);
    EXPECT_EQ(t.doubleUp.doubleStaked, 16);
    EXPECT_EQ(t.doubleUp.doubleReturned, 32);

    SimOptions o;
    const SimReport r(t, o, 1.0, false);
    // 172 / 48; the spread of out - 3.5833 in per spin is 8720 / 3 over a mean stake of 12.
    EXPECT_NEAR(r.payoutPercent().value, 358.3333333, 1e-6);
    // The four values of out - 3.5833 in are -28.67, -12.67, 79.33 and -38, and their squares add
    // up to 8720. The standard error is sqrt(8720 / 3 / 4) / 12 = 2.246, so 1.96 of them reach
    // 440.29 points either side. This range is not clamped as the hit frequency's is: its low end
    // may be negative.
    EXPECT_NEAR(r.payoutPercent().low, -81.9522492, 1e-6);
    EXPECT_NEAR(r.payoutPercent().high, 798.6189159, 1e-6);
    // 3 of 4, half-width 1.96 * sqrt(0.75 * 0.25 / 4), clamped to 1.
    EXPECT_DOUBLE_EQ(r.hitFrequency().value, 0.75);
    EXPECT_NEAR(r.hitFrequency().low, 0.3256553, 1e-6);
    EXPECT_DOUBLE_EQ(r.hitFrequency().high, 1.0);
    EXPECT_DOUBLE_EQ(r.featurePer1000(RecordCounters::kButterflyBonus).value, 250.0);
    EXPECT_DOUBLE_EQ(r.featureMeanWin(RecordCounters::kButterflyBonus).value, 100.0);
    EXPECT_DOUBLE_EQ(r.featurePer1000(RecordCounters::kCompleteBonus).value, 0.0);

    const std::string json = r.json();
    // The comma after each number pins its last digit: a count of 40 would not pass for 4.
    for (const char* key : {"\"spins\": 4,", "\"total_in\": 48,", "\"total_out\": 172,",
                            "\"payout_percent\": 358.333333,", "\"hit_frequency\": 0.750000,"})
        EXPECT_NE(json.find(key), std::string::npos) << key;
}

TEST(SimReport, MergedTalliesReportAsOne) {
    const SpinTally whole = fourSpins();
    SpinTally merged;
    merged.add(spin(0), 8);
    merged.add(spin(16), 8);
    merged.merge(whole);
    EXPECT_EQ(merged.spins, 6);
    EXPECT_EQ(merged.totalIn, 64);
    EXPECT_EQ(merged.totalOut, 188);
    EXPECT_EQ(merged.hits, 4);
    EXPECT_EQ(merged.histogram[0], 2);
    EXPECT_EQ(merged.histogram[3], 3);
    EXPECT_EQ(merged.features[0].count, 1);
    EXPECT_EQ(merged.doubleUp.tries, 1);
    // The spread needs the sum of squares per spin, so a merge has to add the squares: the two
    // extra spins bring 0 and 16 * 16.
    EXPECT_DOUBLE_EQ(merged.sumOut2, whole.sumOut2 + 16.0 * 16.0);
}

TEST(SimReport, CounterDifferencesSurviveAWrap) {
    record::GameScreenState before, after;
    before.datasNormal[1] = 2147483640;  // a bet total about to wrap
    after.datasNormal[1] = static_cast<int>(-2147483648LL + 8);
    // After the wrap the counter reads -2147483640. Taken modulo 2^32 the step is 4294967296 - 2 *
    // 2147483640 = 16, where a plain wide subtraction would give a huge negative stake.
    const RecordCounters d = RecordCounters::of(after).since(RecordCounters::of(before));
    EXPECT_EQ(d.staked, 16);
}

TEST(SimReport, RawSnapshotsGiveTheSameDifferencesAsWideOnes) {
    // Every counter the report reads moves by its own amount, some of them across the wrap.
    record::GameScreenState before, after;
    int k = 0;
    auto move = [&k](int& from, int& to) {
        ++k;
        // Every third counter starts k below the maximum and moves by 7 k, so it must wrap; the
        // sum is done unsigned because signed overflow is undefined.
        from = k % 3 == 0 ? 2147483647 - k : 1000 * k;
        to = static_cast<int>(static_cast<std::uint32_t>(from) + static_cast<std::uint32_t>(7 * k));
    };
    for (int i : {0, 1, 2})
        move(before.datasNormal[i], after.datasNormal[i]);
    // Index 5 is left out because no field compared below takes its value from it.
    for (int i : {0, 1, 2, 3, 4, 6, 7, 8})
        move(before.datasDouble[i], after.datasDouble[i]);
    // The three counts are moved before the three amounts, which is why expected ends 84, 91, 98
    // and then 105, 112, 119.
    for (int i : {0, 1}) {
        move(before.datasScatterGame[i], after.datasScatterGame[i]);
        move(before.datasWildGame[i], after.datasWildGame[i]);
        move(before.datasFreeGame2[i], after.datasFreeGame2[i]);
    }
    const RecordCounters wide = RecordCounters::of(after).since(RecordCounters::of(before));
    const RecordCounters raw =
        RecordCounters::between(RecordCounters::raw(before), RecordCounters::raw(after));
    const auto fields = [](const RecordCounters& c) {
        return std::vector<std::int64_t>{c.games,           c.staked,          c.normalWon,
                                         c.doubleStaked,    c.doubleReturned,  c.duels,
                                         c.tries,           c.doubleWins,      c.doubleLosses,
                                         c.doubleDraws,     c.doubleLimits,    c.featureCount[0],
                                         c.featureCount[1], c.featureCount[2], c.featureWon[0],
                                         c.featureWon[1],   c.featureWon[2]};
    };
    // Counter k moved by 7 k, in the order they were moved above.
    const std::vector<std::int64_t> expected = {7,  14, 21, 70, 77, 28,  35,  42, 49,
                                                56, 63, 84, 91, 98, 105, 112, 119};
    EXPECT_EQ(fields(wide), expected);
    EXPECT_EQ(fields(raw), expected);
}

}  // namespace
}  // namespace nf::sim
