#pragma once
// ReelConsts: the game's symbol vocabulary and its fixed tables. A main-reel symbol code is the OR
// of the flags it counts as, and two symbols agree on a line when the AND of their codes is not
// zero: a butterfly carries bits 0..9 and so is wild for every fruit, bar and seven, but never for
// the garden symbol or a blank. The numeric order of the codes is also the double-up rank.
//
// Strips: each set has one row per reel (all rows equal, each reel reads its own); the symbol in
// a reel's window at position p is column 31 - p, so as the reel turns the columns pass in
// descending order. Pay tables are read row by row up to the first row whose mask is 0, best row
// first. Everything here is constant; the tape composer and the simulator read the same tables.
#include <array>
#include <string_view>

namespace nf::reels {

class ReelConsts {
  public:
    // Flags.
    static constexpr int YAKU_CHERRY = 1;
    static constexpr int YAKU_ORANGE = 2;
    static constexpr int YAKU_PLUM = 4;
    static constexpr int YAKU_WM = 8;
    static constexpr int YAKU_COIN = 16;
    static constexpr int YAKU_DIA = 32;
    static constexpr int YAKU_BAR = 64;
    static constexpr int YAKU_ANY7 = 128;
    static constexpr int YAKU_R7 = 256;
    static constexpr int YAKU_B7 = 512;
    static constexpr int YAKU_ANY = 1023;
    static constexpr int YAKU_GARDEN = 1024;
    static constexpr int YAKU_ANYBUT = 2048;
    static constexpr int YAKU_BUT1 = 4096;
    static constexpr int YAKU_BUT2 = 8192;
    static constexpr int YAKU_BUT3 = 16384;
    static constexpr int YAKU_BUT4 = 32768;
    static constexpr int YAKU_BUT5 = 65536;
    static constexpr int YAKU_BUT6 = 131072;
    static constexpr int YAKU_BUT7 = 262144;
    static constexpr int YAKU_BUT8 = 524288;
    static constexpr int YAKU_BUT9 = 1048576;
    static constexpr int YAKU_LINE = 2097151;

    // Main-reel symbols.
    static constexpr int Z_B = 0;
    static constexpr int Z_CHERRY = YAKU_CHERRY;
    static constexpr int Z_ORANGE = YAKU_ORANGE;
    static constexpr int Z_PLUM = YAKU_PLUM;
    static constexpr int Z_WM = YAKU_WM;
    static constexpr int Z_COIN = YAKU_COIN;
    static constexpr int Z_DIA = YAKU_DIA;
    static constexpr int Z_BAR = YAKU_BAR;
    static constexpr int Z_R7 = YAKU_ANY7 | YAKU_R7;  // 384
    static constexpr int Z_B7 = YAKU_ANY7 | YAKU_B7;  // 640
    static constexpr int Z_GARDEN = YAKU_GARDEN;
    static constexpr int Z_BUTTERFLY1 = YAKU_ANY | YAKU_ANYBUT | YAKU_BUT1;  // 7167
    static constexpr int Z_BUTTERFLY2 = YAKU_ANY | YAKU_ANYBUT | YAKU_BUT2;
    static constexpr int Z_BUTTERFLY3 = YAKU_ANY | YAKU_ANYBUT | YAKU_BUT3;
    static constexpr int Z_BUTTERFLY4 = YAKU_ANY | YAKU_ANYBUT | YAKU_BUT4;
    static constexpr int Z_BUTTERFLY5 = YAKU_ANY | YAKU_ANYBUT | YAKU_BUT5;
    static constexpr int Z_BUTTERFLY6 = YAKU_ANY | YAKU_ANYBUT | YAKU_BUT6;
    static constexpr int Z_BUTTERFLY7 = YAKU_ANY | YAKU_ANYBUT | YAKU_BUT7;
    static constexpr int Z_BUTTERFLY8 = YAKU_ANY | YAKU_ANYBUT | YAKU_BUT8;
    static constexpr int Z_BUTTERFLY9 = YAKU_ANY | YAKU_ANYBUT | YAKU_BUT9;  // 1051647

    // Upper-reel digits and their blank.
    static constexpr int UZ_0 = 0;
    static constexpr int UZ_1 = 1;
    static constexpr int UZ_2 = 2;
    static constexpr int UZ_3 = 3;
    static constexpr int UZ_4 = 4;
    static constexpr int UZ_5 = 5;
    static constexpr int UZ_6 = 6;
    static constexpr int UZ_7 = 7;
    static constexpr int UZ_8 = 8;
    static constexpr int UZ_9 = 9;
    static constexpr int UZ_B = 255;
    static constexpr int CT_PIC = 7;

    static constexpr int kReels = 9;
    static constexpr int kStripLength = 32;
    static constexpr int kUpReels = 3;
    static constexpr int kUpStripLength = 10;
    static constexpr int kLines = 8;

