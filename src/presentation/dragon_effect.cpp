/*
 * Runs an effect that set() starts and update() carries on each frame until it clears displaying.
 * Status 0 blinks the lamp at the local origin for a while, then returns to the initial position;
 * any other status moves and spins the object from there, lamp lit, until it passes kTopY.
 */
#include "presentation/dragon_effect.h"

#include "platform/engine/engine.h"
#include "platform/services/random.h"
#include "presentation/lamp.h"
#include "presentation/picture_of.h"

namespace nf::presentation {

// For example, 31 gives green 0.31, 29 gives full blue because its tint is under 0.3, and 30 gives
// red alone.
engine::Color DragonEffect::colourFor(int r) {
    const float tint = static_cast<float>(r) / 100.0f;
    const float strong = tint < 0.3f ? 1.0f : tint;
    switch (r % 3) {
        case 1:
            return {kRed, strong, 0, 1};
        case 2:
            return {kRed, 0, strong, 1};
        default:
            return {kRed, 0, 0, 1};
    }
}

void DragonEffect::set(int status) {
    time = 0;
    st = status;
    displaying = true;
    fadingOut = false;
    transform().localPosition = st == 0 ? engine::Vec3{0, 0, 0} : initialPosition;
    transform().localEulerAngles = initialTurn;
    const int r = launch().services().random->range(0, 99);
    if (auto* p = PictureOf::get(gameObject()))
        p->color = colourFor(r);
}

void DragonEffect::update() {
    if (!displaying)
        return;
    bool stepped = false;
    if (++delay >= 2) {
        delay = 0;
        ++lampBeat;
        time += 2;
        stepped = true;
    }
    auto* light = gameObject().getComponent<Lamp>();
    if (st == 0) {
        if (light) {
            // lampBeat grows every second frame and this bit flips every two beats, so the lamp is
            // lit four frames, then dark four.
            if ((lampBeat & 2) == 0)
                light->lampOn();
            else
                light->lampOff();
        }
        if (time > kBlinkTime) {
            displaying = false;
            transform().localPosition = initialPosition;
        }
        return;
    }
    if (light)
        light->lampOn();
    if (!stepped)
        return;
    auto& pos = transform().localPosition;
    // time has already grown in this step, so the strides are kRiseBase plus 2, then 4, then 6.
    pos.y += static_cast<float>(time) + kRiseBase;
    auto& angles = transform().localEulerAngles;
    angles.y += kSpinDegrees;
    if (angles.y > 360.0f)
        angles.y = 0;
    if (pos.y > kTopY)
        displaying = false;
}

}  // namespace nf::presentation
