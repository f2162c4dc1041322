#pragma once
// BingoCard: the rules of the daily bingo card, kept apart from its display so that the round, the
// simulator and the tests share them. It works on the launch-lifetime card (BingoState: numbers,
// marks, the completed-line cells, the drawn-number history and its length `now`) and draws with
// the launch's random source.
//
// Invariants: card numbers lie in 1..74 and never repeat on one card; the centre cell [2,2] is the
// free cell, added to the history and marked as soon as the card is dealt; the history holds at
// most 99 numbers (index 99 is never written). Marks: 0 not drawn, 2 just drawn (blinking), 1
// drawn. Only dealing a new card clears the completed-line cells.
#include "bingo/bingo_state.h"

namespace nf::services {
class Random;
}

namespace nf::bingo {

class BingoCard {
  public:
    static constexpr int kSize = 5;
    static constexpr int kCentre = 2;
    static constexpr int kNumberMin = 1;
    static constexpr int kNumberMax = 74;  // 74 numbers, not 75
    static constexpr int kHistorySize = 100;
    static constexpr int kHistoryUsable = 99;  // the last entry is never written
    static constexpr int kMarkNone = 0;
    static constexpr int kMarkDrawn = 1;
    static constexpr int kMarkJustDrawn = 2;

    // What addNumber did to the card; the display turns it into a sound and the "1000" drop.
    enum class Mark {
        NotOnCard,  // only recorded in the history: no sound, no mark
        Remarked,   // the centre or an already marked cell blinks again, silently
        NewMark,    // a new mark that completes no line (SE_HIT_02)
        Bingo,      // a new mark that completes a line (FAN_09 and the "1000" drop)
    };

    explicit BingoCard(BingoState& state) : s_(state) {}

    // Deals a new card and starts a new history. Cells are redealt in row-major order and each
    // number must be absent from the card as it stands at that moment, so cells not yet redealt
    // still exclude the old card's numbers. The centre is then added as the first drawn number.
    void dealRandomCard(services::Random& random);
    // True when `num` is non-zero and no cell of the card holds it.
    bool isOnCard(int num) const;
    // True when `num` is non-zero and none of the 100 history entries equals it.
    bool isInHistory(int num) const;
    // True when a card has been dealt (some cell is non-zero).
    bool cardIsFresh() const;
    // Records a drawn number, restarts the blink window of every just-drawn cell (the caller
    // resets its blink clock when this returns) and marks the card.
    Mark addNumber(int num);
    // 0 when no line is complete; otherwise marks the cells of the first complete line (rows 0..4,
    // columns 0..4, main diagonal, anti-diagonal) in `lineMarks` and returns its number 1..12.
    int countBingoLines();
    // The last number drawn, 0 when nothing has been drawn.
    int latestHistoryNumber() const;
    // The number the draw counter stops on once its minimum roll is over: numbers 1..74 are
    // rolled until one comes up that has not been drawn for this card (bingoctnum rolls one per
    // frame; the simulator rolls them at once). Returns 0, drawing nothing, when every number
    // has been drawn already, where the counter would roll for ever.
    int rollNewNumber(services::Random& random) const;

  private:
    void addToHistory(int num);
    bool lineComplete(int line) const;
    void markLine(int line);

    BingoState& s_;
};

}  // namespace nf::bingo