    using Strip = std::array<int, kStripLength>;
    using StripSet = std::array<Strip, kReels>;

    // The butterfly code of kind 1..9.
    static constexpr int butterfly(int kind) {
        return YAKU_ANY | YAKU_ANYBUT | (YAKU_BUT1 << (kind - 1));
    }

  private:
    static constexpr Strip kReel0 = {
        Z_CHERRY, Z_WM,     Z_B,    Z_CHERRY, Z_B,    Z_GARDEN, Z_B,      Z_PLUM,
        Z_COIN,   Z_ORANGE, Z_R7,   Z_B,      Z_DIA,  Z_WM,     Z_PLUM,   Z_BAR,
        Z_ORANGE, Z_CHERRY, Z_COIN, Z_CHERRY, Z_DIA,  Z_B,      Z_PLUM,   Z_WM,
        Z_ORANGE, Z_CHERRY, Z_B7,   Z_DIA,    Z_PLUM, Z_COIN,   Z_ORANGE, Z_BAR,
    };
    static constexpr Strip kReel1 = {
        Z_BUTTERFLY7, Z_B, Z_BUTTERFLY6, Z_B, Z_BUTTERFLY5, Z_B, Z_BUTTERFLY4, Z_B,
        Z_BUTTERFLY3, Z_B, Z_BUTTERFLY2, Z_B, Z_BUTTERFLY1, Z_B, Z_BUTTERFLY9, Z_B,
        Z_BUTTERFLY8, Z_B, Z_BUTTERFLY7, Z_B, Z_BUTTERFLY6, Z_B, Z_BUTTERFLY5, Z_B,
        Z_BUTTERFLY4, Z_B, Z_BUTTERFLY3, Z_B, Z_BUTTERFLY2, Z_B, Z_BUTTERFLY1, Z_B,
    };
    static constexpr Strip kReel2 = {
        Z_B, Z_B, Z_BUTTERFLY1, Z_B, Z_B, Z_BUTTERFLY9, Z_B, Z_B, Z_BUTTERFLY8,
        Z_B, Z_B, Z_BUTTERFLY7, Z_B, Z_B, Z_BUTTERFLY6, Z_B, Z_B, Z_BUTTERFLY5,
        Z_B, Z_B, Z_BUTTERFLY4, Z_B, Z_B, Z_BUTTERFLY3, Z_B, Z_B, Z_BUTTERFLY2,
        Z_B, Z_B, Z_BUTTERFLY1, Z_B, Z_B,
    };

  public:
    // Every reel of a set reads the same strip.
    static constexpr StripSet reel = [] {
        StripSet set{};
        set.fill(kReel0);
        return set;
    }();
    static constexpr StripSet reel1 = [] {
        StripSet set{};
        set.fill(kReel1);
        return set;
    }();
    static constexpr StripSet reel2 = [] {
        StripSet set{};
        set.fill(kReel2);
        return set;
    }();
    // Each upper row reads 9, 8, ..., 0: the digit at position p is column 9 - p, which is p.
    static constexpr std::array<std::array<int, kUpStripLength>, kUpReels> kUpStrips = {{
        {9, 8, 7, 6, 5, 4, 3, 2, 1, 0},
        {9, 8, 7, 6, 5, 4, 3, 2, 1, 0},
        {9, 8, 7, 6, 5, 4, 3, 2, 1, 0},
    }};

    // j round a strip (or a tape) of n: 0..n-1 for any j, negative ones included, so a saved
    // position out of range can never read outside the tables.
    static constexpr int wrapIndex(int j, int n) {
        if ((n & (n - 1)) == 0)
            return j & (n - 1);  // a power-of-two length (the strips): the same, without dividing
        if (j >= 0 && j < n)
            return j;  // already round (a reel's step between frames): nothing to divide
        const int m = j % n;
        return m < 0 ? m + n : m;
    }

    // The strip set a reel of the given kind reads: 1 and 2 the feature strips, any other the
    // normal one.
    static constexpr const StripSet& stripSet(int kind) { return *kStripSets[setOf(kind)]; }

    // The symbol reel r of the given kind shows at strip position p (any p, taken round the
    // strip): column 31 - p of its strip, read from a copy laid out by position so that the
    // reels' many look-ups are one load.
    static constexpr int symbolAt(int kind, int r, int p) {
        return byPosition(kind, r)[wrapIndex(p, kStripLength)];
    }
    // That copy for reel r of the given kind: entry p is the symbol at strip position p.
    static constexpr const Strip& byPosition(int kind, int r) {
        return kByPosition[setOf(kind)][r];
    }

  private:
    static constexpr std::array<const StripSet*, 3> kStripSets = {&reel, &reel1, &reel2};
    static constexpr int setOf(int kind) { return kind == 1 || kind == 2 ? kind : 0; }
    static constexpr std::array<StripSet, 3> kByPosition = [] {
        std::array<StripSet, 3> out{};
        for (std::size_t k = 0; k < out.size(); ++k)
            for (int r = 0; r < kReels; ++r)
                for (int p = 0; p < kStripLength; ++p)
                    out[k][r][p] = (*kStripSets[k])[r][kStripLength - 1 - p];
        return out;
    }();

