#pragma once
// GameScreenState: the session record of the play controller, kept for the whole launch so that it
// survives every reload of the play scene. It holds the bet, the win on its way to the balance,
// the round state, the feature-game counts, the two collections, the timers of the daily events
// and every statistics counter. The saved game writes and reads it field by field under these
// names; a fresh game puts it back to the initial values below (`record = {}`).
//
// All counters are 32-bit signed; the statistics are only ever increased (through wrapAdd when
// they may pass the range). The bet is always one of 8, 16, ..., 80 when the round reads it.
#include <array>
#include <cstdint>

#include "platform/services/date_time.h"

namespace nf::record {

// RoundState: the round states kept in GameScreenState::state (historically the `_GS_` constants).
// All 61 values are declared so that stored states keep their numbers; 17-23 and 43-50 are never
// entered, and 5, 8, 25, 26, 27, 33, 41, 49 and 57 have no behaviour.
struct RoundState {
    enum Value : int {
        Gameover = 0,
        Ready = 1,
        Lottery = 2,
        StopSet = 3,
        Stopwait = 4,
        ReelReStopWait = 5,
        Hitdisp = 6,
        NormalWinadd = 7,
        NormalPayout = 8,
        NormalGameend = 9,
        DoubleInit = 10,
        DoubleLottery = 11,
        DoubleStopSet = 12,
        DoubleStopwait = 13,
        DoubleHitdisp = 14,
        DoubleWinadd = 15,
        DoubleEnd = 16,
        BonusGameInit = 17,
        BonusGameLottery = 18,
        BonusGameStopSet = 19,
        BonusGameStopwait = 20,
        BonusGameHitdisp = 21,
        BonusGameWinadd = 22,
        BonusGameEnd = 23,
        ScatterGameInit = 24,
        ScatterGameInit1 = 25,
        ScatterGameInit2 = 26,
        ScatterGameInit3 = 27,
        ScatterGameLottery = 28,
        ScatterGameStopSet = 29,
        ScatterGameStopwait = 30,
        ScatterGameHitdisp = 31,
        ScatterGameWinadd = 32,
        ScatterGamePayout = 33,
        ScatterGameEnd = 34,
        WildGameInit = 35,
        WildGameLottery = 36,
        WildGameStopSet = 37,
        WildGameStopwait = 38,
        WildGameHitdisp = 39,
        WildGameWinadd = 40,
        WildGamePayout = 41,
        WildGameEnd = 42,
        FreeGameInit = 43,
        FreeGameLottery = 44,
        FreeGameStopSet = 45,
        FreeGameStopwait = 46,
        FreeGameHitdisp = 47,
        FreeGameWinadd = 48,
        FreeGamePayout = 49,
        FreeGameEnd = 50,
        FreeGame2Init = 51,
        FreeGame2Lottery = 52,
        FreeGame2StopSet = 53,
        FreeGame2Stopwait = 54,
        FreeGame2Hitdisp = 55,
        FreeGame2Winadd = 56,
        FreeGame2Payout = 57,
        FreeGame2End = 58,
        Payout = 59,
        Gameend = 60,
    };
};

inline constexpr int kGameStateCount = 61;

struct GameScreenState {
    // Smallest bet, and the value a bet outside 8..80 falls back to; largest bet.
    static constexpr int kBetMin = 8;
    static constexpr int kBetMax = 80;
    // The prize multiplier of every spin (ctFreeGameOdds): no rule of play sets another (the odds
    // selector that could is never started).
    static constexpr int kPlayOdds = 1;

    // 2000-01-01 00:00:00 local: the daily timers start long past, so the first draw is due.
    static constexpr std::int64_t kTimersEpochMillis = 63082281600000LL;

    // Round money.
    int bet = kBetMin;
    int originalWin = 0;  // won by the spin or feature just scored; the stake in the double-up
    int win = 0;          // shown in WIN, not yet in the balance
    int paid = 0;         // part of win already moved into the balance by the payout count-up
    int doubleTry = 0;    // double-up tries made on the current win
    int freeWin = 0;      // carried only

