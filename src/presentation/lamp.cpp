#include "presentation/lamp.h"

#include "presentation/lamp_fade.h"
#include "presentation/picture_of.h"

namespace nf::presentation {

engine::Drawable* lamp::picture() const {
    return PictureOf::get(gameObject());
}

void lamp::start() {
    if (auto* p = picture())
        p->setEnabled(false);
}

void lamp::update() {
    auto* p = picture();
    if (!p)
        return;
    if (LampFade::step(st, p->color.a))
        p->setEnabled(false);
}

void lamp::lampon() {
    st = LampFade::kOn;
    if (auto* p = picture())
        p->setEnabled(true);
}

void lamp::lampoff() {
    st = LampFade::kOff;
}

void lamp::lampoff1() {
    st = LampFade::kGlimmer;
}

void lamp::halfcolor() {
    st = LampFade::kHalf;
    if (auto* p = picture())
        p->setEnabled(true);
}

void lamp::lampdirecton() {
    st = LampFade::kIdle;
    if (auto* p = picture()) {
        p->color.a = 1;
        p->setEnabled(true);
    }
}

void lamp::lampdirectoff() {
    st = LampFade::kIdle;
    if (auto* p = picture()) {
        p->color.a = 0;
        p->setEnabled(false);
    }
}

}  // namespace nf::presentation
