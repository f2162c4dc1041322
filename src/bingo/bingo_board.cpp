#include "bingo/bingo_board.h"

#include <cmath>

#include "bingo/bingo_state.h"
#include "bingo/thousand_drop.h"
#include "platform/engine/engine.h"
#include "platform/engine/image.h"
#include "platform/engine/text.h"
#include "presentation/sound_cue.h"

namespace nf::bingo {

using presentation::SoundCue;

BingoCard BingoBoard::card() {
    return BingoCard(launch().state<BingoState>());
}

bool BingoBoard::chkbingoinit() {
    return card().chkbingoinit();
}

void BingoBoard::start() {
    if (!chkbingoinit())
        setrandamcard();
    bingohitchk();  // a loaded card shows its completed line at once
}

void BingoBoard::setrandamcard() {
    card().setrandamcard(*launch().services().random);
    tenmetulong = 0;
}

bool BingoBoard::chksmamenumber(int num) {
    return card().chksmamenumber(num);
}

bool BingoBoard::chksamehistorynumber(int num) {
    return card().chksamehistorynumber(num);
}

int BingoBoard::bingohitchk() {
    return card().bingohitchk();
}

int BingoBoard::gethistorynow() {
    return card().gethistorynow();
}

void BingoBoard::addnumber(int num) {
    const BingoCard::Mark mark = card().addnumber(num);
    tenmetulong = 0;
    if (mark == BingoCard::Mark::Bingo) {
        SoundCue::play(launch(), &kit::AppSound::FAN_09);
        disp1000disp();
    } else if (mark == BingoCard::Mark::NewMark) {
        SoundCue::play(launch(), &kit::AppSound::SE_HIT_02);
    }
}

void BingoBoard::disp1000disp() {
    if (auto* d = disp1000 ? disp1000->getComponent<class ThousandDrop>() : nullptr)
        d->set();
}

void BingoBoard::disp1000off() {
    if (auto* d = disp1000 ? disp1000->getComponent<class ThousandDrop>() : nullptr)
        d->dispoff();
}

std::string BingoBoard::twoDigits(int num) {
    std::string s = std::to_string(num);
    return num >= 0 && num < 10 ? "0" + s : s;
}

void BingoBoard::update() {
    const float dt = engine().deltaTime();
    if (cst == 0) {
        cmask += dt;
        if (cmask > kPulseHigh)
            cst = 1;
    } else {
        cmask -= dt;
        if (cmask < kPulseLow)
            cst = 0;
    }
    tenmetulong += dt;
    tenmetu = static_cast<int>(std::floor(tenmetulong / kBlinkUnit));

    auto& s = launch().state<BingoState>();
    const bool blinkShown = (tenmetu / kBlinkUnitsPerPhase) % 2 != 0;
    for (int i = 0; i < BingoCard::kSize; ++i) {
        for (int j = 0; j < BingoCard::kSize; ++j) {
            auto* cell =
                gameObject().findChild("Panel " + std::to_string(i * BingoCard::kSize + j));
            if (!cell)
                continue;
            int& mark = s.bingohitpos[i][j];
            if (auto* t = cell->findChild("Text")) {
                if (auto* text = t->getComponent<engine::Text>()) {
                    text->color =
                        mark == 0 ? engine::Color{0, 1, 0, 0.9f} : engine::Color{1, 0, 0, 1};
                    text->text = twoDigits(s.bingocard[i][j]);
                    if (mark == BingoCard::kMarkJustDrawn && !blinkShown)
                        text->text.clear();
                }
            }
            if (mark == BingoCard::kMarkJustDrawn && tenmetulong > kBlinkSeconds)
                mark = BingoCard::kMarkDrawn;
            if (auto* im = cell->findChild("Image")) {
                if (auto* image = im->getComponent<engine::Image>())
                    image->color = {1, 1, 1, s.bingolinepos[i][j] != 0 ? cmask : 0.0f};
            }
        }
    }
    if (!PanelHistry)
        return;
    for (int k = 0; k < kHistoryLines; ++k) {
        auto* line = PanelHistry->findChild("Text " + std::to_string(k));
        auto* text = line ? line->getComponent<engine::Text>() : nullptr;
        if (!text)
            continue;
        const int index = s.now - 1 - k;
        text->text =
            index >= 0 && index < BingoCard::kHistorySize ? twoDigits(s.history[index]) : "";
    }
}

}  // namespace nf::bingo
