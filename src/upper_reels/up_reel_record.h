#pragma once
// UpReelRecord: the rules of the three upper digit reels over their launch-lifetime record. They
// are a fixed display: a new game puts them at positions 4, 4, 1 (a fixed table, not a draw),
// nothing sets them turning, and so they are always at rest.
#include <array>

#include "upper_reels/up_reel_manager_state.h"

namespace nf::upper_reels {

class UpReelRecord {
  public:
    static constexpr int CT_REEL = UpReelManagerState::CT_REEL;
    static constexpr int CT_LINE = 1;
    static constexpr int CTZ = 10;   // digits per strip
    static constexpr int ZH = 120;   // steps per digit
    static constexpr int RE = 1200;  // steps per turn
    static constexpr std::array<int, CT_REEL> kStartPos = {4, 4, 1};

    static void setRandomPos(UpReelManagerState& s);
    static void setReelKind(UpReelManagerState& s, int kind);
    static bool chkReelAllStop(const UpReelManagerState& s);
    // The digit upper reel i shows at position p (0..9).
    static int digitAt(int i, int p);
};

}  // namespace nf::upper_reels
