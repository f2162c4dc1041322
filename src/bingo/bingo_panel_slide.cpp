/*
 * Slides the bingo panel in and out by a fixed step per frame, with two flags choosing the
 * direction.
 */
#include "bingo/bingo_panel_slide.h"

#include "platform/engine/game_object.h"
#include "reels/reel_view.h"

namespace nf::bingo {

void BingoPanelSlide::set() {
    displaying = true;
    fadingOut = false;
    transform().setPosition({0, kStartY, 0});
    if (lines)
        lines->linesClear();
}

void BingoPanelSlide::move() {
    if (!displaying)
        return;
    engine::Vec3 p = transform().position();
    if (!fadingOut) {
        p.y -= kSlidePerFrame;
        // From 1500, 37 steps reach 20; the next gives -20, which this clamps to 0.
        if (p.y < kRestY)
            p.y = kRestY;
        transform().setPosition(p);
        return;
    }
    p.y += kSlidePerFrame;
    transform().setPosition(p);
    // From rest, 25 steps reach exactly 1000, so the 26th ends it.
    if (p.y > kGoneY) {
        displaying = false;
        gameObject().setActive(false);
    }
}

}  // namespace nf::bingo
