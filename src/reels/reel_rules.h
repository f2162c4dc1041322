#pragma once
// ReelRules: the main reels' spin engine and win evaluation as plain code over the launch's reel
// record, the random source and the frame time. The scene's reel controller calls it once per
// frame and forwards the round's commands to it; the simulator and the tests call the same code
// without a scene.
//
// A reel is an endless tape of 32 symbols moving in steps (100 a symbol, 3200 a turn). It has no
// outcome of its own: a stop control gives it an aim, the number of symbol boundaries still to
// cross, and the per-frame step brakes so that it rests exactly where the aim reaches 0. An aim A
// of at least 5 given at position P therefore lands at (P + A) mod 32 at any frame time, which
// is what the stop controls use to look ahead and what landAll applies without frames.
//
// Evaluation reads each reel's window symbol, or the symbol on its win panel when one is set
// there, scores eight lines and the whole block, and keeps the scored symbols (`stoppedSymbols`)
// and the whole-block counts (`ctAny7`) for the displays.
#include <array>

#include "reels/reel_consts.h"
#include "reels/reel_manager_3d_state.h"

namespace nf::services {
class Random;
}
namespace nf::record {
struct GameScreenState;
}

namespace nf::reels {

class ReelView;

class ReelRules {
  public:
    using S = ReelManager3DState;
    static constexpr int CT_REEL = S::CT_REEL;
    static constexpr int CT_LINE = S::CT_LINE;
    static constexpr int CTZ = 32;   // symbols per strip
    static constexpr int ZH = 100;   // steps per symbol
    static constexpr int RE = 3200;  // steps per turn
    static constexpr int kSpinSpeed1 = 8;
    static constexpr int kSpinSpeed2 = 16;
    static constexpr int kSpinSpeed3 = 24;
    static constexpr int kSpinSpeed4 = 48;
    static constexpr int kNoAim = 1000;
    // Frame time the step sizes are given for: a 32 ms game tick.
    static constexpr float kReferenceFrame = 0.032f;
    // The stop button's share of the remaining spin that is skipped: none.
    static constexpr float kQuickStopFactor = 0.0f;

    // Reel states.
    static constexpr int RS_OFF = 0;
    static constexpr int RS_SP_UP = 1;
    static constexpr int RS_SP_UP1 = 2;
    static constexpr int RS_SP_UP2 = 3;
    static constexpr int RS_ROUND = 4;
    static constexpr int RS_SP_DOWN = 5;
    static constexpr int RS_SP_GYAKU1 = 6;
    static constexpr int RS_SP_GYAKU2 = 7;
    static constexpr int RS_STOP = 8;
    static constexpr int RS_STOP2 = 9;
    static constexpr int RS_STOP3 = 10;
    static constexpr int RS_RE_SP_UP = 11;
    static constexpr int RS_RE_SP_UP1 = 12;
    static constexpr int RS_RE_ROUND = 13;
    static constexpr int RS_RE_SP_DOWN = 14;
    static constexpr int RS_RE_GASE = 15;
    static constexpr int RS_RE_GASE1 = 16;
    static constexpr int RS_SP_DOWN2 = 17;
    static constexpr int RS_SP_DOWN3 = 18;
    static constexpr int RS_SP_DOWN4 = 19;
    static constexpr int RS_REMOVE_DOWN = 20;
    static constexpr int RS_REMOVE_UP = 21;

    // Start values of a reel.
    static constexpr int kStartSpeedCont = 3;  // five frames of start-up
    static constexpr int kStopSpeedCont = 20;  // 22 frames at rest before turning itself off

    // The stop order: the top row left to right, the right of the middle row, the bottom row
    // right to left, the left of the middle row, the centre last.
    static constexpr std::array<int, CT_REEL> kStopOrder = {3, 4, 5, 2, 8, 7, 6, 0, 1};

    // The view may be null (no scene).
    explicit ReelRules(ReelManager3DState& state, ReelView* view = nullptr)
        : s_(state), view_(view) {}

    ReelManager3DState& state() { return s_; }
    const ReelManager3DState& state() const { return s_; }

    // --- starts ---
    // Clears every panel symbol and the last evaluation, then starts all nine reels.
    void allStart();
    // Starts reel i alone and clears its panel symbol.
    void setReelStart(int i);
    // Hides the win symbols, clears the evaluation and starts the middle row (reels 0..2) only.
    void doubleStart();
    // Holds every reel that shows a butterfly (panel first) at rest; starts the others.
    void scatterStart();
    // Puts the held butterflies back on their panels, when a butterfly bonus is resumed.
    void returnScatters();
    // The start of one reel: start-up state, no aim; position and strip stay.
    void startReel(int i);

    // --- the per-frame step ---
    // One frame for all nine reels; gameState is the round state read once for the frame.
    void controlReels(int gameState, float deltaTime);
    // Advance reel i by up to n steps, scaled to the frame time against a 32 ms frame.
    void addStep(int i, int n, float deltaTime);
    // Advance reel i by exactly n steps.
    void addSteplast(int i, int n);
    // Whether a reel that comes to rest in this round state turns itself off (else it waits in
    // RS_STOP3 for the play controller).
    static bool stopsByItself(int gameState);

    // --- stop controls: each gives every turning reel without an aim its aim ---
    void rControl(services::Random& random);
    void rsControl(services::Random& random, float baseout);
    void rwControl(services::Random& random);
    void rDControl(services::Random& random, float basedoubleout, int doubleTry, int p, int d);
    void rQuick();
    // The aim change for a reel whose landing symbol is the garden, by the draw r in 0..99.
    void gardenNudge(int n, int r);
    // The symbol reel n will show when it comes to rest with its current aim.
    int landingSymbol(int n) const;

