// The two butterfly collections and the light patterns of their panels.
#include "bingo/collections.h"

#include <gtest/gtest.h>

#include <limits>

namespace nf::bingo {
namespace {

using Lamp = Collections::Lamp;
using Cells = std::array<int, 9>;

// Nine equal values are not enough: 0 means an empty cell, so nine zeros must fail. The other
// failing cases have a gap in the middle and a different kind in the last cell, which a check that
// stops early would miss.
TEST(Collections, SevenBingoNeedsNineEqualKinds) {
    struct Case {
        Cells pos;
        bool complete;
    };
    const Case cases[] = {
        {{4, 4, 4, 4, 4, 4, 4, 4, 4}, true},
        {{4, 4, 4, 4, 0, 4, 4, 4, 4}, false},
        {{4, 4, 4, 4, 4, 4, 4, 4, 3}, false},
        {{0, 0, 0, 0, 0, 0, 0, 0, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Collections::chkBingo(c.pos), c.complete);
}

TEST(Collections, CompleteNeedsEveryKind) {
    // Only the last mark is missing, so a check that skips the ninth kind would wrongly pass.
    Cells comp{1, 1, 1, 1, 1, 1, 1, 1, 0};
    EXPECT_FALSE(Collections::chkComp(comp));
    comp[8] = 1;
    EXPECT_TRUE(Collections::chkComp(comp));
}

TEST(Collections, ClearingEmptiesAndCounts) {
    Cells pos{4, 4, 4, 4, 4, 4, 4, 4, 4}, comp{1, 1, 1, 1, 1, 1, 1, 1, 1};
    int bingos = 2, comps = 5;
    Collections::clrBingo(pos, bingos);
    Collections::clrComp(comp, comps);
    EXPECT_EQ(pos, Cells{});
    EXPECT_EQ(comp, Cells{});
    EXPECT_EQ(bingos, 3);
    EXPECT_EQ(comps, 6);
    // The counts are the record's 32-bit counters: past the largest they wrap, as every
    // statistic does, with no overflow.
    bingos = comps = std::numeric_limits<int>::max();
    Collections::clrBingo(pos, bingos);
    Collections::clrComp(comp, comps);
    EXPECT_EQ(bingos, std::numeric_limits<int>::min());
    EXPECT_EQ(comps, std::numeric_limits<int>::min());
}

TEST(Collections, SevenBingoPatterns) {
    const Cells full{4, 4, 4, 4, 4, 4, 4, 4, 4};
    // A running dark spot at lampBeat % 9, in any state.
    for (int musk : {0, 5, 13}) {
        // Musk 13 puts the dark spot on cell 13 % 9 = 4, which shows that the spot wraps round.
        auto lamps = Collections::sevenbingoLamps(full, 0, musk);
        for (int k = 0; k < 9; ++k)
            EXPECT_EQ(lamps[k], k == musk % 9 ? Lamp::Off : Lamp::On);
    }
    // Cells 0, 2 and 8 hold different kinds, so the collection is not complete and no running spot
    // appears.
    const Cells some{1, 0, 3, 0, 0, 0, 0, 0, 9};
    auto idle = Collections::sevenbingoLamps(some, 1, 0);
    EXPECT_EQ(idle[0], Lamp::On);
    EXPECT_EQ(idle[1], Lamp::Off);
    EXPECT_EQ(idle[8], Lamp::On);
    // In the wild game the filled cells blink off while (lampBeat / 2) % 8 is 0 or 2.
    struct Blink {
        int musk;
        Lamp filled;
    };
    // Integer halving makes each phase last two counts: 4 and 5 both give 2, so off, while 6 gives
    // 3, so on. 15 gives 7, still on, and 16 gives 8 % 8 = 0, where the cycle starts again.
    for (Blink b :
         {Blink{0, Lamp::Off}, Blink{1, Lamp::Off}, Blink{2, Lamp::On}, Blink{4, Lamp::Off},
          Blink{5, Lamp::Off}, Blink{6, Lamp::On}, Blink{16, Lamp::Off}, Blink{15, Lamp::On}}) {
        auto wild = Collections::sevenbingoLamps(some, 38, b.musk);
        EXPECT_EQ(wild[0], b.filled) << b.musk;
        EXPECT_EQ(wild[1], Lamp::Off);
    }
    // Cleared during the wild game: all dark.
    for (Lamp l : Collections::sevenbingoLamps(Cells{}, 40, 3))
        EXPECT_EQ(l, Lamp::Off);
}

TEST(Collections, CompletePatterns) {
    const Cells some{1, 0, 0, 1, 0, 0, 0, 0, 0};
    for (int state : {0, 38, 55}) {
        // 7 / 2 = 3 is outside both blinks, so the filled cell is lit.
        auto lamps = Collections::completeLamps(some, 7);
        EXPECT_EQ(lamps[0], Lamp::On) << state;
        EXPECT_EQ(lamps[1], Lamp::Off);
    }
    // Two short blinks every 25.6 s: (lampBeat / 2) % 128 is 0 or 2.
    for (int musk : {0, 1, 4, 5, 256, 260})
        EXPECT_EQ(Collections::completeLamps(some, musk)[0], Lamp::Off);
    // 255 is the last lit count of the cycle: 255 / 2 = 127, while 256 / 2 = 128 wraps to 0 and
    // blinks off.
    for (int musk : {2, 3, 6, 255})
        EXPECT_EQ(Collections::completeLamps(some, musk)[0], Lamp::On);
    const Cells all{1, 1, 1, 1, 1, 1, 1, 1, 1};
    // A full collection switches to the running spot: 20 % 9 = 2, so only cell 2 is dark.
    auto spot = Collections::completeLamps(all, 20);
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(spot[k], k == 2 ? Lamp::Off : Lamp::On);
}

TEST(Collections, SuperPanelPatterns) {
    // Counts the lamps in one given state, so that a whole pattern of ten can be checked by its
    // total.
    auto count = [](const std::array<Lamp, 10>& lamps, Lamp which) {
        int n = 0;
        for (Lamp l : lamps)
            n += l == which;
        return n;
    };
    // Outside free game 2.
    EXPECT_EQ(count(Collections::superLamps(0, 0, 0), Lamp::Off), 10);
    EXPECT_EQ(count(Collections::superLamps(0, 38, 4), Lamp::Off), 10);
    auto three = Collections::superLamps(3, 1, 0);
    // The total alone would not show which lamps are lit; cells 2 and 3 pin the edge between lit
    // and dark.
    EXPECT_EQ(count(three, Lamp::On), 3);
    EXPECT_EQ(three[2], Lamp::On);
    EXPECT_EQ(three[3], Lamp::Off);
    EXPECT_EQ(count(Collections::superLamps(10, 1, 1), Lamp::On), 10);
    EXPECT_EQ(count(Collections::superLamps(10, 1, 3), Lamp::Off), 10);
    EXPECT_EQ(count(Collections::superLamps(10, 1, 32), Lamp::Off), 10);
    // A count above ten lights nothing, although ten at the same musk lights the whole panel.
    EXPECT_EQ(count(Collections::superLamps(11, 1, 1), Lamp::Off), 10);
    // Free game 2: all off while (lampBeat / 4) is odd; while even, 0..n-1 on, the rest kept.
    EXPECT_EQ(count(Collections::superLamps(0, 54, 4), Lamp::Off), 10);
    EXPECT_EQ(count(Collections::superLamps(0, 54, 3), Lamp::On), 10);
    // 8 / 4 = 2 is even, so lamps 0..3 are set on and the other six are told to keep their state,
    // which is distinct from being set off.
    auto four = Collections::superLamps(4, 54, 8);
    EXPECT_EQ(count(four, Lamp::On), 4);
    EXPECT_EQ(count(four, Lamp::keep), 6);
    EXPECT_EQ(count(Collections::superLamps(10, 54, 0), Lamp::On), 10);
}

}  // namespace
}  // namespace nf::bingo
