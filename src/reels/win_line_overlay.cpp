/*
 * Keeps a flag per winning line and a count of marks, and shows the marked lines one after another
 * on a timer. markHits() fills the flags and makes the timer due, update() advances the rank on
 * show, and showNextLine() turns that rank into a line number and writes its points.
 */
#include "reels/win_line_overlay.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/line_renderer.h"

namespace nf::reels {

engine::LineRenderer* WinLineOverlay::renderer() const {
    return gameObject().getComponent<engine::LineRenderer>();
}

void WinLineOverlay::markHits(int num) {
    if (num < 0 || num >= int(hitLines.size()))
        return;
    // Counts calls, not distinct lines, so each line is to be marked once between two clear()
    // calls.
    lineIndex += 1;
    hitLines[num] = 1;
    // Due at once: the next frame switches to a line.
    delay = kSwitchTime;
}

void WinLineOverlay::clear() {
    lineIndex = 0;
    hitLines.fill(0);
    delay = 0;
    if (engine::LineRenderer* r = renderer())
        r->setEnabled(false);
}

void WinLineOverlay::update() {
    delay += engine().deltaTime();
    if (delay <= kSwitchTime)
        return;
    shownLine += 1;
    // The surplus is kept, so the rhythm doesn't drift with frame length.
    delay -= kSwitchTime;
    if (lineIndex != 0) {
        showNextLine();
    } else if (engine::LineRenderer* r = renderer()) {
        r->setEnabled(false);
    }
}

void WinLineOverlay::showNextLine() {
    engine::LineRenderer* r = renderer();
    if (!r)
        return;
    r->setEnabled(true);
    if (shownLine >= lineIndex)
        shownLine = 0;
    for (int l = 0, rank = 0; l < MAXLINE; ++l) {
        if (hitLines[l] == 0)
            continue;
        if (rank == shownLine) {
            pt = l;
            break;
        }
        ++rank;
    }
    r->color = {1, 0, 0, 1};
    r->additive = true;
    r->width = kWidth;
    r->worldSpace = false;
    r->points.resize(lengthOfLineRenderer);
    for (int k = 0; k < lengthOfLineRenderer; ++k) {
        // Cell {-1, -1} gives x = -207 and y = -19 + 151 = 132.
        const auto& cell = kReelGrid[kLineCells[pt][k]];
        r->points[k] = {float(kCenterPosition[0] + cell[0] * xc),
                        float(kCenterPosition[1] + cell[1] * yc), 0};
    }
}

}  // namespace nf::reels
