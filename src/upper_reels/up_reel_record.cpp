/*
 * Holds the reel rules as functions over a state passed in by the caller.
 */
#include "upper_reels/up_reel_record.h"

#include "reels/reel_consts.h"

namespace nf::upper_reels {

using S = UpReelManagerState;

void UpReelRecord::setRandomPos(UpReelManagerState& s) {
    for (int i = 0; i < CT_REEL; ++i) {
        s.reelTable[i][S::Slot::Pos] = kStartPos[i];
        // Step must agree with Pos: position 4 gives 4 * 120 = 480.
        s.reelTable[i][S::Slot::Step] = kStartPos[i] * ZH;
    }
}

void UpReelRecord::setReelKind(UpReelManagerState& s, int kind) {
    for (auto& r : s.reelTable)
        r[S::Slot::ReelKind] = kind;
}

bool UpReelRecord::chkReelAllStop(const UpReelManagerState& s) {
    for (const auto& r : s.reelTable)
        if (r[S::Slot::State] != 0)
            return false;
    return true;
}

int UpReelRecord::digitAt(int i, int p) {
    // The second modulo handles negative positions: -1 becomes 9.
    const int m = ((p % CTZ) + CTZ) % CTZ;
    // Strips are read backwards: position 0 takes entry 9.
    return reels::ReelConsts::kUpStrips[i][CTZ - 1 - m];
}

}  // namespace nf::upper_reels
