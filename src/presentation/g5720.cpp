/*
 * Runs the chase for this object with sounds and lamps, leaving the outcome in the launch-wide
 * position that get5720 reads. set must run to start a chase; update then advances it.
 */
#include "presentation/g5720.h"

#include "platform/engine/engine.h"
#include "presentation/g5720_state.h"
#include "presentation/selector_lamps.h"
#include "presentation/sound_cue.h"
#include "session/game_screen_state.h"
#include "session/session_record.h"

namespace nf::presentation {

ChaseSelector& g5720::chase() {
    // Created on first use and then kept, so the step budget and clock survive from frame to
    // frame.
    if (!chase_) {
        auto& s = launch().state<G5720State>();
        chase_.emplace(ChaseSelector::Kind::G5720,
                       ChaseSelector::Fields{&s.position, &s.st, &disping, &unusedMoving_});
    }
    return *chase_;
}

void g5720::set() {
    auto& record = launch().state<session::GameScreenState>();
    chase().set(*launch().services().random, session::getbaseout(record), record.feel);
    SoundCue::play(launch(), &shell::AppSound::FAN_05);
}

void g5720::tenmetuoff() {
    launch().state<G5720State>().st = 0;
}

int g5720::get5720() {
    return ChaseSelector::get5720(launch().state<G5720State>().position);
}

void g5720::update() {
    auto& c = chase();
    const auto ev = c.frame(engine().deltaTime());
    if (ev.stepped)
        SoundCue::play(launch(), &shell::AppSound::SEB_10);
    SelectorLamps::show(gameObject(), c);
}

}  // namespace nf::presentation
