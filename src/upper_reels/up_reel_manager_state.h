#pragma once
// UpReelManagerState: the position record of the three upper digit reels. They never turn in
// play: a new game puts them at 4, 4, 1 and the saved game keeps _FR_POS and _FR_STEP; the slot
// numbers are those of the main reels' record.
#include <array>

namespace nf::upper_reels {

struct UpReelManagerState {
    static constexpr bool kGameRecord = true;

    static constexpr int CT_REEL = 3;
    static constexpr int _FR_RS = 0;
    static constexpr int _FR_STEP = 3;
    static constexpr int _FR_POS = 4;
    static constexpr int _FR_REEL_KIND = 7;
    static constexpr int _FR_END = 19;

    std::array<std::array<int, _FR_END + 1>, CT_REEL> flreel{};
};

}  // namespace nf::upper_reels
