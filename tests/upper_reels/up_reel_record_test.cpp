// The upper reels' record: fixed start positions, digits, always at rest.
#include <gtest/gtest.h>

#include "upper_reels/up_reel_record.h"

namespace nf::upper_reels {
namespace {

using S = UpReelManagerState;

TEST(UpReelRecord, NewGameStartsAtFourFourOne) {
    S s;
    s.flreel[0][S::_FR_POS] = 9;
    UpReelRecord::setRandomPos(s);
    EXPECT_EQ(s.flreel[0][S::_FR_POS], 4);
    EXPECT_EQ(s.flreel[1][S::_FR_POS], 4);
    EXPECT_EQ(s.flreel[2][S::_FR_POS], 1);
    EXPECT_EQ(s.flreel[0][S::_FR_STEP], 480);
    EXPECT_EQ(s.flreel[1][S::_FR_STEP], 480);
    EXPECT_EQ(s.flreel[2][S::_FR_STEP], 120);
    EXPECT_TRUE(UpReelRecord::chkReelAllStop(s));
    UpReelRecord::setReelKind(s, 2);
    for (const auto& r : s.flreel)
        EXPECT_EQ(r[S::_FR_REEL_KIND], 2);
    EXPECT_TRUE(UpReelRecord::chkReelAllStop(s));
}

TEST(UpReelRecord, DigitAtPositionIsThePositionItself) {
    for (int i = 0; i < UpReelRecord::CT_REEL; ++i)
        for (int p = 0; p < UpReelRecord::CTZ; ++p)
            EXPECT_EQ(UpReelRecord::digitAt(i, p), p);
}

}  // namespace
}  // namespace nf::upper_reels
