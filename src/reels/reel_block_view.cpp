/*
 * Passes the reel rules' display calls on to components that bind() looks up once and keeps as
 * plain pointers. Until then, or where a piece is absent, the calls do nothing.
 */
#include "reels/reel_block_view.h"

#include <string>

#include "platform/engine/game_object.h"
#include "reels/small_symbol.h"
#include "reels/win_line_overlay.h"

namespace nf::reels {

void ReelBlockView::bind(engine::GameObject* reelPanel, engine::GameObject* lineObject) {
    // Each slot is overwritten, with null if its piece is missing, so binding again leaves no
    // pointer from the earlier panel.
    for (int i = 0; i < ReelRules::CT_REEL; ++i) {
        engine::GameObject* panel =
            reelPanel ? reelPanel->findChild(kPanelObject + std::to_string(i)) : nullptr;
        engine::GameObject* image = panel ? panel->findChild(kSymbolObject) : nullptr;
        symbols_[i] = image ? image->getComponent<SmallSymbol>() : nullptr;
    }
    lines_ = lineObject ? lineObject->getComponent<WinLineOverlay>() : nullptr;
}

SmallSymbol* ReelBlockView::symbol(int reelno) const {
    // An out-of-range reel number gives null, which panelSymbol() treats like a missing symbol.
    return reelno >= 0 && reelno < ReelRules::CT_REEL ? symbols_[reelno] : nullptr;
}

void ReelBlockView::panelSymbol(int reelno, int zugara, int status) {
    SmallSymbol* s = symbol(reelno);
    if (!s)
        return;
    // Code 0 is the blank (Z_B), which has no picture, so it hides the symbol.
    if (zugara != 0)
        s->show(zugara, status);
    else
        s->hide();
}

void ReelBlockView::panelsOff() {
    for (SmallSymbol* s : symbols_)
        if (s)
            s->hide();
}

void ReelBlockView::linesClear() {
    if (lines_)
        lines_->clear();
}

void ReelBlockView::lineHit(int line) {
    if (lines_)
        lines_->markHits(line);
}

}  // namespace nf::reels
