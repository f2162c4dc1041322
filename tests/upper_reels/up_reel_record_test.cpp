// The upper reels' record: fixed start positions, digits, always at rest.
#include <gtest/gtest.h>

#include "upper_reels/up_reel_record.h"

namespace nf::upper_reels {
namespace {

using S = UpReelManagerState;

TEST(UpReelRecord, NewGameStartsAtFourFourOne) {
    S s;
    // The leftover 9 shows that setRandomPos replaces a position already in the record.
    s.reelTable[0][S::Slot::Pos] = 9;
    UpReelRecord::setRandomPos(s);
    EXPECT_EQ(s.reelTable[0][S::Slot::Pos], 4);
    EXPECT_EQ(s.reelTable[1][S::Slot::Pos], 4);
    EXPECT_EQ(s.reelTable[2][S::Slot::Pos], 1);
    // Step is expected to be 120 times Pos: 4 * 120 = 480 and 1 * 120 = 120.
    EXPECT_EQ(s.reelTable[0][S::Slot::Step], 480);
    EXPECT_EQ(s.reelTable[1][S::Slot::Step], 480);
    EXPECT_EQ(s.reelTable[2][S::Slot::Step], 120);
    EXPECT_TRUE(UpReelRecord::chkReelAllStop(s));
    UpReelRecord::setReelKind(s, 2);
    for (const auto& r : s.reelTable)
        EXPECT_EQ(r[S::Slot::ReelKind], 2);
    // Changing the kind must not set a reel in motion.
    EXPECT_TRUE(UpReelRecord::chkReelAllStop(s));
}

// Checks each position from 0 to CTZ - 1 on every reel, so no reel may have a digit order of its
// own.
TEST(UpReelRecord, DigitAtPositionIsThePositionItself) {
    for (int i = 0; i < UpReelRecord::CT_REEL; ++i)
        for (int p = 0; p < UpReelRecord::CTZ; ++p)
            EXPECT_EQ(UpReelRecord::digitAt(i, p), p);
}

}  // namespace
}  // namespace nf::upper_reels
