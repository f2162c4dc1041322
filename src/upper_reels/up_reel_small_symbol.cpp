/*
 * Keeps the symbol's picture hidden while `st` is 0; each method looks the image up afresh and
 * tolerates its absence.
 */
#include "upper_reels/up_reel_small_symbol.h"

#include "platform/engine/game_object.h"
#include "platform/engine/image.h"

namespace nf::upper_reels {

engine::Image* UpReelSmallSymbol::image() const {
    return gameObject().getComponent<engine::Image>();
}

void UpReelSmallSymbol::update() {
    if (st == 0)
        if (engine::Image* i = image())
            i->setEnabled(false);
}

void UpReelSmallSymbol::hide() {
    st = 0;
    if (engine::Image* i = image())
        i->setEnabled(false);
}

// Changes opacity only: a disabled picture stays disabled, and nothing here restores the old
// alpha.
void UpReelSmallSymbol::lampHalf() {
    if (engine::Image* i = image())
        i->color.a = kHalfOpacity;
}

bool UpReelSmallSymbol::isDisplaying() const {
    const engine::Image* i = image();
    return i && i->enabled();
}

}  // namespace nf::upper_reels
