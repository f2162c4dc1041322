/*
 * Turns changes in the round's record into short spoken lines, buzzes and an in-play flag for the
 * page. It works by comparison: begin() stores a snapshot of the record, and watch() takes a new
 * one, reports the differences and keeps it for the next call. State changes pick a message from
 * the pair of old and new state, while the duel's result is read from its counters. The record is
 * read and not changed here.
 */
#include "session/play_news.h"

#include "kit/page_news.h"

namespace nf::session {

namespace {

using record::RoundState;
using Buzz = kit::PageNews::Buzz;

bool featureInit(int s) {
    return s == RoundState::ScatterGameInit || s == RoundState::WildGameInit ||
           s == RoundState::FreeGame2Init;
}
bool featureLottery(int s) {
    return s == RoundState::ScatterGameLottery || s == RoundState::WildGameLottery ||
           s == RoundState::FreeGame2Lottery;
}
bool featureEnd(int s) {
    return s == RoundState::ScatterGameEnd || s == RoundState::WildGameEnd ||
           s == RoundState::FreeGame2End;
}
// The range tests need every state of a feature to be numbered between its Init and its End, both
// included.
bool inFeature(int s) {
    return (s >= RoundState::ScatterGameInit && s <= RoundState::ScatterGameEnd) ||
           (s >= RoundState::WildGameInit && s <= RoundState::WildGameEnd) ||
           (s >= RoundState::FreeGame2Init && s <= RoundState::FreeGame2End);
}

bool inDuel(int s) {
    return s >= RoundState::DoubleInit && s <= RoundState::DoubleEnd;
}

std::string credits(int credit) {
    return "CREDIT " + std::to_string(credit);
}

}  // namespace

// A state outside the first two ranges gets the last name, so pass a feature state; watch() calls
// this after featureLottery or featureEnd has matched.
const char* PlayNews::featureName(int s) {
    if (s >= RoundState::ScatterGameInit && s <= RoundState::ScatterGameEnd)
        return "BUTTERFLY BONUS";
    if (s >= RoundState::WildGameInit && s <= RoundState::WildGameEnd)
        return "BUTTERFLY BINGO";
    return "COMPLETE BONUS";
}

PlayNews::Seen PlayNews::seen(const record::GameScreenState& rec) {
    return {rec.state, rec.autoPlay, rec.datasDouble[2], rec.datasDouble[3], rec.datasDouble[4]};
}

// Taking the snapshot first keeps a round restored in mid-play from being announced as a change.
void PlayNews::begin(engine::Launch& launch, const record::GameScreenState& rec) {
    last_ = seen(rec);
    begun_ = true;
    kit::PageNews::inPlay(
        launch,
        !(rec.state == RoundState::Gameover || rec.state == RoundState::Ready) || rec.autoPlay);
}

void PlayNews::watch(engine::Launch& launch, const record::GameScreenState& rec, int credit,
                     bool bingoLine) {
    // Without an earlier begin() this call sets the baseline itself, so it finds no difference and
    // says nothing.
    if (!begun_)
        begin(launch, rec);
    // Just the two end points are compared: a state entered and left between two calls goes
    // unseen.
    const Seen now = seen(rec);
    const int was = last_.state;
    const int is = now.state;
    if (is != was) {
        if (was == RoundState::Hitdisp && is == RoundState::NormalWinadd && bingoLine) {
            kit::PageNews::say(launch, "BINGO! +1000 CREDITS");
            kit::PageNews::buzz(launch, Buzz::BingoLine);
        } else if (was == RoundState::NormalGameend && is == RoundState::Gameover) {
            // A spin with no feature: its win waits in WIN.
            if (rec.win > 0) {
                // With a win of 40 and a credit of 960 this says "WIN 40, CREDIT 960"; the win is
                // not yet part of the credit.
                kit::PageNews::say(launch,
                                   "WIN " + std::to_string(rec.win) + ", " + credits(credit));
                kit::PageNews::buzz(launch, Buzz::Win);
            } else {
                kit::PageNews::say(launch, credits(credit));
            }
        } else if (was == RoundState::NormalGameend && featureInit(is) &&
                   is != RoundState::ScatterGameInit) {
            // Nine of a kind on the block, or all nine kinds: a collection is full.
            kit::PageNews::say(launch, "COLLECTION COMPLETE");
            kit::PageNews::buzz(launch, Buzz::CollectionComplete);
        } else if (featureInit(was) && featureLottery(is)) {
            // Said on leaving Init, with the count of games as it stands then: 10 gives "BUTTERFLY
            // BONUS: 10 FREE GAMES".
            kit::PageNews::say(launch, std::string(featureName(is)) + ": " +
                                           std::to_string(rec.ctFreeGame) + " FREE GAMES");
            kit::PageNews::buzz(launch, Buzz::FeatureStart);
        } else if (inFeature(was) && !featureEnd(was) && featureEnd(is)) {
            kit::PageNews::say(
                launch, std::string(featureName(is)) + " OVER: WIN " + std::to_string(rec.win));
        } else if (is == RoundState::DoubleLottery &&
                   (was == RoundState::DoubleInit || !inDuel(was))) {
            // DOUBLE starts the duel between two ticks: the tick may see it in the offer already.
            kit::PageNews::say(launch, "DOUBLE-UP: WIN " + std::to_string(rec.originalWin) +
                                           ". COLLECT OR CHALLENGE");
        } else if (is == RoundState::Gameover &&
                   (was == RoundState::Gameend || was == RoundState::Payout)) {
            kit::PageNews::say(launch, credits(credit));
        }
    }
    // The duel's result: one of its three counters has moved.
    if (now.doubleWins != last_.doubleWins) {
        // Tested apart from the state change, so a result can follow another message in the same
        // call.
        kit::PageNews::say(launch, "DOUBLE-UP WIN: WIN " + std::to_string(rec.win));
        kit::PageNews::buzz(launch, Buzz::DoubleUpWin);
    } else if (now.doubleLosses != last_.doubleLosses) {
        kit::PageNews::say(launch, "DOUBLE-UP LOSE");
    } else if (now.doubleDraws != last_.doubleDraws) {
        kit::PageNews::say(launch, "DOUBLE-UP DRAW: WIN " + std::to_string(rec.win));
    }
    // Auto play switched on while the state stays Ready must still report in play, hence the
    // second test.
    if (is != was || now.autoPlay != last_.autoPlay) {
        const bool idle = is == RoundState::Gameover || is == RoundState::Ready;
        kit::PageNews::inPlay(launch, !idle || now.autoPlay);
    }
    // Must stay last, since the comparisons above need the old snapshot.
    last_ = now;
}

}  // namespace nf::session
