#pragma once
// UpReelManagerState: the position record of the three upper digit reels. They never turn in
// play: a new game puts them at 4, 4, 1 and the saved game keeps _FR_POS and _FR_STEP; the slot
// numbers are those of the main reels' record.
#include <array>

namespace nf::upper_reels {

struct UpReelManagerState {
    static constexpr int CT_REEL = 3;
    // The slots of one flreel row (historically the `_FR_` constants).
    struct Slot {
        enum : int {
            State = 0,
            Step = 3,
            Pos = 4,
            ReelKind = 7,
            End = 19,
        };
    };

    std::array<std::array<int, Slot::End + 1>, CT_REEL> reelTable{};
};

}  // namespace nf::upper_reels