  public:
    // The scoring lines: the three reels of each line, then two unused zeros. Reels are numbered
    // 0 1 2 across the middle row, 3 4 5 across the top and 6 7 8 across the bottom.
    static constexpr std::array<std::array<int, 5>, kLines> kLineCells = {{
        {0, 1, 2, 0, 0},  // middle row
        {3, 4, 5, 0, 0},  // top row
        {6, 7, 8, 0, 0},  // bottom row
        {3, 1, 8, 0, 0},  // top-left to bottom-right
        {6, 1, 5, 0, 0},  // bottom-left to top-right
        {3, 0, 6, 0, 0},  // left column
        {4, 1, 7, 0, 0},  // centre column
        {5, 2, 8, 0, 0},  // right column
    }};

    // Line pays per line per 8 credits bet: mask, pay.
    static constexpr std::array<std::array<int, 2>, 12> kLinePays = {{
        {YAKU_ANYBUT, 30},
        {YAKU_B7, 20},
        {YAKU_R7, 15},
        {YAKU_ANY7, 10},
        {YAKU_BAR, 7},
        {YAKU_DIA, 5},
        {YAKU_COIN, 4},
        {YAKU_WM, 3},
        {YAKU_PLUM, 2},
        {YAKU_ORANGE, 1},
        {YAKU_CHERRY, 1},
        {0, 0},
    }};

    // Extra line pays for three butterflies of one kind, per line per 8 credits bet.
    static constexpr std::array<std::array<int, 2>, 10> kButterflyLinePays = {{
        {YAKU_BUT9, 270},
        {YAKU_BUT8, 240},
        {YAKU_BUT7, 210},
        {YAKU_BUT6, 180},
        {YAKU_BUT5, 150},
        {YAKU_BUT4, 120},
        {YAKU_BUT3, 90},
        {YAKU_BUT2, 60},
        {YAKU_BUT1, 30},
        {0, 0},
    }};

    // Whole-block pays per credit bet: column 0 the mask, column c the pay when exactly 10 - c of
    // the nine window symbols carry it (column 1 all nine, column 10 none).
    static constexpr std::array<std::array<int, 11>, 9> kBlockPays = {{
        {YAKU_ANY7, 500, 100, 40, 20, 10, 5, 2, 0, 0, 0},
        {YAKU_BAR, 400, 80, 32, 16, 8, 4, 1, 0, 0, 0},
        {YAKU_DIA, 300, 60, 24, 12, 6, 3, 1, 0, 0, 0},
        {YAKU_COIN, 200, 40, 16, 8, 4, 2, 1, 0, 0, 0},
        {YAKU_WM, 150, 30, 12, 6, 3, 1, 0, 0, 0, 0},
        {YAKU_PLUM, 125, 25, 10, 5, 2, 1, 0, 0, 0, 0},
        {YAKU_ORANGE, 100, 20, 8, 4, 2, 1, 0, 0, 0, 0},
        {YAKU_CHERRY, 100, 20, 8, 4, 2, 1, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    }};

    // Resource of the picture that shows a symbol on a win panel and on the tapes; empty for the
    // blank and for codes that are no symbol.
    static constexpr std::string_view spriteOf(int zugara) {
        switch (zugara) {
            case Z_CHERRY:
                return "Sprites/reel/cherry";
            case Z_ORANGE:
                return "Sprites/reel/orange";
            case Z_PLUM:
                return "Sprites/reel/plum";
            case Z_WM:
                return "Sprites/reel/wm";
            case Z_COIN:
                return "Sprites/reel/coin";
            case Z_DIA:
                return "Sprites/reel/dia";
            case Z_BAR:
                return "Sprites/reel/bar";
            case Z_R7:
                return "Sprites/reel/r7";
            case Z_B7:
                return "Sprites/reel/b7";
            case Z_GARDEN:
                return "Sprites/reel/sanagi";
            case Z_BUTTERFLY1:
                return "Sprites/reel/b01";
            case Z_BUTTERFLY2:
                return "Sprites/reel/b02";
            case Z_BUTTERFLY3:
                return "Sprites/reel/b03";
            case Z_BUTTERFLY4:
                return "Sprites/reel/b04";
            case Z_BUTTERFLY5:
                return "Sprites/reel/b05";
            case Z_BUTTERFLY6:
                return "Sprites/reel/b06";
            case Z_BUTTERFLY7:
                return "Sprites/reel/b07";
            case Z_BUTTERFLY8:
                return "Sprites/reel/b08";
            case Z_BUTTERFLY9:
                return "Sprites/reel/b09";
            default:
                return {};
        }
    }
};

}  // namespace nf::reels
