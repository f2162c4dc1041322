// The strips hold the symbols the game counts on, and symbols agree on exactly the flags they
// share.
#include <gtest/gtest.h>

#include <map>

#include "reels/reel_consts.h"

namespace nf::reels {
namespace {

using C = ReelConsts;

// A symbol missing from the strip gets no entry at all, so comparing whole maps also catches a
// symbol that should not be there, not just a wrong count.
std::map<int, int> countsOf(const C::Strip& strip) {
    std::map<int, int> n;
    for (int z : strip)
        ++n[z];
    return n;
}

TEST(ReelConsts, StripsHoldTheStatedSymbols) {
    // Each table adds up to a full strip of 32. This one is 5+4+4+3+3+3+2+1+1+1+5, the wild one is
    // 16 blanks plus 7*2+2 butterflies, and the free-2 one is 22 blanks plus 2+8.
    const std::map<int, int> normal = {{C::Z_CHERRY, 5}, {C::Z_ORANGE, 4}, {C::Z_PLUM, 4},
                                       {C::Z_WM, 3},     {C::Z_COIN, 3},   {C::Z_DIA, 3},
                                       {C::Z_BAR, 2},    {C::Z_R7, 1},     {C::Z_B7, 1},
                                       {C::Z_GARDEN, 1}, {C::Z_B, 5}};
    std::map<int, int> wild = {{C::Z_B, 16}};
    std::map<int, int> free2 = {{C::Z_B, 22}};
    for (int k = 1; k <= 9; ++k) {
        wild[C::butterfly(k)] = k <= 7 ? 2 : 1;
        free2[C::butterfly(k)] = k == 1 ? 2 : 1;
    }
    for (int r = 0; r < C::kReels; ++r) {
        EXPECT_EQ(countsOf(C::reel[r]), normal) << "reel " << r;
        EXPECT_EQ(countsOf(C::reel1[r]), wild) << "reel " << r;
        EXPECT_EQ(countsOf(C::reel2[r]), free2) << "reel " << r;
    }
    // The wild strip alternates butterfly and blank; the free-2 strip has a butterfly on every
    // third column from column 2.
    for (int c = 0; c < C::kStripLength; ++c) {
        EXPECT_EQ(C::reel1[0][c] == C::Z_B, c % 2 == 1) << c;
        EXPECT_EQ(C::reel2[0][c] != C::Z_B, c % 3 == 2) << c;
    }
    EXPECT_EQ(C::reel[0][0], C::Z_CHERRY);
    // Columns run against positions: the symbol at position p is in column 31 - p. Column 5 is
    // therefore position 26, and the R7 in column 10 is position 21; the spin tests build their
    // landings on both.
    EXPECT_EQ(C::reel[0][5], C::Z_GARDEN);
    EXPECT_EQ(C::reel[0][10], C::Z_R7);
    EXPECT_EQ(C::reel[0][26], C::Z_B7);
    EXPECT_EQ(C::reel[0][31], C::Z_BAR);
    EXPECT_EQ(C::reel1[0][14], C::Z_BUTTERFLY9);
    EXPECT_EQ(C::reel2[0][5], C::Z_BUTTERFLY9);
}

TEST(ReelConsts, CodesAndAgreement) {
    // The codes are sums of flag bits. 384 is 256+128 and 640 is 512+128, so the two sevens share
    // just 128. The butterfly codes below share 3071 and differ by 4096 and 1048576.
    EXPECT_EQ(C::Z_R7, 384);
    EXPECT_EQ(C::Z_B7, 640);
    EXPECT_EQ(C::Z_BUTTERFLY1, 7167);
    EXPECT_EQ(C::Z_BUTTERFLY9, 1051647);
    struct Case {
        int a, b, c, agree;
    };
    const Case cases[] = {
        {C::Z_BUTTERFLY1, C::Z_CHERRY, C::Z_CHERRY, C::YAKU_CHERRY},
        {C::Z_GARDEN, C::Z_BUTTERFLY1, C::Z_GARDEN, 0},
        {C::Z_BUTTERFLY1, C::Z_BUTTERFLY2, C::Z_BUTTERFLY3, C::YAKU_ANY | C::YAKU_ANYBUT},
        {C::Z_BUTTERFLY4, C::Z_BUTTERFLY4, C::Z_BUTTERFLY4, C::Z_BUTTERFLY4},
        {C::Z_R7, C::Z_B7, C::Z_R7, C::YAKU_ANY7},
        {C::Z_R7, C::Z_R7, C::Z_R7, C::YAKU_ANY7 | C::YAKU_R7},
        {C::Z_B, C::Z_BUTTERFLY1, C::Z_BUTTERFLY1, 0},
    };
    // ANDing three codes keeps the flags held by all three, whatever their order, and YAKU_LINE
    // then limits the result to line flags.
    for (const Case& k : cases)
        EXPECT_EQ(k.a & k.b & k.c & C::YAKU_LINE, k.agree);
    // Ranks: every symbol of the strips and every butterfly has its picture.
    for (int z : C::reel[0]) {
        if (z != C::Z_B) {
            EXPECT_FALSE(C::spriteOf(z).empty()) << z;
        }
    }
    for (int k = 1; k <= 9; ++k)
        EXPECT_FALSE(C::spriteOf(C::butterfly(k)).empty()) << k;
    EXPECT_TRUE(C::spriteOf(C::Z_B).empty());
}

}  // namespace
}  // namespace nf::reels
