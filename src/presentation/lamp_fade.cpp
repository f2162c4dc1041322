/*
 * Moves an opacity toward the target of its state and clamps it there. Full, half and off then
 * fall back to idle, so later calls change nothing until a caller sets a new state.
 */
#include "presentation/lamp_fade.h"

namespace nf::presentation {

bool LampFade::step(int& st, float& a) {
    switch (st) {
        case kOn:
            a += kStep;
            if (a > 1.0f) {
                a = 1.0f;
                st = kIdle;
            }
            return false;
        case kOff:
            a -= kStep;
            // From 1, six steps leave about 0.1; the seventh passes below 0 and ends the fade.
            if (a < 0.0f) {
                a = 0.0f;
                st = kIdle;
                return true;
            }
            return false;
        case kGlimmer:
            a -= kStep;
            if (a < kGlimmerLevel)
                a = kGlimmerLevel;
            return false;
        case kHalf:
            a += kStep;
            if (a > kHalfLevel) {
                a = kHalfLevel;
                st = kIdle;
            }
            return false;
        default:
            return false;
    }
}

}  // namespace nf::presentation
