/*
 * Drives the wheel from update(): the wheel steps first, then a stop is reported and its sounds
 * change, then the picture is tinted and the object turned to the new angle. The wheel works on
 * the launch record's own angle by reference, so nothing has to be copied back.
 */
#include "presentation/roulette_wheel_view.h"

#include "platform/engine/engine.h"
#include "presentation/picture_of.h"
#include "presentation/roulette_wheel_view_state.h"
#include "presentation/sound_cue.h"

namespace nf::presentation {

RouletteWheel& RouletteWheelView::wheel() {
    // Built on first use, so even isDisping() can create it; a copied view starts without one and
    // binds its own.
    if (!wheel_)
        wheel_.emplace(launch().state<RouletteWheelViewState>().step);
    return *wheel_;
}

void RouletteWheelView::start() {
    wheel().displayEnded = true;
}

void RouletteWheelView::set() {
    wheel().set(*launch().services().random);
    SoundCue::play(launch(), &kit::AppSound::SEB_11);
    SoundCue::play(launch(), &kit::AppSound::BGM_ROULETTE);
}

void RouletteWheelView::move() {
    auto& w = wheel();
    if (w.move().stopped) {
        if (onCount)
            onCount(w.shownNumber);
        SoundCue::stop(launch(), &kit::AppSound::BGM_ROULETTE);
        SoundCue::play(launch(), &kit::AppSound::FAN_02);
    }
    engine::Drawable* p = PictureOf::get(gameObject());
    if (!p) {
        auto pictures = gameObject().getComponentsInChildren<engine::Image>();
        // With no image below either, p stays null and only the tint is skipped.
        if (!pictures.empty())
            p = pictures.front();
    }
    if (p) {
        const float c = w.displaying ? 1.0f : kDimmed;
        p->color = {c, c, c, p->color.a};
    }
}

void RouletteWheelView::update() {
    move();
    transform().localEulerAngles.z = wheel().step();
}

}  // namespace nf::presentation
