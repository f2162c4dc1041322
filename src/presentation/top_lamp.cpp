#include "presentation/top_lamp.h"

#include "presentation/picture_of.h"

namespace nf::presentation {

void TopLamp::update() {
    auto* p = PictureOf::get(gameObject());
    if (!p)
        return;
    // The excess past 1 is dropped; from 0, red restarts after about 100 frames, green after 50,
    // blue after 34.
    auto cycle = [](float& c, float step) {
        c += step;
        if (c > 1.0f)
            c = 0.0f;
    };
    cycle(p->color.r, kRed);
    cycle(p->color.g, kGreen);
    cycle(p->color.b, kBlue);
}

}  // namespace nf::presentation
