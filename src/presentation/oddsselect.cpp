/*
 * Connects a chase selector to the launch-wide OddsselectState, so the lit position and the flags
 * outlast this component. A call to set() begins the chase with the random service, the base out
 * and the record's `feel`. From then on update() steps it, plays what its events ask for and
 * redraws the lamps.
 */
#include "presentation/oddsselect.h"

#include "platform/engine/engine.h"
#include "presentation/oddsselect_state.h"
#include "presentation/selector_lamps.h"
#include "presentation/sound_cue.h"
#include "session/game_screen_state.h"
#include "session/session_record.h"

namespace nf::presentation {

ChaseSelector& oddsselect::chase() {
    // Built once on first use, because the fields it points to come from the launch.
    if (!chase_) {
        auto& s = launch().state<OddsselectState>();
        chase_.emplace(ChaseSelector::Kind::OddsSelect,
                       ChaseSelector::Fields{&s.position, &s.st, &s.disping, &s.moving});
    }
    return *chase_;
}

void oddsselect::set() {
    auto& record = launch().state<session::GameScreenState>();
    chase().set(*launch().services().random, session::getbaseout(record), record.feel);
    SoundCue::play(launch(), &shell::AppSound::BGM_ROULETTE);
}

bool oddsselect::isdisping() {
    return launch().state<OddsselectState>().disping;
}

bool oddsselect::ismoving() {
    return launch().state<OddsselectState>().moving;
}

void oddsselect::dispoff() {
    // Both flags are cleared together, so a caller waiting on ismoving() is released as well. The
    // roulette music is not stopped here.
    auto& s = launch().state<OddsselectState>();
    s.disping = false;
    s.moving = false;
}

int oddsselect::getodds() {
    return ChaseSelector::getodds(launch().state<OddsselectState>().position);
}

void oddsselect::update() {
    auto& c = chase();
    const auto ev = c.frame(engine().deltaTime());
    // The events are tested independently, so one frame may trigger more than one sound.
    if (ev.stepped)
        SoundCue::play(launch(), &shell::AppSound::SE_03);
    if (ev.announce)
        SoundCue::play(launch(), &shell::AppSound::FAN_10);
    if (ev.finished)
        SoundCue::stop(launch(), &shell::AppSound::BGM_ROULETTE);
    SelectorLamps::show(gameObject(), c);
}

}  // namespace nf::presentation
