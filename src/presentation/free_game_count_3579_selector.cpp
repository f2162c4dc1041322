/*
 * Connects a lamp chase to the payout record, the sounds and the lamps of this object. set starts
 * the draw; each update advances the chase, acts on the events it reports and then shows the
 * lamps.
 */
#include "presentation/free_game_count_3579_selector.h"

#include "platform/engine/engine.h"
#include "presentation/free_game_count_3579_selector_state.h"
#include "presentation/selector_lamps.h"
#include "presentation/sound_cue.h"
#include "record/game_screen_state.h"
#include "record/session_record.h"

namespace nf::presentation {

ChaseSelector& FreeGameCount3579Selector::chase() {
    // Built by whichever comes first, set or update; it keeps pointers into the launch state and
    // this component.
    if (!chase_) {
        auto& s = launch().state<FreeGameCount3579SelectorState>();
        chase_.emplace(ChaseSelector::Kind::G3579,
                       ChaseSelector::Fields{&s.position, &s.st, &displaying, &unusedMoving_});
    }
    return *chase_;
}

void FreeGameCount3579Selector::set() {
    auto& record = launch().state<record::GameScreenState>();
    chase().set(*launch().services().random, record::baseOut(record), record.feel);
    SoundCue::play(launch(), &kit::AppSound::BGM_ROULETTE);
}

void FreeGameCount3579Selector::pulseOff() {
    launch().state<FreeGameCount3579SelectorState>().st = 0;
}

void FreeGameCount3579Selector::update() {
    auto& c = chase();
    const auto ev = c.frame(engine().deltaTime());
    if (ev.stepped)
        SoundCue::play(launch(), &kit::AppSound::SEB_10);
    // The count comes from the drawn type, which the stopping lamp matches: type 2 gives 2 * 2 + 3
    // = 7.
    if (ev.stopped && onCount)
        onCount(ChaseSelector::freeGamesFor3579(c.type));
    if (ev.finished)
        SoundCue::stop(launch(), &kit::AppSound::BGM_ROULETTE);
    SelectorLamps::show(gameObject(), c);
}

}  // namespace nf::presentation
