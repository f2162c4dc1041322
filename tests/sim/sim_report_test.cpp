// The report's arithmetic on a tiny tally worked out by hand.
#include "sim/sim_report.h"

#include <gtest/gtest.h>

#include "record/game_screen_state.h"

namespace nf::sim {
namespace {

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
    EXPECT_EQ(t.histogram, histogram);
    EXPECT_EQ(t.doubleUp.doubleStaked, 16);
    EXPECT_EQ(t.doubleUp.doubleReturned, 32);

    SimOptions o;
    const SimReport r(t, o, 1.0, false);
    // 172 / 48; the spread of out - 3.5833 in per spin is 8720 / 3 over a mean stake of 12.
    EXPECT_NEAR(r.payoutPercent().value, 358.3333333, 1e-6);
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
    EXPECT_DOUBLE_EQ(merged.sumOut2, whole.sumOut2 + 16.0 * 16.0);
}

TEST(SimReport, CounterDifferencesSurviveAWrap) {
    record::GameScreenState before, after;
    before.datasNormal[1] = 2147483640;  // a bet total about to wrap
    after.datasNormal[1] = static_cast<int>(-2147483648LL + 8);
    const RecordCounters d = RecordCounters::of(after).since(RecordCounters::of(before));
    EXPECT_EQ(d.staked, 16);
}

}  // namespace
}  // namespace nf::sim
