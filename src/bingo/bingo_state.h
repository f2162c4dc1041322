#pragma once
// BingoState: the daily bingo card for the whole launch, kept across scene loads. `cardNumbers`
// holds the card's numbers [row][column] (all zeros until a card is dealt), `hitCells` the mark of
// each cell (0 not drawn, 2 just drawn, 1 drawn), `lineMarks` the five cells of a completed
// line, `history` the numbers drawn for this card in order and `now` how many of them are used.
// The saved game keeps the card, the marks, the history and `now`; `lineMarks` is rebuilt.
#include <array>

namespace nf::bingo {

struct BingoState {
    std::array<std::array<int, 5>, 5> cardNumbers{};
    std::array<std::array<int, 5>, 5> hitCells{};
    std::array<std::array<int, 5>, 5> lineMarks{};
    std::array<int, 100> history{};
    int now = 0;
};

}  // namespace nf::bingo
