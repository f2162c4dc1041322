#pragma once
// ReelManager3DState: the main reels' launch-lifetime tables, kept across scene loads. `reelTable`
// holds one row of integer slots per reel (state, tape step, symbol position, aim, strip kind...);
// `panelSymbols` the symbol shown on each reel's win panel, which overrides the strip in scoring;
// `line` the agreement masks of the last evaluation. The saved game keeps _FR_POS, _FR_STEP and
// _FR_SCATTER_POS of every reel, all of panelSymbols, scatterPositions and allFour0..allFive1;
// _FR_RS is not kept, so a loaded game starts with every reel at rest.
#include <array>

namespace nf::reels {

struct ReelManager3DState {
    static constexpr int CT_REEL = 9;
    static constexpr int CT_LINE = 8;

    // Slots of one reelTable row.
    // The slots of one flreel row (historically the `_FR_` constants).
    struct Slot {
        enum : int {
            State = 0,
            AddStep = 1,
            SpeedCount = 2,
            Step = 3,
            Pos = 4,
            AimPos = 5,
            StopPos = 6,
            ReelKind = 7,
            ReelKindCount = 8,
            AfterHit = 9,
            AfterGase = 10,
            ScatterPos = 11,
            End = 19,
        };
    };

    std::array<std::array<int, Slot::End + 1>, CT_REEL> reelTable{};
    // [reel][row]: column 1 is the panel symbol (0 none); the other rows are kept and saved.
    std::array<std::array<int, 3>, CT_REEL> panelSymbols{};
    // [line][column]: column 2 is the agreement mask of the line's three reels.
    std::array<std::array<int, 9>, CT_LINE> line{};
    std::array<int, CT_REEL> scatterPositions{};
    int allFour0 = 0;
    int allFour1 = 0;
    int allFive0 = 0;
    int allFive1 = 0;
};

}  // namespace nf::reels
