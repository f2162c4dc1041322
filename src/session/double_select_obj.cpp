/*
 * Holds the pick of a duel and the light that runs until it is decided: set() opens the selector,
 * select() fixes both reels, move() steps the light and draw() turns the state into lamps.
 * displayEnded is false from set() until the light has stopped on d.
 */
#include "session/double_select_obj.h"

#include "platform/services/random.h"

namespace nf::session {

void DoubleSelectObj::reset() {
    displayEnded = true;
    displaying = false;
    selected = false;
    pt = delay = p = d = 0;
}

void DoubleSelectObj::set() {
    displayEnded = false;
    displaying = true;
    selected = false;
    pt = p = d = 0;
}

void DoubleSelectObj::select(int num, services::Random& random) {
    wait = kStepsAfterPick;
    selected = true;
    p = num;
    const int r = random.range(0, 1);
    // Skips the player's reel: with p = 1, r = 0 gives reel 0 and r = 1 gives reel 2.
    d = r < p ? r : r + 1;
}

bool DoubleSelectObj::move() {
    if (!displaying)
        return false;
    bool tick = false;
    if (++delay >= kTicksPerStep) {
        delay = 0;
        --wait;
        pt = (pt + 1) % kReels;
        if (selected) {
            tick = !displayEnded;
            if (pt == p)
                pt = (pt + 1) % kReels;
            // wait falls from 8 to -1 on the ninth step. The light alternates between two reels,
            // so it stops on the ninth or the tenth.
            if (wait < 0 && pt == d)
                displayEnded = true;
        }
    }
    return tick;
}

void DoubleSelectObj::dispOff() {
    pt = 0;
    displaying = false;
}

DoubleSelectObj::Markers DoubleSelectObj::draw() const {
    Markers m;
    if (!displaying)
        return m;
    if (selected) {
        m.you[p] = true;
        m.dealer[displayEnded ? d : pt] = true;
    } else {
        m.you.fill(true);
    }
    return m;
}

}  // namespace nf::session
