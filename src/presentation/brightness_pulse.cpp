/*
 * Brightens per frame, not per second; each colour channel wraps on its own, so unequal channels
 * shift in hue.
 */
#include "presentation/brightness_pulse.h"

#include "presentation/picture_of.h"

namespace nf::presentation {

void BrightnessPulse::update() {
    auto* p = PictureOf::get(gameObject());
    if (!p)
        return;
    for (float* c : {&p->color.r, &p->color.g, &p->color.b}) {
        *c += kStep;
        if (*c > 1.0f)
            *c = kRestart;
    }
}

}  // namespace nf::presentation
