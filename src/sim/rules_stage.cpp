/*
 * Settles at once what the screen would animate, adding the time it would have shown to one
 * running total. Pieces, draws and splashes feed that total, which takeTime() hands over and
 * empties; a splash also raises the flag that takeReload() reads and clears. A drawn number or a
 * new card drops the cached line count, so the next bingoLineComplete() counts afresh.
 */
#include "sim/rules_stage.h"

#include <optional>

#include "bingo/bingo_draw_counter.h"
#include "bingo/butterfly_flight.h"
#include "bingo/piece_catch.h"
#include "record/game_screen_state.h"
#include "session/game_screen.h"
#include "sim/piece_fade.h"

namespace nf::sim {

std::int64_t RulesStage::takeTime() {
    const std::int64_t t = time_;
    time_ = 0;
    return t;
}

bool RulesStage::takeReload() {
    const bool r = reload_;
    reload_ = false;
    return r;
}

void RulesStage::releasePiece(int reel, bool hit, int kind) {
    // The piece's own fade decides how long it holds the round.
    bingo::ButterflyFlight flight;
    flight.startPiece(hit ? bingo::ButterflyFlight::kCaught : bingo::ButterflyFlight::kMissed,
                      random_);
    std::optional<int> frames;
    // PieceFade::frames may give no answer; the fade is then stepped, as it is with closed form
    // off.
    if (closedForm_)
        frames = PieceFade::frames(hit, flight.fadeStep);
    if (!frames)
        frames = PieceFade::steppedFrames(hit, flight.fadeStep);
    time_ += *frames * kFrame;
    if (hit)
        bingo::PieceCatch::collect(record_, reels_, kind, reel);
    else
        time_ += kMissedLinger;
}

void RulesStage::startBingoDraw() {
    ++bingoDraws;
    time_ += SimClock::units(bingo::BingoDrawCounter::kMinRollSeconds);
    // A roll of 0 draws nothing, so the card and its cached line count stay as they are.
    if (const int num = card_.rollNewNumber(random_); num != 0) {
        card_.addNumber(num);
        lines_ = -1;
    }
}

void RulesStage::dealBingoCard() {
    ++bingoLines;
    card_.dealRandomCard(random_);
    lines_ = -1;
}

void RulesStage::splash() {
    time_ += SimClock::units(session::GameScreen::kSplashWait);
    reload_ = true;
}

void RulesStage::splashWhite() {
    record_.waitTime = session::GameScreen::kSplashWhiteTicks;
    time_ += SimClock::units(session::GameScreen::kSplashWait);
    reload_ = true;
}

}  // namespace nf::sim
