#include "reels/win_line_overlay.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/line_renderer.h"

namespace nf::reels {

engine::LineRenderer* WinLineOverlay::renderer() const {
    return gameObject().getComponent<engine::LineRenderer>();
}

void WinLineOverlay::sethit(int num) {
    if (num < 0 || num >= int(hitline.size()))
        return;
    linenum += 1;
    hitline[num] = 1;
    // Due at once: the next frame switches to a line.
    delay = kSwitchTime;
}

void WinLineOverlay::clear() {
    linenum = 0;
    hitline.fill(0);
    delay = 0;
    if (engine::LineRenderer* r = renderer())
        r->setEnabled(false);
}

void WinLineOverlay::update() {
    delay += engine().deltaTime();
    if (delay <= kSwitchTime)
        return;
    hitlinedisp_pt += 1;
    delay -= kSwitchTime;
    if (linenum != 0) {
        displine();
    } else if (engine::LineRenderer* r = renderer()) {
        r->setEnabled(false);
    }
}

void WinLineOverlay::displine() {
    engine::LineRenderer* r = renderer();
    if (!r)
        return;
    r->setEnabled(true);
    if (hitlinedisp_pt >= linenum)
        hitlinedisp_pt = 0;
    for (int l = 0, rank = 0; l < MAXLINE; ++l) {
        if (hitline[l] == 0)
            continue;
        if (rank == hitlinedisp_pt) {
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
        const auto& cell = tbl_hitchk_pos_matrix[tbl_hitchk_pos[pt][k]];
        r->points[k] = {float(centerpos[0] + cell[0] * xc), float(centerpos[1] + cell[1] * yc), 0};
    }
}

}  // namespace nf::reels
