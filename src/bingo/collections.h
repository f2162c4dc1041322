#pragma once
// Collections: the rules of the two butterfly collections and the light patterns of their panels.
//
// The seven-bingo collection holds, per main reel 0..8, the kind 1..9 of the butterfly last caught
// there (0 = none); it is complete when all nine hold the same kind. The complete collection holds,
// per kind (index kind - 1), 1 once that kind has been caught; it is complete when all nine are
// set. The super panel shows the mission progress on ten lamps. Every pattern is derived from the
// play controller's blink counter `lampBeat` (+1 every 100 ms) and the round state; the panel
// refresher applies them to the lamps once per game tick. Plain functions over the session record's
// arrays, so the round, the simulator and the tests share them.
#include <array>
#include <span>

namespace nf::bingo {

class Collections {
  public:
    static constexpr int kCells = 9;
    static constexpr int kKinds = 9;
    static constexpr int kSuperLamps = 10;
    // Round states that change the patterns: the wild game (butterfly bingo) and free game 2.
    static constexpr int kWildFirst = 35, kWildLast = 42;
    static constexpr int kFree2First = 51, kFree2Last = 58;

    // What the refresher does with one lamp this tick.
    enum class Lamp { Off, On, keep };

    static bool chkBingo(std::span<const int, kCells> mydatas7bingoPos);
    static bool chkComp(std::span<const int, kKinds> completeMarks);
    static void clrBingo(std::span<int, kCells> mydatas7bingoPos, int& sevenBingoCount);
    static void clrComp(std::span<int, kKinds> completeMarks, int& completeCount);

    // Seven-bingo cells: a dark spot runs round a complete panel; in the wild game the filled
    // cells blink twice every 1.6 s; otherwise filled cells are lit and empty ones dark.
    static std::array<Lamp, kCells> sevenbingoLamps(std::span<const int, kCells> mydatas7bingoPos,
                                                    int state, int lampBeat);
    // Complete lamps (lamp k for kind k + 1): the running dark spot when complete, otherwise the
    // caught kinds lit with two short blinks every 25.6 s, in every state.
    static std::array<Lamp, kKinds> completeLamps(std::span<const int, kKinds> completeMarks,
                                                  int lampBeat);
    // Super panel lamps 0..9 from `numberMission`; in free game 2 they flash (Keep: left as is).
    static std::array<Lamp, kSuperLamps> superLamps(int numberMission, int state, int lampBeat);

    // A butterfly kind 1..9 (a seven-bingo cell outside it is empty and keeps its picture).
    static bool isKind(int kind) { return kind >= 1 && kind <= kKinds; }
};

}  // namespace nf::bingo
