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
        chase_.emplace(ChaseSelector::Kind::OddsSelect,
                       ChaseSelector::Fields{&s.position, &s.st, &s.disping, &s.moving});
    }
    return *chase_;
}

void MultiplierSelector::set() {
    auto& record = launch().state<record::GameScreenState>();
    chase().set(*launch().services().random, record::getbaseout(record), record.feel);
    SoundCue::play(launch(), &kit::AppSound::BGM_ROULETTE);
}

bool MultiplierSelector::isdisping() {
    return launch().state<MultiplierSelectorState>().disping;
}

bool MultiplierSelector::ismoving() {
    return launch().state<MultiplierSelectorState>().moving;
}

void MultiplierSelector::dispoff() {
    auto& s = launch().state<MultiplierSelectorState>();
    s.disping = false;
    s.moving = false;
}

int MultiplierSelector::getodds() {
    return ChaseSelector::getodds(launch().state<MultiplierSelectorState>().position);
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
    SelectorLamps::show(gameObject(), c);
}

}  // namespace nf::presentation
