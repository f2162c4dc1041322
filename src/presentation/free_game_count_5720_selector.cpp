/*
 * Drives a three-lamp chase from the payout record and plays its sounds. The result is not pushed
 * to a listener: it stays in the launch-wide lamp position, where freeGamesAt reads it.
 */
#include "presentation/free_game_count_5720_selector.h"

#include "platform/engine/engine.h"
#include "presentation/free_game_count_5720_selector_state.h"
#include "presentation/selector_lamps.h"
#include "presentation/sound_cue.h"
#include "record/game_screen_state.h"
#include "record/session_record.h"

namespace nf::presentation {

ChaseSelector& FreeGameCount5720Selector::chase() {
    if (!chase_) {
        auto& s = launch().state<FreeGameCount5720SelectorState>();
        chase_.emplace(ChaseSelector::Kind::G5720,
                       ChaseSelector::Fields{&s.position, &s.st, &displaying, &unusedMoving_});
    }
    return *chase_;
}

void FreeGameCount5720Selector::set() {
    auto& record = launch().state<record::GameScreenState>();
    chase().set(*launch().services().random, record::baseOut(record), record.feel);
    SoundCue::play(launch(), &kit::AppSound::FAN_05);
}

void FreeGameCount5720Selector::pulseOff() {
    launch().state<FreeGameCount5720SelectorState>().st = 0;
}

int FreeGameCount5720Selector::freeGamesAt() {
    // Follows the lit lamp even during a chase, so the value is final only after the stop; lamp 2
    // gives 20.
    return ChaseSelector::freeGamesAt(launch().state<FreeGameCount5720SelectorState>().position);
}

void FreeGameCount5720Selector::update() {
    auto& c = chase();
    const auto ev = c.frame(engine().deltaTime());
    // Only steps need handling here, since this kind of chase never reports finished.
    if (ev.stepped)
        SoundCue::play(launch(), &kit::AppSound::SEB_10);
    SelectorLamps::show(gameObject(), c);
}

}  // namespace nf::presentation
