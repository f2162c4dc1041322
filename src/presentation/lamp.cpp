/*
 * Fades a picture by state: the lamp methods choose the state, and update() lets LampFade::step
 * change state and opacity in place, hiding the picture when it returns true.
 */
#include "presentation/lamp.h"

#include "presentation/lamp_fade.h"
#include "presentation/picture_of.h"

namespace nf::presentation {

engine::Drawable* Lamp::picture() const {
    return PictureOf::get(gameObject());
}

void Lamp::start() {
    if (auto* p = picture())
        p->setEnabled(false);
}

void Lamp::update() {
    auto* p = picture();
    if (!p)
        return;
    if (LampFade::step(st, p->color.a))
        p->setEnabled(false);
}

void Lamp::lampOn() {
    st = LampFade::kOn;
    if (auto* p = picture())
        p->setEnabled(true);
}

void Lamp::lampOff() {
    st = LampFade::kOff;
}

void Lamp::lampGlimmer() {
    st = LampFade::kGlimmer;
}

void Lamp::lampHalf() {
    st = LampFade::kHalf;
    if (auto* p = picture())
        p->setEnabled(true);
}

void Lamp::lampOnAtOnce() {
    // Idle drops a fade still running, which would otherwise go on changing the opacity set here.
    st = LampFade::kIdle;
    if (auto* p = picture()) {
        p->color.a = 1;
        p->setEnabled(true);
    }
}

}  // namespace nf::presentation
