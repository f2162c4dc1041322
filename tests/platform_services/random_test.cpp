/*
 * Draws long runs of numbers from the seeded generator and checks their bounds, their
 * repeatability and their exact values. The exact check rebuilds each draw from the standard
 * library's twister, so both must consume raw outputs at the same pace or every later value would
 * differ. The scripted source is checked last: queued values come out in order, and once they run
 * out it continues like a seeded generator with the same seed.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <set>
#include <utility>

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
        // 20000 draws over at most 100 values leave practically no chance of missing one, and the
        // fixed seed makes the outcome repeatable.
        for (int i = 0; i < 20000; ++i) {
            const int v = random.range(c.lo, c.hi);
            ASSERT_GE(v, c.lo);
            ASSERT_LE(v, c.hi);
            seen.insert(v);
        }
        // Counts distinct values, so -3..3 must give 7; a bound that is never drawn leaves the set
        // one short.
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
    // Both start outside the drawn range on the wrong side, so the first draw replaces them.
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
        // One difference in 50 draws is enough, since two seeds may agree on a single value by
        // chance.
        differs |= va != c.range(0, 1000);
    }
    EXPECT_TRUE(differs);
    EXPECT_EQ(a.seed(), 42u);
}

// The game's engine and draws against the standard engine and the draws' arithmetic written
// plainly in 64 bits: a seed must give the same game as it always has.
TEST(MtRandom, SameOutputsAsTheStandardTwisterAndThePlainDraw) {
    for (std::uint32_t seed : {0u, 1u, 5489u, 42u, 0xFFFFFFFFu}) {
        Mt19937 ours(seed);
        std::mt19937 standard(seed);
        for (int i = 0; i < 3000; ++i)  // several refills of the state
            ASSERT_EQ(ours(), static_cast<std::uint32_t>(standard())) << seed << " at " << i;

        MtRandom random(seed);
        std::mt19937 reference(seed);
        for (const auto& [lo, hi] : {std::pair{0, 1},
                                     {0, 2},
                                     {1, 6},
                                     {-3, 3},
                                     {0, 99},
                                     {0, 1 << 30},
                                     {-5, 0x7FFFFFF0},
                                     {INT_MIN, INT_MAX - 1}}) {
            for (int i = 0; i < 400; ++i) {
                // Widened before the subtraction because INT_MIN..INT_MAX - 1 spans 4294967295
                // values, too many for an int.
                const std::uint64_t buckets = std::uint64_t(std::int64_t{hi} - lo) + 1;
                // Largest multiple of buckets within 2^32. For 1..6 it is 4294967292, so the top
                // four raw values are drawn again and each face keeps an equal share.
                const std::uint64_t limit = (std::uint64_t{1} << 32) / buckets * buckets;
                std::uint64_t raw = 0;
                do {
                    raw = static_cast<std::uint32_t>(reference());
                } while (raw >= limit);
                ASSERT_EQ(random.range(lo, hi), static_cast<int>(lo + std::int64_t(raw % buckets)))
                    << seed << " " << lo << ".." << hi << " at " << i;
            }
        }
    }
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
    // Equal first values show that the scripted draws used up nothing of the fallback sequence for
    // seed 5.
    EXPECT_EQ(random.range(0, 1000), same.range(0, 1000));
}

}  // namespace
}  // namespace nf::services