    // Round control.
    int state = RoundState::Gameover;  // the round's state (RoundState), one step per game tick
    float waitTime = 0.0f;             // countdown in 32 ms game ticks; not saved
    bool autoPlay = false;             // auto play; not saved
    // Feature spins still to play (FREE GAMES); counted down once a spin, the feature ends at 0.
    int ctFreeGame = 0;
    int ctFreeGameOdds = 1;  // prize multiplier of a spin
    // Feature spins held for a following feature; cleared when a feature ends, raised by no rule.
    int nextCtFreegame = 0;
    // The bonus a feature started as: kScatterBonusKind once a butterfly bonus starts (its
    // butterflies stay on the reels), else 0.
    int flBonusKind = 0;
    // The jackpot count: up by bet / 8 each spin (at most 9999) and by one for each jackpot star.
    int jackpotCount = 100;
    // 1 while the day bonus is armed: the day countdown ran out and a minimum-bet spin started
    // ("something happen"); its 1000 credits are added when the spin is scored. 0 otherwise.
    int feel = 0;
    // Chance games left: from 1 the screen glows red with its own music and BET is refused.
    // Carried with the record; no rule of this game raises it.
    int ctChanceGame = 0;
    // What CHANCE shows: ctChanceGame - 1 (0 when there are none), set at each spin's start.
    int ctChanceGameDisp = 0;
    // 12-hour periods left until a minimum-bet spin may arm the day bonus (DAYS LEFT).
    int dayCountdown = 14;
    // When the countdown's next 12-hour period passes.
    services::DateTime nextCountdownTime = services::DateTime::fromMillis(kTimersEpochMillis);
    // When the next daily bingo draw is due: 12 hours after the last one opened.
    services::DateTime nextBingoTime = services::DateTime::fromMillis(kTimersEpochMillis);
    // Lamps of the super panel (1 to 9 lit, 10 all); cleared when a complete bonus ends, raised
    // by no rule of this game.
    int numberMission = 0;
    int ctMissionGame = 0;  // carried only

    // Collections: per reel position the kind of the last piece landed there (seven-bingo), and
    // per kind (index kind - 1) whether one has landed (complete).
    std::array<int, 9> mydatas7bingoPos{};
    std::array<int, 9> completeMarks{};
    int sevenBingoCount = 0;
    int completeCount = 0;

    // Statistics: created at these sizes, filled with zeros, only ever incremented.
    std::array<int, 5> datasNormal{};  // games, bet, won, "HIT", paid into the balance
    std::array<int, 5> datasScatterGame{};
    std::array<int, 5> datasFreeGame2{};
    std::array<int, 5> datasWildGame{};
    std::array<int, 5> datasFreeGame{};
    std::array<int, 5> datasBonusGame{};
    std::array<int, 9> datasDouble{};
    std::array<std::array<int, 36>, 3> datasLineYaku{};   // [0][pay-table row]
    std::array<std::array<int, 10>, 12> datasAllYaku{};   // [prize row][matching reels]
    std::array<std::array<int, 36>, 3> datasExtraYaku{};  // [0][pay-table row], double-up

    // Carried in the saved record with no behaviour in the round.
    int selectGirl = 0;
    int ctMissionRround = 0;
    std::array<int, 4> numberMissionClr{};
    std::array<int, 4> missions{};
    int rightNextMissionClear = 0;
    int rightNextGame777 = 0;
    int ctBar = 0;
    int ctNekocan = 0;
    int nextCatTime = 0;
    int level = 0;
    int exist = 0;
    int costume = 0;
    std::array<int, 3> levelCredit{};
    std::array<int, 3> feelCount{};
    std::array<int, 3> coinCountByLevel{};
    int ctSymbol = 0;
    int datasCenterJK = 0;
};

}  // namespace nf::record
