/*
 * Drives the bingo card in the scene: each frame it copies the launch-wide BingoState into the
 * texts and image colours of children found by name. The rules are delegated to a BingoCard made
 * on demand, and its verdict on a drawn number picks the sound and the "1000" drop. Dealing and
 * drawing both rewind pulseLong, the clock that update advances to time the blink and to settle
 * just-drawn marks.
 */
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
    // The BingoCard holds only a reference to the launch state, so a temporary one per call is
    // enough and its changes persist.
    return BingoCard(launch().state<BingoState>());
}

bool BingoBoard::cardIsFresh() {
    return card().cardIsFresh();
}

void BingoBoard::start() {
    if (!cardIsFresh())
        dealRandomCard();
    countBingoLines();  // a loaded card shows its completed line at once
}

void BingoBoard::dealRandomCard() {
    card().dealRandomCard(*launch().services().random);
    pulseLong = 0;
}

bool BingoBoard::isOnCard(int num) {
    return card().isOnCard(num);
}

bool BingoBoard::isInHistory(int num) {
    return card().isInHistory(num);
}

int BingoBoard::countBingoLines() {
    return card().countBingoLines();
}

int BingoBoard::latestHistoryNumber() {
    return card().latestHistoryNumber();
}

void BingoBoard::addNumber(int num) {
    const BingoCard::Mark mark = card().addNumber(num);
    // Rewound even when the number is not on the card, because the card restarts the blink of its
    // just-drawn cells on each draw and an old clock would settle them early.
    pulseLong = 0;
    if (mark == BingoCard::Mark::Bingo) {
        SoundCue::play(launch(), &kit::AppSound::FAN_09);
        showThousandDrop();
    } else if (mark == BingoCard::Mark::NewMark) {
        SoundCue::play(launch(), &kit::AppSound::SE_HIT_02);
    }
}

void BingoBoard::showThousandDrop() {
    if (auto* d = thousandDrop ? thousandDrop->getComponent<class ThousandDrop>() : nullptr)
        d->set();
}

std::string BingoBoard::twoDigits(int num) {
    std::string s = std::to_string(num);
    return num >= 0 && num < 10 ? "0" + s : s;
}

void BingoBoard::update() {
    const float dt = engine().deltaTime();
    if (cardState == 0) {
        // The direction flips only once a limit has been passed, so mask can overshoot it by up to
        // one frame's time.
        mask += dt;
        if (mask > kPulseHigh)
            cardState = 1;
    } else {
        mask -= dt;
        if (mask < kPulseLow)
            cardState = 0;
    }
    pulseLong += dt;
    // At 0.2 s this gives 6, and 6 / 4 is 1, odd, so the number shows; at 0.3 s it gives 9, and 9
    // / 4 is 2, even, so it is blank.
    pulse = static_cast<int>(std::floor(pulseLong / kBlinkUnit));

    auto& s = launch().state<BingoState>();
    const bool blinkShown = (pulse / kBlinkUnitsPerPhase) % 2 != 0;
    for (int i = 0; i < BingoCard::kSize; ++i) {
        for (int j = 0; j < BingoCard::kSize; ++j) {
            auto* cell =
                gameObject().findChild("Panel " + std::to_string(i * BingoCard::kSize + j));
            if (!cell)
                continue;
            // Taken by reference because settling the mark further down must write back to the
            // launch state.
            int& mark = s.hitCells[i][j];
            if (auto* t = cell->findChild("Text")) {
                if (auto* text = t->getComponent<engine::Text>()) {
                    text->color =
                        mark == 0 ? engine::Color{0, 1, 0, 0.9f} : engine::Color{1, 0, 0, 1};
                    text->text = twoDigits(s.cardNumbers[i][j]);
                    if (mark == BingoCard::kMarkJustDrawn && !blinkShown)
                        text->text.clear();
                }
            }
            if (mark == BingoCard::kMarkJustDrawn && pulseLong > kBlinkSeconds)
                mark = BingoCard::kMarkDrawn;
            if (auto* im = cell->findChild("Image")) {
                if (auto* image = im->getComponent<engine::Image>())
                    image->color = {1, 1, 1, s.lineMarks[i][j] != 0 ? mask : 0.0f};
            }
        }
    }
    if (!historyPanel)
        return;
    for (int k = 0; k < kHistoryLines; ++k) {
        auto* line = historyPanel->findChild("Text " + std::to_string(k));
        auto* text = line ? line->getComponent<engine::Text>() : nullptr;
        if (!text)
            continue;
        const int index = s.now - 1 - k;
        text->text =
            index >= 0 && index < BingoCard::kHistorySize ? twoDigits(s.history[index]) : "";
    }
}

}  // namespace nf::bingo
