/*
 * Positions a reel's tape and fades its picture one step per update. awake() fixes the origin that
 * adjustReel() measures from, so it must run first. The lamp calls only choose a state in st, and
 * lampStep() then moves the opacity from wherever it stands.
 */
#include "reels/reel_tape_view.h"

#include "platform/engine/game_object.h"
#include "platform/engine/image.h"

namespace nf::reels {

engine::Image* ReelTapeView::image() const {
    return gameObject().getComponent<engine::Image>();
}

void ReelTapeView::awake() {
    engine::Transform& t = transform();
    initialPosition = {t.localPosition.x, originY_, t.localPosition.z};
    t.localPosition = initialPosition;
    tapePosition = initialPosition;
    initialSize = t.localScale;
}

void ReelTapeView::adjustReel(float step, int /*resetpos*/, int /*picmax*/) {
    // Measured from the fixed origin, not the current position, so repeated calls don't
    // accumulate.
    tapePosition = {initialPosition.x, initialPosition.y - step, initialPosition.z};
    transform().localPosition = tapePosition;
}

void ReelTapeView::lampOn() {
    st = 1;
    // State 2 ends with the image disabled, so lighting must enable it again.
    if (engine::Image* i = image())
        i->setEnabled(true);
}

void ReelTapeView::lampHalf() {
    st = 4;
    if (engine::Image* i = image())
        i->setEnabled(true);
}

void ReelTapeView::pulse() {
    st = 5;
    if (engine::Image* i = image())
        i->setEnabled(true);
}

void ReelTapeView::update() {
    lampStep();
}

void ReelTapeView::lampStep() {
    engine::Image* i = image();
    if (st == 0 || !i)
        return;
    float& a = i->color.a;
    // Rising states: the opacity they stop at and the state that follows.
    auto rise = [&a](float cap, int& state, int next) {
        // From 0, six steps reach 0.9 and the seventh, which would pass 1, lands on the cap.
        if (a + kLampStep > cap) {
            a = cap;
            state = next;
        } else {
            a += kLampStep;
        }
    };
    // Falling states: the state that follows when the opacity would fall below 0.
    auto fall = [&a](int& state, int next) {
        if (a - kLampStep < 0) {
            a = 0;
            state = next;
            return true;
        }
        a -= kLampStep;
        return false;
    };
    switch (st) {
        case 1:
            rise(1.0f, st, 0);
            break;
        case 2:
            if (fall(st, 0))
                i->setEnabled(false);
            break;
        case 3:
            // The state follows itself: 0.01 minus 0.15 is below 0 each frame, so the faint
            // opacity holds until another lamp call.
            if (fall(st, 3))
                a = kFaintOpacity;
            break;
        case 4:
            // An opacity already above 0.75 drops to it in one frame.
            rise(kHalfOpacity, st, 0);
            break;
        case 5:
            rise(1.0f, st, 6);
            break;
        case 6:
            fall(st, 7);
            break;
        case 7:
            rise(1.0f, st, 8);
            break;
        case 8:
            fall(st, 1);
            break;
        default:
            break;
    }
}

}  // namespace nf::reels
