/*
 * Rolls random numbers on the daily draw's display until one can be taken, then hands it to the
 * bingo card. A call to set starts the roll, update carries it on frame by frame, and the
 * launch-wide card state supplies the number shown while idle.
 */
#include "bingo/bingo_draw_counter.h"

#include "bingo/bingo_board.h"
#include "bingo/bingo_card.h"
#include "bingo/bingo_state.h"
#include "platform/engine/engine.h"
#include "platform/services/random.h"
#include "presentation/sound_cue.h"

namespace nf::bingo {

using presentation::SoundCue;

void BingoDrawCounter::start() {
    num = BingoCard(launch().state<BingoState>()).latestHistoryNumber();
}

void BingoDrawCounter::set() {
    displaying = true;
    displayEnded = false;
    delay = 0;
    SoundCue::play(launch(), &kit::AppSound::SEB_11);
}

void BingoDrawCounter::update() {
    BingoCard card(launch().state<BingoState>());
    if (displaying) {
        delay += engine().deltaTime();
        num = launch().services().random->range(BingoCard::kNumberMin, BingoCard::kNumberMax);
        if (!SoundCue::isPlaying(launch(), &kit::AppSound::SEB_10))
            SoundCue::play(launch(), &kit::AppSound::SEB_10);
        // Both tests must pass: delay strictly above 1 s, and isInHistory, which despite its name
        // is declared to be true for a number absent from the history. If either fails, the next
        // frame simply rolls again.
        if (delay > kMinRollSeconds && card.isInHistory(num)) {
            displaying = false;
            displayEnded = true;
            // The card component plays the mark's sound and starts the "1000"; without one in
            // the scene the number is still recorded.
            if (auto* c = bingo ? bingo->getComponent<class BingoBoard>() : nullptr)
                c->addNumber(num);
            else
                card.addNumber(num);
        }
    } else {
        displayEnded = true;
        num = card.latestHistoryNumber();
    }
    engine::Text* text = countText ? countText : gameObject().getComponent<engine::Text>();
    if (text)
        text->text = nf::bingo::BingoBoard::twoDigits(num);
}

}  // namespace nf::bingo
