/*
 * Drives the wheel from the component's frame updates and carries its result into the game state.
 * set() starts the spin with its sounds; each update then moves the wheel, handles a stop and
 * copies the angle to the transform.
 */
#include "presentation/roulet.h"

#include "platform/engine/engine.h"
#include "presentation/picture_of.h"
#include "presentation/roulet_state.h"
#include "presentation/sound_cue.h"
#include "session/game_screen_state.h"

namespace nf::presentation {

RouletteWheel& roulet::wheel() {
    if (!wheel_)
        wheel_.emplace(launch().state<RouletState>().step);
    return *wheel_;
}

void roulet::start() {
    wheel().dispend = true;
}

void roulet::set() {
    wheel().set(*launch().services().random);
    SoundCue::play(launch(), &shell::AppSound::SEB_11);
    SoundCue::play(launch(), &shell::AppSound::BGM_ROULETTE);
}

void roulet::move() {
    auto& w = wheel();
    if (w.move().stopped) {
        // The free-game count is stored on the frame that reports the stop, together with the
        // change from music to fanfare.
        launch().state<session::GameScreenState>().ctFreeGame = w.dispnum;
        SoundCue::stop(launch(), &shell::AppSound::BGM_ROULETTE);
        SoundCue::play(launch(), &shell::AppSound::FAN_02);
    }
    engine::Drawable* p = PictureOf::get(gameObject());
    // With no picture on the object itself, the first Image among its children is tinted instead.
    if (!p) {
        auto pictures = gameObject().getComponentsInChildren<engine::Image>();
        if (!pictures.empty())
            p = pictures.front();
    }
    if (p) {
        const float c = w.disping ? 1.0f : kDimmed;
        p->color = {c, c, c, p->color.a};
    }
}

void roulet::update() {
    move();
    // Read after move(), so the drawn angle includes this frame's turn.
    transform().localEulerAngles.z = wheel().step();
}

}  // namespace nf::presentation
