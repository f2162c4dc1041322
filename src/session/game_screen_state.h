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

namespace nf::session {

// The round states kept in GameScreenState::state. All 61 values are declared so that stored
// states keep their numbers; 17-23 and 43-50 are never entered, and 5, 8, 25, 26, 27, 33, 41, 49
// and 57 have no behaviour.
enum gameState : int {
    _GS_Gameover = 0,
    _GS_Ready = 1,
    _GS_Lottery = 2,
    _GS_StopSet = 3,
    _GS_Stopwait = 4,
    _GS_ReelReStopWait = 5,
    _GS_Hitdisp = 6,
    _GS_NormalWinadd = 7,
    _GS_NormalPayout = 8,
    _GS_NormalGameend = 9,
    _GS_DoubleInit = 10,
    _GS_DoubleLottery = 11,
    _GS_DoubleStopSet = 12,
    _GS_DoubleStopwait = 13,
    _GS_DoubleHitdisp = 14,
    _GS_DoubleWinadd = 15,
    _GS_DoubleEnd = 16,
    _GS_BonusGameInit = 17,
    _GS_BonusGameLottery = 18,
    _GS_BonusGameStopSet = 19,
    _GS_BonusGameStopwait = 20,
    _GS_BonusGameHitdisp = 21,
    _GS_BonusGameWinadd = 22,
    _GS_BonusGameEnd = 23,
    _GS_ScatterGameInit = 24,
    _GS_ScatterGameInit1 = 25,
    _GS_ScatterGameInit2 = 26,
    _GS_ScatterGameInit3 = 27,
    _GS_ScatterGameLottery = 28,
    _GS_ScatterGameStopSet = 29,
    _GS_ScatterGameStopwait = 30,
    _GS_ScatterGameHitdisp = 31,
    _GS_ScatterGameWinadd = 32,
    _GS_ScatterGamePayout = 33,
    _GS_ScatterGameEnd = 34,
    _GS_WildGameInit = 35,
    _GS_WildGameLottery = 36,
    _GS_WildGameStopSet = 37,
    _GS_WildGameStopwait = 38,
    _GS_WildGameHitdisp = 39,
    _GS_WildGameWinadd = 40,
    _GS_WildGamePayout = 41,
    _GS_WildGameEnd = 42,
    _GS_FreeGameInit = 43,
    _GS_FreeGameLottery = 44,
    _GS_FreeGameStopSet = 45,
    _GS_FreeGameStopwait = 46,
    _GS_FreeGameHitdisp = 47,
    _GS_FreeGameWinadd = 48,
    _GS_FreeGamePayout = 49,
    _GS_FreeGameEnd = 50,
    _GS_FreeGame2Init = 51,
    _GS_FreeGame2Lottery = 52,
    _GS_FreeGame2StopSet = 53,
    _GS_FreeGame2Stopwait = 54,
    _GS_FreeGame2Hitdisp = 55,
    _GS_FreeGame2Winadd = 56,
    _GS_FreeGame2Payout = 57,
    _GS_FreeGame2End = 58,
    _GS_Payout = 59,
    _GS_Gameend = 60,
};

inline constexpr int kGameStateCount = 61;

struct GameScreenState {
    static constexpr bool kGameRecord = true;

    // Smallest bet, and the value a bet outside 8..80 falls back to; largest bet.
    static constexpr int _BET_MIN = 8;
    static constexpr int _BET_MAX = 80;

    // 2000-01-01 00:00:00 local: the daily timers start long past, so the first draw is due.
    static constexpr std::int64_t kTimersEpochMillis = 63082281600000LL;

    // Round money.
    int bet = _BET_MIN;
    int originalWin = 0;  // won by the spin or feature just scored; the stake in the double-up
    int win = 0;          // shown in WIN, not yet in the balance
    int paid = 0;         // part of win already moved into the balance by the payout count-up
    int doubleTry = 0;    // double-up tries made on the current win
    int freeWin = 0;      // carried only

    // Round control.
    int state = _GS_Gameover;
    float waittm = 0.0f;  // countdown in 32 ms game ticks; not saved
    bool autoFl = false;  // auto play; not saved
    int ctFreeGame = 0;
    int ctFreeGameOdds = 1;  // prize multiplier of a spin
    int nextCtFreegame = 0;
    int flBonusKind = 0;
    int jpct = 100;
    int feel = 0;
    int ctChanceGame = 0;
    int ctChanceGameDisp = 0;
    int daycountdown = 14;
    services::DateTime nextcountdowntime = services::DateTime::fromMillis(kTimersEpochMillis);
    services::DateTime nextbingotime = services::DateTime::fromMillis(kTimersEpochMillis);
    int numberMission = 0;
    int ctMissionGame = 0;

    // Collections: per reel position the kind of the last piece landed there (seven-bingo), and
    // per kind (index kind - 1) whether one has landed (complete).
    std::array<int, 9> mydatas7bingoPos{};
    std::array<int, 9> mydatascomplete{};
    int mydatas7bingo = 0;
    int mydatascomp = 0;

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
    int nextnekotime = 0;
    int level = 0;
    int exist = 0;
    int costume = 0;
    std::array<int, 3> level_credit{};
    std::array<int, 3> feel_ct{};
    std::array<int, 3> coin_ct{};
    int ctSymbol = 0;
    int datasCenterJK = 0;
};

}  // namespace nf::session
