/*
 * Each update looks up the tape child afresh, works out which rows of its strip lie behind the
 * window, and shows them through a narrowed copy of the sprite. The last tape sprite and top row
 * are remembered, so a new copy is made only when one of them changes.
 */
#include "session/reel_window.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/engine/game_object.h"
#include "platform/engine/image.h"

namespace nf::session {

void ReelWindow::update() {
    refresh();
}

void ReelWindow::refresh() {
    auto* own = gameObject().getComponent<engine::Image>();
    engine::GameObject* tapeObject = gameObject().findChild(kTapeChild);
    auto* tape = tapeObject ? tapeObject->getComponent<engine::Image>() : nullptr;
    if (!own || !tape || !tape->sprite) {
        // Without a tape picture the window goes blank instead of keeping the last cut on show.
        if (own)
            own->setEnabled(false);
        return;
    }
    tape->setEnabled(false);
    const services::Sprite& strip = *tape->sprite;
    // The tape's centre sits at its local y; the window's centre is local y 0. Rows in the
    // picture count down from its top edge.
    const float centreY = tapeObject->transform().localPosition.y;
    const float half = static_cast<float>(strip.height) / 2.0f;
    const int rows = static_cast<int>(windowHeight);
    // With a strip of 3800 and a window of 140, a tape centred at y 0 starts the cut at row 0 +
    // 1900 - 70 = 1830, and raising the tape by 100 moves it to 1930. The clamp holds the cut
    // inside the strip, and the inner max keeps its upper bound from going negative when the strip
    // is shorter than the window.
    const int top = std::clamp(static_cast<int>(std::lround(centreY + half - windowHeight / 2)), 0,
                               std::max(0, strip.height - rows));
    if (tape->sprite != lastTape_ || top != lastTop_) {
        auto cut = std::make_shared<services::Sprite>(strip);
        // The row counts from the strip's own top edge, so the strip's offset is added. The change
        // goes into a copy because the tape still needs its full strip for the next cut.
        cut->y = strip.y + top;
        cut->height = std::min(rows, strip.height);
        own->sprite = cut;
        lastTape_ = tape->sprite;
        lastTop_ = top;
    }
    own->width = windowWidth;
    own->height = windowHeight;
    own->setEnabled(true);
}

}  // namespace nf::session
