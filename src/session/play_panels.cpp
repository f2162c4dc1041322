#include "session/play_panels.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/text.h"
#include "presentation/lamp.h"
#include "presentation/lower_panels.h"

namespace nf::session {

namespace {
bool inRange(int state, int low, int high) {
    return state >= low && state <= high;
}
// The (lampMusk / 4) beat: 0.4 s on, 0.4 s off.
bool evenBeat(int lampMusk) {
    return (lampMusk / 4) % 2 == 0;
}
}  // namespace

void PlayPanels::applyMarkers(const DoubleSelectObj::Markers& m) {
    for (std::size_t i = 0; i < m.you.size(); ++i) {
        if (imageyou[i]) {
            if (m.you[i])
                imageyou[i]->lampon();
            else
                imageyou[i]->lampoff1();
        }
        if (imaged[i]) {
            if (m.dealer[i])
                imaged[i]->lampon();
            else
                imaged[i]->lampoff1();
        }
    }
}

void PlayPanels::light(presentation::Lamp* l, bool on) {
    if (!l)
        return;
    if (on)
        l->lampon();
    else
        l->lampoff();
}

void PlayPanels::buttondisp(record::GameScreenState& rec, int credit, const Beat& beat) {
    if (credit < rec.bet)
        rec.autoFl = false;
    light(imageauto, rec.autoFl);
    const bool idle = beat.idle;
    for (presentation::Lamp* l :
         {imagefree, imageshop, imageotherapp, imagedatas, imagebuttonbingo})
        light(l, idle);
    if (!idle) {
        light(imagebet, false);
        light(imagestart, false);
        light(imagedouble, false);
        return;
    }
    bool bet = false;
    if (rec.ctChanceGame == 0) {
        if (!beat.betInit)
            bet = static_cast<long long>(rec.bet) < static_cast<long long>(rec.win) + credit;
        else
            bet = rec.bet != record::GameScreenState::kBetMin;
    }
    light(imagebet, bet);
    light(imagedouble, rec.win >= 1);
    light(imagestart, rec.state == record::RoundState::Ready && evenBeat(beat.lampMusk));
}

void PlayPanels::setText(engine::Text* text, const std::string& value) {
    if (text && text->text != value)
        text->text = value;
}

void PlayPanels::numbersdisp(const record::GameScreenState& rec, int credit, const Beat& beat) {
    setText(textcredit, std::to_string(credit));
    setText(textbet, std::to_string(rec.bet));
    setText(textwin, std::to_string(static_cast<long long>(rec.win) - rec.paid));
    setText(textfreegame, std::to_string(rec.ctFreeGame));
    setText(textchancegame, std::to_string(rec.ctChanceGameDisp));
    setText(textoriginalwin, std::to_string(rec.originalWin));
    setText(textdoubletry, std::to_string(rec.doubleTry));
    // At 0 the days counter blinks: 0.8 s blank in every 3.2 s.
    const bool blank = rec.daycountdown <= 0 && (beat.lampMusk / 8) % 4 == 0;
    setText(textdaycountdown, blank ? std::string() : std::to_string(rec.daycountdown));
}

void PlayPanels::sitapaneldisp(const record::GameScreenState& rec, const Beat& beat,
                               Backdrop& backdrop) {
    const int s = rec.state;
    auto lower = [this](bool on) {
        if (sitapanel) {
            if (on)
                sitapanel->on();
            else
                sitapanel->off();
        }
    };
    auto back = [this](bool opaque) {
        if (backpanel) {
            if (opaque)
                backpanel->con();
            else
                backpanel->coff();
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
    if (feature) {
        const bool on = evenBeat(beat.lampMusk);
        lower(on);
        back(on);
        return;
    }
    if (rec.ctChanceGame >= 1) {
        lower(false);
        const int step = beat.lampMusk % 64;
        if (step == 3 || step == 5) {
            backdrop.tintAtRandom();
            back(true);
        } else {
            backdrop.tint(engine::Color::black());
            back(false);
        }
        return;
    }
    backdrop.tint(engine::Color::black());
    lower(true);
    back(true);
}

void PlayPanels::paneldoubledisp(const record::GameScreenState& rec, const Beat& beat) {
    // The two buttons of the offer blink while it waits; at any other time they stay dark, so a
    // lit button always means it can be pressed.
    const bool on = rec.state == record::RoundState::DoubleLottery && evenBeat(beat.lampMusk);
    light(imagecollect, on);
    light(imagechallenge, on);
}

void PlayPanels::reelcoverdisp(const record::GameScreenState& rec) {
    const int s = rec.state;
    const bool shown =
        !inRange(s, record::RoundState::WildGameLottery, record::RoundState::WildGameEnd);
    for (engine::GameObject* c : cover) {
        if (c && c->activeSelf() != shown)
            c->setActive(shown);
    }
}

}  // namespace nf::session
