/*
 * Runs the multiplier chase over fields held in launch state, and turns its events into sounds.
 * set() starts a chase, update() advances it each frame and lights the lamps, and the queries read
 * the stored fields without needing the chase object. Callers can therefore ask for the result
 * before this component has built its chase.
 */
#include "presentation/multiplier_selector.h"

#include "platform/engine/engine.h"
#include "presentation/multiplier_selector_state.h"
#include "presentation/selector_lamps.h"
#include "presentation/sound_cue.h"
#include "record/game_screen_state.h"
#include "record/session_record.h"

namespace nf::presentation {

ChaseSelector& MultiplierSelector::chase() {
    if (!chase_) {
        auto& s = launch().state<MultiplierSelectorState>();
        // The chase receives the addresses of the state's fields, so that state must stay in place
        // for as long as the chase exists.
        chase_.emplace(ChaseSelector::Kind::OddsSelect,
                       ChaseSelector::Fields{&s.position, &s.st, &s.displaying, &s.moving});
    }
    return *chase_;
}

void MultiplierSelector::set() {
    auto& record = launch().state<record::GameScreenState>();
    chase().set(*launch().services().random, record::baseOut(record), record.feel);
    SoundCue::play(launch(), &kit::AppSound::BGM_ROULETTE);
}

bool MultiplierSelector::isDisplaying() {
    return launch().state<MultiplierSelectorState>().displaying;
}

bool MultiplierSelector::isMoving() {
    return launch().state<MultiplierSelectorState>().moving;
}

void MultiplierSelector::hide() {
    auto& s = launch().state<MultiplierSelectorState>();
    // `position` is left alone, so oddsAt() still gives the last multiplier after hiding.
    s.displaying = false;
    s.moving = false;
}

int MultiplierSelector::oddsAt() {
    return ChaseSelector::oddsAt(launch().state<MultiplierSelectorState>().position);
}

void MultiplierSelector::update() {
    auto& c = chase();
    const auto ev = c.frame(engine().deltaTime());
    if (ev.stepped)
        SoundCue::play(launch(), &kit::AppSound::SE_03);
    if (ev.announce)
        SoundCue::play(launch(), &kit::AppSound::FAN_10);
    if (ev.finished)
        SoundCue::stop(launch(), &kit::AppSound::BGM_ROULETTE);
    // Shown after the frame step, so the lamps match the position that was just sounded.
    SelectorLamps::show(gameObject(), c);
}

}  // namespace nf::presentation
