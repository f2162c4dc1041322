#include "help/auto_play_notice.h"

#include "bingo/bingo_prefabs.h"
#include "help/credit_hint.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/launch.h"
#include "platform/engine/text.h"
#include "record/game_screen_state.h"
#include "record/save_data_state.h"

namespace nf::help {

namespace {

bool inDoubleUp(int state) {
    return state >= record::RoundState::DoubleInit && state <= record::RoundState::DoubleEnd;
}

// The round has come to rest where the player sees the reels: idle, the bingo card gone.
bool atRest(engine::Engine& engine, int state) {
    if (state != record::RoundState::Gameover && state != record::RoundState::Ready)
        return false;
    return engine.find(bingo::BingoPrefabs::kPanelName) == nullptr;
}

}  // namespace

void AutoPlayNotice::start() {
    draw();
}

void AutoPlayNotice::update() {
    AutoPlayWatch& w = launch().state<AutoPlayWatch>();
    const auto& rec = launch().state<record::GameScreenState>();
    const int credit = launch().state<record::SaveDataState>().credit;
    // Auto play is switched off by itself whenever the credit falls below the bet; the player's
    // own press leaves the credit covering it.
    if (w.wasOn && !rec.autoPlay && credit < rec.bet)
        w.creditPending = true;
    if (rec.autoPlay)
        w.creditPending = false;  // switched on again before it was said
    const bool doubleUp = inDoubleUp(rec.state);
    if (doubleUp && !w.inDoubleUp && rec.autoPlay) {
        show(kDoubleUpText);
        w.waitsForDuel = true;
    } else if (w.creditPending && atRest(engine(), rec.state)) {
        w.creditPending = false;
        show(kNoCreditText);
        w.waitsForDuel = false;
    }
    w.wasOn = rec.autoPlay;
    w.inDoubleUp = doubleUp;

    if (w.left <= 0)
        return;
    w.left -= engine().deltaTime();
    // The duel's notice is over once the player has answered it.
    const bool answered = w.waitsForDuel && rec.state != record::RoundState::DoubleInit &&
                          rec.state != record::RoundState::DoubleLottery;
    if (w.left <= 0 || answered || (hint && hint->showing()))
        hide();
}

void AutoPlayNotice::show(std::string_view text) {
    AutoPlayWatch& w = launch().state<AutoPlayWatch>();
    w.text = std::string(text);
    w.left = kShowSeconds;
    draw();
}

void AutoPlayNotice::hide() {
    launch().state<AutoPlayWatch>().left = 0;
    draw();
}

void AutoPlayNotice::draw() {
    const AutoPlayWatch& w = launch().state<AutoPlayWatch>();
    if (words && words->text != w.text)
        words->text = w.text;
    if (banner && banner->activeSelf() != (w.left > 0))
        banner->setActive(w.left > 0);
}

bool AutoPlayNotice::showing() const {
    return banner && banner->activeSelf();
}

}  // namespace nf::help
