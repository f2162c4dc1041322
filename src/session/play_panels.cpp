/*
 * Turns the session record and the tick's Beat into what the cabinet shows, with one refresh
 * method for each group of widgets. Each call works its values out afresh, so nothing is
 * remembered here between ticks except what the widgets themselves hold. Scene pointers are
 * checked for null before use, so a scene may lack some of them. refreshButtons can clear
 * rec.autoPlay, so code that reads that flag in the same tick depends on whether it runs before or
 * after.
 */
#include "session/play_panels.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/text.h"
#include "presentation/lamp.h"
#include "presentation/lower_panels.h"

namespace nf::session {

namespace {
// Both ends count. The callers pass RoundState values, so their ranges rest on the numeric order
// of the states: one inserted between two ends joins that range.
bool inRange(int state, int low, int high) {
    return state >= low && state <= high;
}
// The (lampBeat / 4) beat: 0.4 s on, 0.4 s off.
bool evenBeat(int lampBeat) {
    // Integer division groups the beats in fours: 0 to 3 give true, 4 to 7 false, 8 to 11 true
    // again.
    return (lampBeat / 4) % 2 == 0;
}
}  // namespace

// One index serves both marker lists and both lamp arrays, so `you` must not be longer than the
// others. A marker that is not set glimmers instead of going dark.
void PlayPanels::applyMarkers(const DoubleSelectObj::Markers& m) {
    for (std::size_t i = 0; i < m.you.size(); ++i) {
        if (youLamps[i]) {
            if (m.you[i])
                youLamps[i]->lampOn();
            else
                youLamps[i]->lampGlimmer();
        }
        if (duelLamps[i]) {
            if (m.dealer[i])
                duelLamps[i]->lampOn();
            else
                duelLamps[i]->lampGlimmer();
        }
    }
}

void PlayPanels::light(presentation::Lamp* l, bool on) {
    if (!l)
        return;
    if (on)
        l->lampOn();
    else
        l->lampOff();
}

void PlayPanels::refreshButtons(record::GameScreenState& rec, int credit, const Beat& beat) {
    // Done before the auto lamp is set, so the lamp goes dark in the same call. Only credit counts
    // here; an unpaid win does not keep auto play going.
    if (credit < rec.bet)
        rec.autoPlay = false;
    light(autoLamp, rec.autoPlay);
    const bool idle = beat.idle;
    for (presentation::Lamp* l :
         {freeCreditsLamp, shopLamp, otherAppsLamp, statisticsLamp, bingoLamp})
        light(l, idle);
    if (!idle) {
        light(betLamp, false);
        light(startLamp, false);
        light(doubleLamp, false);
        return;
    }
    // Stays false while chance games remain, so the bet lamp is dark then.
    bool bet = false;
    if (rec.ctChanceGame == 0) {
        // The comparison is strict: with bet 10 and win 0, credit 10 leaves the lamp dark and 11
        // lights it. The sum is made in long long so that it cannot overflow an int.
        if (!beat.betInit)
            bet = static_cast<long long>(rec.bet) < static_cast<long long>(rec.win) + credit;
        else
            bet = rec.bet != record::GameScreenState::kBetMin;
    }
    light(betLamp, bet);
    light(doubleLamp, rec.win >= 1);
    light(startLamp, rec.state == record::RoundState::Ready && evenBeat(beat.lampBeat));
}

void PlayPanels::setText(engine::Text* text, const std::string& value) {
    if (text && text->text != value)
        text->text = value;
}

void PlayPanels::refreshNumbers(const record::GameScreenState& rec, int credit, const Beat& beat) {
    setText(creditText, std::to_string(credit));
    setText(betText, std::to_string(rec.bet));
    // Shows what is still to be paid: win 50 with paid 20 reads 30.
    setText(winText, std::to_string(static_cast<long long>(rec.win) - rec.paid));
    setText(freeGameText, std::to_string(rec.ctFreeGame));
    setText(chanceGameText, std::to_string(rec.ctChanceGameDisp));
    setText(originalWinText, std::to_string(rec.originalWin));
    setText(doubleTryText, std::to_string(rec.doubleTry));
    // At 0 the days counter blinks: 0.8 s blank in every 3.2 s.
    const bool blank = rec.dayCountdown <= 0 && (beat.lampBeat / 8) % 4 == 0;
    setText(dayCountdownText, blank ? std::string() : std::to_string(rec.dayCountdown));
}

// The first matching case wins and returns, so the order of the tests is the priority.
void PlayPanels::refreshLowerPanels(const record::GameScreenState& rec, const Beat& beat,
                                    Backdrop& backdrop) {
    const int s = rec.state;
    auto lower = [this](bool on) {
        if (lowerPanels) {
            if (on)
                lowerPanels->on();
            else
                lowerPanels->off();
        }
    };
    auto back = [this](bool opaque) {
        if (backPanels) {
            if (opaque)
                backPanels->con();
            else
                backPanels->dim();
        }
    };
    if (inRange(s, record::RoundState::DoubleInit, record::RoundState::DoubleEnd) ||
        s == record::RoundState::Payout || s == record::RoundState::Gameend) {
        lower(true);
        backdrop.tint(engine::Color::black());
        back(true);
        return;
    }
    const bool feature =
        inRange(s, record::RoundState::BonusGameInit, record::RoundState::ScatterGameInit) ||
        inRange(s, record::RoundState::ScatterGameLottery, record::RoundState::ScatterGameEnd) ||
        inRange(s, record::RoundState::WildGameLottery, record::RoundState::FreeGame2End);
    // No tint is set here, so the backdrop keeps its last colour while both panels blink together.
    if (feature) {
        const bool on = evenBeat(beat.lampBeat);
        lower(on);
        back(on);
        return;
    }
    if (rec.ctChanceGame >= 1) {
        lower(false);
        const int step = beat.lampBeat % 64;
        // Beat 4 falls back to black, which makes two separate flashes in every 64 beats.
        if (step == 3 || step == 5) {
            backdrop.tintAtRandom();
            back(true);
        } else {
            backdrop.tint(engine::Color::black());
            back(false);
        }
        return;
    }
    // Undoes whatever tint, blink or dimming an earlier state left behind.
    backdrop.tint(engine::Color::black());
    lower(true);
    back(true);
}

void PlayPanels::refreshDoublePanel(const record::GameScreenState& rec, const Beat& beat) {
    // The two buttons of the offer blink while it waits; at any other time they stay dark, so a
    // lit button always means it can be pressed.
    const bool on = rec.state == record::RoundState::DoubleLottery && evenBeat(beat.lampBeat);
    light(collectLamp, on);
    light(challengeLamp, on);
}

void PlayPanels::refreshReelCovers(const record::GameScreenState& rec) {
    const int s = rec.state;
    const bool shown =
        !inRange(s, record::RoundState::WildGameLottery, record::RoundState::WildGameEnd);
    for (engine::GameObject* c : cover) {
        if (c && c->activeSelf() != shown)
            c->setActive(shown);
    }
}

}  // namespace nf::session
