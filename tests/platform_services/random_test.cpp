#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "platform/services/mt_random.h"
#include "platform/services/scripted_random.h"

namespace nf::services {
namespace {

TEST(MtRandom, IntegerDrawsReachBothBoundsAndNothingOutside) {
    struct Case {
        int lo, hi;
    };
    for (const Case c : {Case{0, 1}, Case{1, 6}, Case{-3, 3}, Case{0, 99}}) {
        MtRandom random(7);
        std::set<int> seen;
        for (int i = 0; i < 20000; ++i) {
            const int v = random.range(c.lo, c.hi);
            ASSERT_GE(v, c.lo);
            ASSERT_LE(v, c.hi);
            seen.insert(v);
        }
        EXPECT_EQ(static_cast<int>(seen.size()), c.hi - c.lo + 1) << c.lo << ".." << c.hi;
    }
}

TEST(MtRandom, DegenerateAndFullRanges) {
    MtRandom random(3);
    EXPECT_EQ(random.range(5, 5), 5);
    EXPECT_EQ(random.range(9, 2), 9);  // reversed bounds: the lower argument
    EXPECT_EQ(random.rangeReal(1.5f, 1.5f), 1.5f);
    for (int i = 0; i < 100; ++i) {
        const int v = random.range(INT_MIN, INT_MAX);
        (void)v;  // any value is valid; the draw must not overflow (UBSan)
    }
}

TEST(MtRandom, RealDrawsStayInTheClosedRange) {
    MtRandom random(11);
    float lowest = 10, highest = -10;
    for (int i = 0; i < 20000; ++i) {
        const float v = random.rangeReal(-1.0f, 1.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    EXPECT_LT(lowest, -0.99f);
    EXPECT_GT(highest, 0.99f);
}

TEST(MtRandom, SameSeedSameSequence) {
    MtRandom a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 50; ++i) {
        const int va = a.range(0, 1000);
        EXPECT_EQ(va, b.range(0, 1000));
        differs |= va != c.range(0, 1000);
    }
    EXPECT_TRUE(differs);
    EXPECT_EQ(a.seed(), 42u);
}

TEST(ScriptedRandom, ReturnsScriptThenFallsBackToItsSeed) {
    ScriptedRandom random(5);
    random.push({3, 0, 7});
    random.pushReal(0.25f);
    EXPECT_EQ(random.range(0, 9), 3);
    EXPECT_FLOAT_EQ(random.rangeReal(0, 1), 0.25f);
    EXPECT_EQ(random.range(0, 9), 0);
    EXPECT_EQ(random.range(0, 5), 5);  // 7 is outside: clamped and counted
    EXPECT_EQ(random.clampedDraws(), 1);
    EXPECT_EQ(random.pendingInts(), 0u);

    MtRandom same(5);
    EXPECT_EQ(random.range(0, 1000), same.range(0, 1000));
}

}  // namespace
}  // namespace nf::services
