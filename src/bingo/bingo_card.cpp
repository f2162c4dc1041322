/*
 * Deals the card, records drawn numbers and looks for completed lines, all on the state behind s_.
 * A deal clears the history and marks, then sends the centre number through addNumber, which makes
 * it the first history entry. rollNewNumber only picks a number; addNumber has to be called to
 * record and mark it. isOnCard and isInHistory return true for a non-zero number that is absent,
 * and the loops that pick random numbers rely on that.
 */
#include "bingo/bingo_card.h"

#include "platform/services/random.h"

namespace nf::bingo {

namespace {
constexpr int kLines = 12;  // five rows, five columns, two diagonals

// Cell k (0..4) of line `line`, as {row, column}.
struct Cell {
    int row, col;
};
Cell lineCell(int line, int k) {
    if (line < 5)
        return {line, k};
    if (line < 10)
        return {k, line - 5};
    if (line == 10)
        return {k, k};
    return {k, BingoCard::kSize - 1 - k};
}
}  // namespace

void BingoCard::dealRandomCard(services::Random& random) {
    for (int& h : s_.history)
        h = 0;
    s_.now = 0;
    for (int i = 0; i < kSize; ++i) {
        for (int j = 0; j < kSize; ++j) {
            int num = 0;
            // Old numbers stay until overwritten, so a redeal avoids them too, and the loop ends
            // only if the range holds more values than the card has cells.
            do {
                num = random.range(kNumberMin, kNumberMax);
            } while (!isOnCard(num));
            s_.cardNumbers[i][j] = num;
            s_.hitCells[i][j] = kMarkNone;
            s_.lineMarks[i][j] = 0;
        }
    }
    addNumber(s_.cardNumbers[kCentre][kCentre]);
}

bool BingoCard::isOnCard(int num) const {
    if (num == 0)
        return false;
    for (auto& row : s_.cardNumbers)
        for (int n : row)
            if (n == num)
                return false;
    return true;
}

bool BingoCard::isInHistory(int num) const {
    if (num == 0)
        return false;
    for (int h : s_.history)
        if (h == num)
            return false;
    return true;
}

bool BingoCard::cardIsFresh() const {
    for (auto& row : s_.cardNumbers)
        for (int n : row)
            if (n != 0)
                return true;
    return false;
}

void BingoCard::addToHistory(int num) {
    // A full history drops the number, yet addNumber still marks it on the card.
    if (s_.now > kHistoryUsable - 1)
        return;
    if (s_.now < 0)
        s_.now = 0;  // a damaged record must not index before the history
    s_.history[s_.now] = num;
    ++s_.now;
}

BingoCard::Mark BingoCard::addNumber(int num) {
    addToHistory(num);
    Mark result = Mark::NotOnCard;
    for (int i = 0; i < kSize; ++i) {
        for (int j = 0; j < kSize; ++j) {
            if (s_.cardNumbers[i][j] != num)
                continue;
            const bool centre = i == kCentre && j == kCentre;
            const bool wasMarked = s_.hitCells[i][j] != kMarkNone;
            // Set before the lines are checked, so that this cell counts towards its own line.
            s_.hitCells[i][j] = kMarkJustDrawn;
            // The centre is marked by the deal itself, so it reports Remarked even the first time.
            if (centre || wasMarked) {
                result = Mark::Remarked;
                continue;
            }
            result = countBingoLines() != 0 ? Mark::Bingo : Mark::NewMark;
        }
    }
    return result;
}

bool BingoCard::lineComplete(int line) const {
    for (int k = 0; k < kSize; ++k) {
        const Cell c = lineCell(line, k);
        if (s_.hitCells[c.row][c.col] == kMarkNone)
            return false;
    }
    return true;
}

void BingoCard::markLine(int line) {
    for (int k = 0; k < kSize; ++k) {
        const Cell c = lineCell(line, k);
        s_.lineMarks[c.row][c.col] = 1;
    }
}

// Returns the 1-based number of the first complete line, not a count, and marks that line alone; 0
// means none.
int BingoCard::countBingoLines() {
    for (int line = 0; line < kLines; ++line) {
        if (lineComplete(line)) {
            markLine(line);
            return line + 1;
        }
    }
    return 0;
}

int BingoCard::latestHistoryNumber() const {
    if (s_.now < 1)
        return 0;
    // Keeps the index inside the array when now is past its end.
    const int index = s_.now > kHistorySize ? kHistorySize - 1 : s_.now - 1;
    return s_.history[index];
}

int BingoCard::rollNewNumber(services::Random& random) const {
    // Without a free number the random loop below would never end, so 0 is returned instead.
    bool anyLeft = false;
    for (int n = kNumberMin; n <= kNumberMax && !anyLeft; ++n)
        anyLeft = isInHistory(n);
    if (!anyLeft)
        return 0;
    for (;;) {
        const int num = random.range(kNumberMin, kNumberMax);
        if (isInHistory(num))
            return num;
    }
}

}  // namespace nf::bingo
