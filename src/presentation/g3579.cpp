/*
 * Runs the chase for this object and stores its result in the shared game screen state. set feeds
 * the payout rate and feel into the draw; update advances the chase, handles its events and
 * refreshes the lamps.
 */
#include "presentation/g3579.h"

#include "platform/engine/engine.h"
#include "presentation/g3579_state.h"
#include "presentation/selector_lamps.h"
#include "presentation/sound_cue.h"
#include "session/game_screen_state.h"
#include "session/session_record.h"

namespace nf::presentation {

ChaseSelector& g3579::chase() {
    // The chase writes disping through a pointer, so this component's flag changes without any
    // code here.
    if (!chase_) {
        auto& s = launch().state<G3579State>();
        chase_.emplace(ChaseSelector::Kind::G3579,
                       ChaseSelector::Fields{&s.position, &s.st, &disping, &unusedMoving_});
    }
    return *chase_;
}

void g3579::set() {
    auto& record = launch().state<session::GameScreenState>();
    chase().set(*launch().services().random, session::getbaseout(record), record.feel);
    SoundCue::play(launch(), &shell::AppSound::BGM_ROULETTE);
}

void g3579::tenmetuoff() {
    launch().state<G3579State>().st = 0;
}

void g3579::update() {
    auto& c = chase();
    const auto ev = c.frame(engine().deltaTime());
    if (ev.stepped)
        SoundCue::play(launch(), &shell::AppSound::SEB_10);
    // stopped is reported for a single frame, so the count is written once per chase.
    if (ev.stopped)
        launch().state<session::GameScreenState>().ctFreeGame =
            ChaseSelector::freeGamesFor3579(c.type);
    if (ev.finished)
        SoundCue::stop(launch(), &shell::AppSound::BGM_ROULETTE);
    SelectorLamps::show(gameObject(), c);
}

}  // namespace nf::presentation
