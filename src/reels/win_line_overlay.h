#pragma once
// WinLineOverlay (historical name: lines): the win line overlay over the main block. After an
// evaluation each winning line is drawn in turn as a red, glowing three-point line through its
// reels' centres, 0.3 s each, for as long as the win is shown. The lines are marked by the
// evaluation (`markHits`, after a `clear`); the overlay cycles through the marked lines in line
// order. The rank of the line on show survives `clear`, so the first line drawn after a new
// evaluation is the one after the previous rank (the first when the new win has fewer lines).
//
// The polyline is the LineRenderer on the same object, in this object's local units: the centre
// reel sits at `kCenterPosition` and the reels are `xc` across and `yc` down from one another.
#include <array>

#include "platform/engine/component.h"
#include "reels/reel_consts.h"

namespace nf::engine {
class LineRenderer;
}

namespace nf::reels {

class WinLineOverlay : public engine::ComponentOf<WinLineOverlay> {
  public:
    static constexpr int MAXLINE = 8;
    static constexpr int LINENO = 3;
    static constexpr int xc = 207;
    static constexpr int yc = -151;
    static constexpr float kSwitchTime = 0.3f;
    static constexpr float kWidth = 6.0f;
    static constexpr std::array<int, 2> kCenterPosition = {0, -19};
    // Grid offset (column, row) of each reel; row -1 is the top row.
    static constexpr std::array<std::array<int, 2>, 9> kReelGrid = {{
        {-1, 0},
        {0, 0},
        {1, 0},
        {-1, -1},
        {0, -1},
        {1, -1},
        {-1, 1},
        {0, 1},
        {1, 1},
    }};
    static constexpr const auto& kLineCells = ReelConsts::kLineCells;

    void update() override;

    void markHits(int num);
    void clear();

    int lineIndex = 0;
    std::array<int, 25> hitLines{};
    int shownLine = 0;
    int pt = 0;
    int lengthOfLineRenderer = LINENO;
    float delay = 0;

  private:
    engine::LineRenderer* renderer() const;
    void showNextLine();
};

}  // namespace nf::reels
