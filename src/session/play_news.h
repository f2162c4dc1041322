#pragma once
// PlayNews: what the play screen tells the page as the round goes (kit::PageNews): once a tick it
// compares the record with the last tick's and, where the player has just seen something change,
// says it in the game's words and buzzes the phone: the win and the credit when a spin or a payout
// ends, a bingo line's 1000 credits, a collection complete, a feature's start with its free games
// and its end with its win, the double-up's result. It also keeps the page told whether a round is
// in play. It reads the record only; the round never knows it is watched.
#include <string>

#include "record/game_screen_state.h"

namespace nf::engine {
class Launch;
}

namespace nf::session {

class PlayNews {
  public:
    // The record as the play screen starts: nothing before it is news.
    void begin(engine::Launch& launch, const record::GameScreenState& rec);
    // After a game tick. `bingoLine`: the bingo card holds a completed line.
    void watch(engine::Launch& launch, const record::GameScreenState& rec, int credit,
               bool bingoLine);

    // The names of the three features, as the help names them.
    static const char* featureName(int state);

  private:
    struct Seen {
        int state = record::RoundState::Gameover;
        bool autoPlay = false;
        int doubleWins = 0, doubleLosses = 0, doubleDraws = 0;
    };
    static Seen seen(const record::GameScreenState& rec);
    Seen last_;
    bool begun_ = false;
};

}  // namespace nf::session
