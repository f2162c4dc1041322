// ReelRules, the scoring of a block: the eight lines and the whole block read from the reels'
// windows (or their win panels), the statistics the scoring counts, the double-up's duel, and the
// queries on what was scored. The spin and its stop controls are in reel_rules.cpp.
#include "record/game_screen_state.h"
#include "record/wrap_int.h"
#include "reels/reel_rules.h"
#include "reels/reel_view.h"

namespace nf::reels {

namespace {

using C = ReelConsts;
using record::wrapAdd;
using record::wrapMul;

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
    lineclear();
    if (!view_)
        return;
    for (int i = 0; i < CT_LINE; ++i)
        if (s_.line[i][2] != 0)
            view_->lineHit(i);
}

void ReelRules::readBlock(bool withPanels) {
    for (int r = 0; r < CT_REEL; ++r) {
        const auto& strip = C::stripSet(s_.flreel[r][S::Slot::ReelKind])[r];
        const int pos = position(r);
        for (int u = 0; u < 3; ++u) {
            const int z = withPanels ? s_.minisymbol[r][u] : 0;
            stopedpic_[r][u] =
                z != 0 ? z
                       : strip[C::kStripLength - 1 - C::wrapIndex(pos + u + 31, C::kStripLength)];
        }
    }
}

int ReelRules::hitCheck(record::GameScreenState& game) {
    readBlock(true);

    for (int i = 0; i < CT_LINE; ++i) {
        const auto& l = C::tbl_hitchk_pos[i];
        s_.line[i][2] =
            stopedpic_[l[0]][1] & stopedpic_[l[1]][1] & stopedpic_[l[2]][1] & C::YAKU_LINE;
    }

    const bool normalPlay = game.state < record::RoundState::NormalGameend;
    const int odds = game.ctFreeGameOdds;
    const int bet = game.bet;
    int total = 0;

    // Three butterflies of one kind: their extra pay, counted in no statistic.
    for (int i = 0; i < CT_LINE; ++i) {
        const int j = firstRow(C::lineyaku0, s_.line[i][2]);
        if (j >= 0)
            total = record::wrapAdd(
                total, record::wrapMul(odds, record::wrapMul(C::lineyaku0[j][1], bet) / 8));
    }
    for (int i = 0; i < CT_LINE; ++i) {
        const int j = firstRow(C::lineyaku, s_.line[i][2]);
        if (j < 0)
            continue;
        total = record::wrapAdd(total,
                                record::wrapMul(odds, record::wrapMul(C::lineyaku[j][1], bet) / 8));
        if (normalPlay)
            game.datasLineYaku[0][j] = record::wrapAdd(game.datasLineYaku[0][j], 1);
    }
    for (std::size_t k = 0; C::allyaku[k][0] != 0; ++k) {
        const int mask = C::allyaku[k][0];
        int n = 0;
        for (int r = 0; r < CT_REEL; ++r)
            if ((stopedpic_[r][1] & mask) != 0)
                ++n;
        const int pay = C::allyaku[k][10 - n];
        if (pay == 0) {
            ctAny7_[k] = 0;
            continue;
        }
        if (normalPlay)
            game.datasAllYaku[k][n] = record::wrapAdd(game.datasAllYaku[k][n], 1);
        for (int r = 0; r < CT_REEL; ++r)
            if ((stopedpic_[r][1] & mask) != 0)
                eachpanelset(r, stopedpic_[r][1], 0);
        total = record::wrapAdd(total, record::wrapMul(record::wrapMul(pay, bet), odds));
        ctAny7_[k] = n;
    }
    markLines();
    return total;
}

int ReelRules::doublehitCheck(record::GameScreenState& game, int p, int d) {
    readBlock(false);
    s_.line[0][2] = stopedpic_[0][1] & stopedpic_[1][1] & stopedpic_[2][1] & C::YAKU_LINE;

    const int sp = getStopPic3(p);
    const int sd = getStopPic3(d);
    int result = 0;
    if (sd < sp) {
        result = record::wrapMul(2, game.win);
    } else if (sd == sp) {
        result = game.win;
    }
    bool counted = false;
    for (int i = 0; i < CT_LINE; ++i) {
        const int j = firstRow(C::lineyaku, s_.line[i][2]);
        if (j < 0)
            continue;
        result = record::wrapAdd(result, record::wrapMul(C::lineyaku[j][1], game.bet) / 8);
        if (!counted && game.ctFreeGame == 0) {
            game.datasExtraYaku[0][j] = record::wrapAdd(game.datasExtraYaku[0][j], 1);
            game.datasDouble[5] = record::wrapAdd(game.datasDouble[5], 1);
        }
        counted = true;
    }
    markLines();
    return result;
}

int ReelRules::chkline0hit() const {
    return s_.line[0][2] & C::YAKU_LINE;
}

int ReelRules::chkButterflyHit() const {
    int any = 0;
    for (int r = 0; r < CT_REEL; ++r)
        any |= getnowstoppic(r, 1);
    return any & C::YAKU_ANYBUT;
}

}  // namespace nf::reels
