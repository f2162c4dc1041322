#include "session/double_select_obj.h"

#include "platform/services/random.h"

namespace nf::session {

void DoubleSelectObj::reset() {
    dispend = true;
    disping = false;
    selected = false;
    pt = delay = p = d = 0;
}

void DoubleSelectObj::set() {
    dispend = false;
    disping = true;
    selected = false;
    pt = p = d = 0;
}

void DoubleSelectObj::select(int num, services::Random& random) {
    wait = kStepsAfterPick;
    selected = true;
    p = num;
    const int r = random.range(0, 1);
    d = r < p ? r : r + 1;
}

bool DoubleSelectObj::move() {
    if (!disping)
        return false;
    bool tick = false;
    if (++delay >= kTicksPerStep) {
        delay = 0;
        --wait;
        pt = (pt + 1) % kReels;
        if (selected) {
            tick = !dispend;
            if (pt == p)
                pt = (pt + 1) % kReels;
            if (wait < 0 && pt == d)
                dispend = true;
        }
    }
    return tick;
}

void DoubleSelectObj::dispOff() {
    pt = 0;
    disping = false;
}

DoubleSelectObj::Markers DoubleSelectObj::draw() const {
    Markers m;
    if (!disping)
        return m;
    if (selected) {
        m.you[p] = true;
        m.dealer[dispend ? d : pt] = true;
    } else {
        m.you.fill(true);
    }
    return m;
}

}  // namespace nf::session
