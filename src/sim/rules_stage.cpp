#include "sim/rules_stage.h"

#include "bingo/bingo_draw_counter.h"
#include "bingo/butterfly_flight.h"
#include "bingo/piece_catch.h"
#include "record/game_screen_state.h"
#include "session/game_screen.h"

namespace nf::sim {

double RulesStage::takeSeconds() {
    const double s = seconds_;
    seconds_ = 0;
    return s;
}

bool RulesStage::takeReload() {
    const bool r = reload_;
    reload_ = false;
    return r;
}

void RulesStage::releasePiece(int reel, bool hit, int kind) {
    // The piece's own fade decides how long it holds the round, frame by frame as on screen.
    bingo::ButterflyFlight flight;
    flight.startPiece(hit ? bingo::ButterflyFlight::kCaught : bingo::ButterflyFlight::kMissed,
                      random_);
    int frames = 1;
    bingo::ButterflyFlight::Event ev;
    while ((ev = flight.pieceFrame(static_cast<float>(kFrame))) ==
           bingo::ButterflyFlight::Event::None)
        ++frames;
    seconds_ += frames * kFrame;
    if (ev == bingo::ButterflyFlight::Event::Collect)
        bingo::PieceCatch::collect(record_, reels_, kind, reel);
    else
        seconds_ += kMissedLinger;
}

void RulesStage::startBingoDraw() {
    ++bingoDraws;
    seconds_ += bingo::BingoDrawCounter::kMinRollSeconds;
    if (const int num = card_.rollnewnumber(random_); num != 0)
        card_.addnumber(num);
}

void RulesStage::dealBingoCard() {
    ++bingoLines;
    card_.setrandamcard(random_);
}

void RulesStage::splashset() {
    seconds_ += session::GameScreen::kSplashWait;
    reload_ = true;
}

void RulesStage::splashsetwhite() {
    record_.waittm = session::GameScreen::kSplashWhiteTicks;
    seconds_ += session::GameScreen::kSplashWait;
    reload_ = true;
}

}  // namespace nf::sim
