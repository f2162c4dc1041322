// ReelRules, the scoring of a block: the eight lines and the whole block read from the reels'
// windows (or their win panels), the statistics the scoring counts, the double-up's duel, and the
// queries on what was scored. The spin and its stop controls are in reel_rules.cpp.
#include <array>
#include <bit>
#include <cstdint>

#include "record/game_screen_state.h"
#include "record/wrap_int.h"
#include "reels/reel_rules.h"
#include "reels/reel_view.h"

namespace nf::reels {

namespace {

using C = ReelConsts;
using record::wrapAdd;
using record::wrapMul;

// Each whole-block prize asks for one flag of the low eight bits. A window symbol's low byte
// spread to one 4-bit counter per bit: the sum over the nine reels counts, per flag, the reels
// that carry it (at most nine, so the counters never spill into each other).
constexpr bool blockPrizesUseLowFlags() {
    for (std::size_t k = 0; C::kBlockPays[k][0] != 0; ++k)
        if (!std::has_single_bit(static_cast<unsigned>(C::kBlockPays[k][0])) ||
            C::kBlockPays[k][0] > 0xFF)
            return false;
    return C::kReels < 16;
}
static_assert(blockPrizesUseLowFlags());
constexpr std::array<std::uint32_t, 256> kFlagCounters = [] {
    std::array<std::uint32_t, 256> out{};
    for (std::uint32_t b = 0; b < out.size(); ++b)
        for (int bit = 0; bit < 8; ++bit)
            out[b] |= ((b >> bit) & 1u) << (4 * bit);
    return out;
}();

}  // namespace

// ---------------------------------------------------------------- evaluation

template <std::size_t N>
int ReelRules::firstRow(const std::array<std::array<int, 2>, N>& table, int mask) {
    if (mask == 0)
        return -1;  // most lines agree on nothing
    for (std::size_t j = 0; table[j][0] != 0; ++j)
        if ((table[j][0] & mask) != 0)
            return static_cast<int>(j);
    return -1;
}

void ReelRules::markLines() {
    clearLines();
    if (!view_)
        return;
    for (int i = 0; i < CT_LINE; ++i)
        if (s_.line[i][2] != 0)
            view_->lineHit(i);
}

void ReelRules::readBlock(bool withPanels) {
    for (int r = 0; r < CT_REEL; ++r) {
        const C::Strip& strip = C::byPosition(s_.reelTable[r][S::Slot::ReelKind], r);
        const int pos = position(r);
        for (int u = 0; u < 3; ++u) {
            const int z = withPanels ? s_.panelSymbols[r][u] : 0;
            stoppedSymbols_[r][u] = z != 0 ? z : strip[C::wrapIndex(pos + u + 31, C::kStripLength)];
        }
    }
}

ReelRules::BlockScore ReelRules::scoreBlock(const record::GameScreenState& game) {
    readBlock(true);

    for (int i = 0; i < CT_LINE; ++i) {
        const auto& l = C::kLineCells[i];
        s_.line[i][2] = stoppedSymbols_[l[0]][1] & stoppedSymbols_[l[1]][1] &
                        stoppedSymbols_[l[2]][1] & C::YAKU_LINE;
    }

    const int odds = game.ctFreeGameOdds;
    const int bet = game.bet;
    BlockScore score;

    // Most blocks agree on no line at all: then no line pays.
    int anyLine = 0;
    for (int i = 0; i < CT_LINE; ++i)
        anyLine |= s_.line[i][2];
    // Three butterflies of one kind: their extra pay, counted in no statistic.
    for (int i = 0; i < CT_LINE && anyLine != 0; ++i) {
        const int j = firstRow(C::kButterflyLinePays, s_.line[i][2]);
        if (j >= 0)
            score.total = record::wrapAdd(
                score.total,
                record::wrapMul(odds, record::wrapMul(C::kButterflyLinePays[j][1], bet) / 8));
    }
    for (int i = 0; i < CT_LINE && anyLine != 0; ++i) {
        const int j = firstRow(C::kLinePays, s_.line[i][2]);
        if (j < 0)
            continue;
        score.total = record::wrapAdd(
            score.total, record::wrapMul(odds, record::wrapMul(C::kLinePays[j][1], bet) / 8));
        score.lineRows[static_cast<std::size_t>(score.lineCount++)] = j;
    }
    // How many window symbols carry each flag of the whole-block prizes, all at once.
    std::uint32_t carriers = 0;
    for (int r = 0; r < CT_REEL; ++r)
        carriers += kFlagCounters[static_cast<std::size_t>(stoppedSymbols_[r][1] & 0xFF)];
    for (std::size_t k = 0; C::kBlockPays[k][0] != 0; ++k) {
        const int mask = C::kBlockPays[k][0];
        const int n = static_cast<int>(
            (carriers >> (4 * std::countr_zero(static_cast<unsigned>(mask)))) & 15);
        const int pay = C::kBlockPays[k][10 - n];
        if (pay == 0) {
            ctAny7_[k] = 0;
            continue;
        }
        score.blockRows[static_cast<std::size_t>(score.blockCount++)] = {static_cast<int>(k), n};
        for (int r = 0; r < CT_REEL; ++r)
            if ((stoppedSymbols_[r][1] & mask) != 0)
                setPanel(r, stoppedSymbols_[r][1], 0);
        score.total =
            record::wrapAdd(score.total, record::wrapMul(record::wrapMul(pay, bet), odds));
        ctAny7_[k] = n;
    }
    markLines();
    return score;
}

ReelRules::DuelScore ReelRules::scoreDuel(const record::GameScreenState& game, int p, int d) {
    readBlock(false);
    s_.line[0][2] =
        stoppedSymbols_[0][1] & stoppedSymbols_[1][1] & stoppedSymbols_[2][1] & C::YAKU_LINE;

    const int sp = getStopPic3(p);
    const int sd = getStopPic3(d);
    DuelScore score;
    if (sd < sp) {
        score.win = record::wrapMul(2, game.win);
    } else if (sd == sp) {
        score.win = game.win;
    }
    for (int i = 0; i < CT_LINE; ++i) {
        const int j = firstRow(C::kLinePays, s_.line[i][2]);
        if (j < 0)
            continue;
        score.win = record::wrapAdd(score.win, record::wrapMul(C::kLinePays[j][1], game.bet) / 8);
        if (score.lineRow < 0)
            score.lineRow = j;
    }
    markLines();
    return score;
}

int ReelRules::firstLinePrize() const {
    return s_.line[0][2] & C::YAKU_LINE;
}

int ReelRules::chkButterflyHit() const {
    int any = 0;
    for (int r = 0; r < CT_REEL; ++r)
        any |= stoppedSymbol(r, 1);
    return any & C::YAKU_ANYBUT;
}

}  // namespace nf::reels