    // Without frames: every turning reel that has an aim comes to rest where the per-frame step
    // would put it, in the state it would end in for gameState (RS_OFF or RS_STOP3), and a reel
    // already on its symbol finishes its hand-over. The slot _FR_ADD_STEP, which nothing reads,
    // is left at 0.
    void landAll(int gameState);

    // --- strips, kinds and positions ---
    // Sets the strip kind of all nine reels (the view swaps the tapes).
    void setReelKind(int kind);
    // A new game: every reel at a random symbol 0..30.
    static void setRandomPos(ReelManager3DState& state, services::Random& random);

    // --- queries ---
    void switchReelOff(int i) { s_.reelTable[i][S::Slot::State] = RS_OFF; }
    bool chkReelStop(int num) const { return rs(num) == RS_OFF; }
    bool chkReelStop3(int num) const { return rs(num) == RS_STOP3; }
    bool isRounding(int num) const { return rs(num) == RS_ROUND; }
    bool chkReelAllStop() const;
    bool chkReelAllStop3() const;
    bool chkAllRound() const;
    bool chkisAllRound() const;
    bool hasAim(int i) const { return s_.reelTable[i][S::Slot::AimPos] != kNoAim; }

    // --- symbols ---
    // Strip symbol of reel i at strip position j (column 31 - j of its kind's strip).
    int stripSymbolAt(int i, int j) const;
    // Row pos of reel i: 1 the window, 2 the next symbol to arrive, 0 the one that just left.
    int getStopPic(int i, int pos) const { return stripSymbolAt(i, position(i) + pos + 31); }
    int getStopPic4(int i) const { return stripSymbolAt(i, position(i) + 1); }
    int getStopPic3(int i) const { return stripSymbolAt(i, position(i)); }
    int getStopPic2(int i) const { return stripSymbolAt(i, position(i) + 31); }
    int stopSymbolBelow(int i) const { return stripSymbolAt(i, position(i) + 28); }
    int stopSymbolBelow2(int i) const { return stripSymbolAt(i, position(i) + 27); }
    int shownPanelSymbol(int reelno, int umd) const { return s_.panelSymbols[reelno][umd]; }
    int stoppedSymbol(int reelno, int umd) const;

    // --- evaluation ---
    // What an evaluation of the block found: the credits it pays and the prize rows it hit, so
    // that the round can count them in the statistics (the evaluation itself writes nothing of
    // the record).
    struct BlockScore {
        int total = 0;
        // The pay-table row (kLinePays) of each winning line, in line order.
        std::array<int, CT_LINE> lineRows{};
        int lineCount = 0;
        // Each whole-block prize: its row (kBlockPays) and how many reels show its symbol.
        std::array<std::array<int, 2>, ReelConsts::kBlockPays.size()> blockRows{};
        int blockCount = 0;
    };
    // The block at rest, paid at the record's bet and multiplier: lights the lines that agree
    // and shows the symbols of whole-block prizes on their panels.
    BlockScore scoreBlock(const record::GameScreenState& game);
    // The new win after a double-up spin of the middle row: player's reel p against the dealer's
    // d, plus a middle-row line prize; `lineRow` is the row of the first winning line (-1: none).
    struct DuelScore {
        int win = 0;
        int lineRow = -1;
    };
    DuelScore scoreDuel(const record::GameScreenState& game, int p, int d);
    int firstLinePrize() const;
    int chkButterflyHit() const;

    // --- panels and overlay ---
    void setPanel(int reelno, int zugara, int status);
    void clearSmallSymbols();
    void clearPanels();
    void clearLines();
    void reelClr();
    // Line overlay and agreement masks off, whole-block counts cleared.
    void clearEvaluation();

    // Symbols scored by the last evaluation, per reel: [1] the window, [0] and [2] neighbours.
    const std::array<std::array<int, 3>, CT_REEL>& stoppedSymbols() const {
        return stoppedSymbols_;
    }
    // Per whole-block prize row, the count of carrying reels when that row paid, else 0.
    const std::array<int, 12>& ctAny7() const { return ctAny7_; }

  private:
    int rs(int i) const { return s_.reelTable[i][S::Slot::State]; }
    int position(int i) const { return s_.reelTable[i][S::Slot::Pos]; }
    int& aim(int i) { return s_.reelTable[i][S::Slot::AimPos]; }
    // A reel the random-order stop controls may pick: turning and without an aim.
    bool waitsForAim(int i) const { return rs(i) != RS_OFF && !hasAim(i); }
    bool anyWaitsForAim() const;
    int turningCount() const;
    // The random-order stop controls: from a start offset of 5..14, each reel drawn gets the
    // previous aim plus 9 - n + 0..2 (n the reels still counted), then adjust(reel) may move it.
    template <class Adjust>
    void aimInRandomOrder(services::Random& random, Adjust&& adjust);
    // Score one pay table row walk for a line mask: the row index, or -1.
    template <std::size_t N>
    static int firstRow(const std::array<std::array<int, 2>, N>& table, int mask);
    void markLines();
    // Fills stoppedSymbols from the strips, the panel symbols first when withPanels.
    void readBlock(bool withPanels);

    ReelManager3DState& s_;
    ReelView* view_;
    std::array<std::array<int, 3>, CT_REEL> stoppedSymbols_{};
    std::array<int, 12> ctAny7_{};
};

}  // namespace nf::reels
