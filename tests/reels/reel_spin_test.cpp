// The spin engine: where reels land at any frame time, the aims each stop control gives, and
// that the rules-only landing matches the per-frame engine slot for slot.
#include <gtest/gtest.h>

#include "platform/services/mt_random.h"
#include "platform/services/scripted_random.h"
#include "record/game_screen_state.h"
#include "reels/reel_rules.h"
#include "reels/rules_spin.h"

namespace nf::reels {
namespace {

using R = ReelRules;
using S = ReelManager3DState;
using C = ReelConsts;

// Pos and Step describe the same place and must be set together: position 17 means step 1700.
// State and AimPos are left alone, so this can be called before or after a start.
void placeAt(S& s, int reel, int pos) {
    s.reelTable[reel][S::Slot::Pos] = pos;
    s.reelTable[reel][S::Slot::Step] = pos * R::ZH;
}

// Runs frames until every reel rests (RS_OFF, or RS_STOP3 waiting for the play controller).
int runToRest(R& rules, int gameState, float dt) {
    int frames = 0;
    // The frame cap stops a reel without an aim from hanging the test. Reaching it raises no
    // failure here; the caller's checks on the resting slots have to show it.
    while (!rules.chkReelAllStop3() && frames < 100000) {
        rules.controlReels(gameState, dt);
        ++frames;
    }
    // A reel handing itself over keeps counting its pause in RS_STOP2: let it finish.
    for (int k = 0; k < 30; ++k)
        rules.controlReels(gameState, dt);
    // The count leaves out the 30 settling frames.
    return frames;
}

// Compares the six slots that describe a reel at rest. Any other slot may differ between the two
// ways of landing without failing the test. State is among the six, which is why runToRest lets
// the pause finish first.
void expectSameRest(const S& framed, const S& landed, const char* what) {
    for (int i = 0; i < R::CT_REEL; ++i) {
        for (int slot : {S::Slot::State, S::Slot::Step, S::Slot::Pos, S::Slot::AimPos,
                         S::Slot::SpeedCount, S::Slot::ReelKind})
            EXPECT_EQ(framed.reelTable[i][slot], landed.reelTable[i][slot])
                << what << " reel " << i << " slot " << slot;
    }
}

TEST(ReelSpin, AnAimLandsAtPositionPlusAimAtEveryFrameTime) {
    // At the short times a reel moves a little per frame; at the long ones a single frame can
    // carry it far, so a landing must not depend on a frame hitting the boundary exactly.
    const float frameTimes[] = {1.0f / 240, 1.0f / 144, 1.0f / 60, 1.0f / 50, 1.0f / 31,
                                1.0f / 30,  0.05f,      0.1f,      0.2f,      1.0f / 3};
    // The high positions force a wrap and the long aims force full turns. From 31 an aim of 5
    // lands on 36 % 32 = 4, an aim of 64 ends where it began, and 30 + 90 = 120 passes the wrap
    // three times to land on 24.
    const int positions[] = {0, 17, 27, 30, 31};
    const int aims[] = {5, 6, 7, 14, 33, 64, 90};
    for (float dt : frameTimes) {
        for (int p : positions) {
            for (int a : aims) {
                for (int state :
                     {int{record::RoundState::Stopwait}, int{record::RoundState::DoubleStopwait}}) {
                    S s;
                    R rules(s);
                    for (int i = 0; i < R::CT_REEL; ++i)
                        placeAt(s, i, p);
                    rules.allStart();
                    // Reels 0..4 get their aim at once; 5..8 after some frames of turning,
                    // mid-symbol.
                    for (int i = 0; i < 5; ++i)
                        s.reelTable[i][S::Slot::AimPos] = a;
                    // Reels 5..8 have no aim yet, so they keep turning through these frames while
                    // reels 0..4 are already on their way to their landing.
                    for (int f = 0; f < 11; ++f)
                        rules.controlReels(state, dt);
                    // The aim counts from the position at the moment it is given. That is p for
                    // the first five reels, but for the others it is wherever these frames have
                    // brought them, so it must be read before the run goes on.
                    int from[R::CT_REEL];
                    for (int i = 0; i < R::CT_REEL; ++i) {
                        from[i] = i < 5 ? p : s.reelTable[i][S::Slot::Pos];
                        if (i >= 5)
                            s.reelTable[i][S::Slot::AimPos] = a;
                    }
                    // The copy is taken with all aims set and before the frames continue. Both
                    // ways of landing then start from the same half-finished spin, with the early
                    // reels already partly through their aims.
                    S landed = s;
                    R(landed).landAll(state);
                    runToRest(rules, state, dt);
                    for (int i = 0; i < R::CT_REEL; ++i) {
                        EXPECT_EQ(s.reelTable[i][S::Slot::Pos], (from[i] + a) % 32)
                            << "dt " << dt << " P " << from[i] << " A " << a << " reel " << i;
                        // The step must rest exactly on a symbol boundary and be wrapped along
                        // with the position, so it ends between 0 and 3100.
                        EXPECT_EQ(s.reelTable[i][S::Slot::Step],
                                  s.reelTable[i][S::Slot::Pos] * 100);
                    }
                    expectSameRest(s, landed, "landing");
                }
            }
        }
    }
}

TEST(ReelSpin, RestStateFollowsTheRoundState) {
    struct Case {
        int state, rs;
    };
    // The round state passed to controlReels decides whether a landed reel goes off by itself or
    // waits in RS_STOP3. Neighbouring values can differ, as 12 and 13 or 59 and 60 do.
    for (const Case c : {Case{4, R::RS_STOP3},
                         {12, R::RS_STOP3},
                         {13, R::RS_OFF},
                         {30, R::RS_STOP3},
                         {38, R::RS_OFF},
                         {54, R::RS_OFF},
                         {59, R::RS_OFF},
                         {60, R::RS_STOP3}}) {
        S s;
        R rules(s);
        rules.allStart();
        // Aims 10 to 18 make the reels land one after another, so each has to reach its rest state
        // by itself.
        for (int i = 0; i < R::CT_REEL; ++i)
            s.reelTable[i][S::Slot::AimPos] = 10 + i;
        runToRest(rules, c.state, 1.0f / 60);
        for (int i = 0; i < R::CT_REEL; ++i)
            EXPECT_EQ(s.reelTable[i][S::Slot::State], c.rs) << c.state;
        // This is called for both rest states, so it must turn a waiting reel off and leave one
        // that is already off stopped.
        rules.switchReelOff(0);
        EXPECT_TRUE(rules.chkReelStop(0));
    }
}

TEST(ReelSpin, FullSpinsWithDrawnAimsMatchTheRulesOnlyLanding) {
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        services::MtRandom setup(seed);
        S s;
        R::setRandomPos(s, setup);
        // The copy holds just the drawn positions, before any start, because spinNormal does its
        // own start, aims and landing.
        S landed = s;
        // Two generators with one seed give both paths the same draws. Sharing one generator would
        // hand the second path different aims.
        services::MtRandom a(seed * 7), b(seed * 7);
        R framed(s);
        framed.allStart();
        framed.rControl(a);
        // Odd seeds run at 1/60 second and even seeds at 0.07, so the match is checked for short
        // and long frames.
        runToRest(framed, record::RoundState::Stopwait, seed % 2 ? 1.0f / 60 : 0.07f);
        R rules(landed);
        spinNormal(rules, b, record::RoundState::Stopwait);
        expectSameRest(s, landed, "normal spin");
    }
}

TEST(ReelSpin, CreepFromABoundaryStopsAtTheNextOne) {
    S s;
    R rules(s);
    // The reel starts exactly on a boundary, step 500. A stop test that looked only for a step on
    // a boundary would end the creep here without using up the aim of 1.
    placeAt(s, 0, 5);
    s.reelTable[0][S::Slot::State] = R::RS_SP_DOWN3;
    s.reelTable[0][S::Slot::AimPos] = 1;
    rules.controlReels(record::RoundState::Stopwait, 0.032f);
    // The first frame moves 8 steps. At an even 8 a frame the reel would go from 596 to 604,
    // passing 600 without touching it, so the stop has to notice a boundary that was crossed.
    EXPECT_EQ(s.reelTable[0][S::Slot::Step], 508);
    runToRest(rules, record::RoundState::Stopwait, 0.032f);
    EXPECT_EQ(s.reelTable[0][S::Slot::Pos], 6);
    EXPECT_EQ(s.reelTable[0][S::Slot::AimPos], 0);
}

TEST(ReelSpin, RControlGivesSpiralAimsFromTheScript) {
    struct Case {
        const char* what;
        int base, gap;  // the draws 0..9 and 0..3 of every reel
        int first, last;
    };
    // The first aim is 14 + base + gap and each later one adds 5 + gap. The shortest spin runs
    // from 14 to 14 + 8*5 = 54, the longest from 26 to 26 + 8*8 = 90.
    for (const Case c : {Case{"shortest", 0, 0, 14, 54}, {"longest", 9, 3, 26, 90}}) {
        S s;
        R rules(s);
        for (int i = 0; i < R::CT_REEL; ++i)
            placeAt(s, i, 1);  // no reel lands on the garden
        rules.allStart();
        services::ScriptedRandom random;
        // The first two draws do not show in the aims: they are 7 and 2 here and 0 and 0 in
        // GardenNudgeBands, yet the first aim is 14 in both. They still have to be scripted, or
        // the later draws would shift.
        random.push({7, 2, c.base});
        for (int k = 0; k < R::CT_REEL; ++k)
            random.push(c.gap);
        rules.rControl(random);
        // An empty script proves that exactly these 12 draws were made, with no garden draw among
        // them. No clamped draw means each value fitted the range it was asked for.
        EXPECT_EQ(random.pendingInts(), 0u) << c.what;
        EXPECT_EQ(random.clampedDraws(), 0) << c.what;
        int previous = 0;
        for (int k = 0; k < R::CT_REEL; ++k) {
            // Aims grow along kStopOrder, not along the reel numbers: reel 3 stops first and reel
            // 1 last.
            const int aim = s.reelTable[R::kStopOrder[k]][S::Slot::AimPos];
            EXPECT_GT(aim, previous) << c.what;
            EXPECT_EQ(aim, c.first + k * (5 + c.gap)) << c.what;
            previous = aim;
        }
        EXPECT_EQ(s.reelTable[3][S::Slot::AimPos], c.first);
        EXPECT_EQ(s.reelTable[1][S::Slot::AimPos], c.last);
    }
}

TEST(ReelSpin, GardenNudgeBands) {
    struct Case {
        int r, change;
    };
    // Each pair holds the two ends of a band, so a limit shifted by one fails: 0..14 adds 2,
    // 15..29 takes 2 away, 30..49 adds 1, 50..69 takes 1 away, and 70..99 leaves the aim alone.
    for (const Case c : {Case{0, 2},
                         {14, 2},
                         {15, -2},
                         {29, -2},
                         {30, 1},
                         {49, 1},
                         {50, -1},
                         {69, -1},
                         {70, 0},
                         {99, 0}}) {
        S s;
        R rules(s);
        for (int i = 0; i < R::CT_REEL; ++i)
            placeAt(s, i, 1);
        placeAt(s, 3, 12);  // aim 14 lands reel 3 on 26, the garden
        rules.allStart();
        services::ScriptedRandom random;
        // The garden draw comes right after the first reel's gap and before the next reel's. The
        // loop below then scripts one gap for each of the other eight reels.
        random.push({0, 0, 0, 0, c.r});
        for (int k = 1; k < R::CT_REEL; ++k)
            random.push(0);
        ASSERT_EQ(C::reel[3][31 - 26], C::Z_GARDEN);
        rules.rControl(random);
        // With r = 0 the aim becomes 16, so reel 3 lands on 28 instead of the garden at 26.
        EXPECT_EQ(s.reelTable[3][S::Slot::AimPos], 14 + c.change) << "r " << c.r;
        EXPECT_EQ(s.reelTable[4][S::Slot::AimPos], 19)
            << "the next reel counts on from the first aim";
        EXPECT_EQ(random.pendingInts(), 0u);
    }
}

TEST(ReelSpin, RsControlSteersGardensByThePayoutRate) {
    struct Case {
        float rate;
        std::initializer_list<int> gardenDraws;
        int change;
        std::size_t leftOver;
    };
    // Where a second draw is expected, the two values fall in different bands, so using the wrong
    // one shows. At rate 100 the first draw of 80 would change nothing, while the redrawn 10 adds
    // 2.
    const Case cases[] = {
        {100.0f, {80, 10}, 2, 1},  // above 95: drawn again in 0..84
        {90.0f, {80, 20}, -2, 1},  // above 85: drawn again in 0..89
        {80.0f, {10}, 2, 1},       // 70..85: the first draw stands
        {50.0f, {10, 150}, 0, 1},  // below 70: drawn again in 0..199
    };
    for (const Case& c : cases) {
        S s;
        R rules(s);
        for (int i = 0; i < R::CT_REEL; ++i)
            placeAt(s, i, 2);  // only reel 3 meets a garden
        rules.allStart();
        // acc = 5; reel 3 (i = 0) gets 5 + 0 + 3 = 8: POS 18 lands it on the garden.
        placeAt(s, 3, 18);
        services::ScriptedRandom random;
        // These are the starting draw and reel 3's gap. The garden draws must follow at once,
        // before the gaps of the other reels.
        random.push({0, 0});
        random.push(c.gardenDraws);
        for (int k = 1; k < R::CT_REEL; ++k)
            random.push(0);
        random.push(0);  // left over unless a draw too many was made
        rules.rsControl(random, c.rate);
        EXPECT_EQ(s.reelTable[3][S::Slot::AimPos], 8 + c.change) << c.rate;
        EXPECT_EQ(random.clampedDraws(), 0) << c.rate;
        // Just the spare 0 may remain. A missing redraw would leave two values and an extra one
        // would leave none, so this checks the number of draws even where the aim comes out right.
        EXPECT_EQ(random.pendingInts(), c.leftOver) << c.rate;
    }
}

TEST(ReelSpin, RandomOrderControlsAimEveryTurningReelOnce) {
    for (std::uint32_t seed = 1; seed <= 50; ++seed) {
        services::MtRandom random(seed);
        S s;
        R rules(s);
        rules.allStart();
        rules.rwControl(random);
        std::array<bool, 200> seen{};
        for (int i = 0; i < R::CT_REEL; ++i) {
            const int a = s.reelTable[i][S::Slot::AimPos];
            // These bounds come before the array lookup and are fatal, because a reel left without
            // an aim could index outside seen.
            ASSERT_GE(a, 5);
            ASSERT_LT(a, 200);
            EXPECT_FALSE(seen[a]) << "aims are strictly increasing along the draw";
            seen[a] = true;
        }
        // A turning reel that already has an aim is never drawn, and the control still ends.
        S t;
        R other(t);
        other.allStart();
        // The reel with a preset aim is turning but must not be picked. A loop that counted it
        // among the reels still to aim would not end.
        t.reelTable[4][S::Slot::AimPos] = 40;
        other.rwControl(random);
        for (int i = 0; i < R::CT_REEL; ++i)
            EXPECT_NE(t.reelTable[i][S::Slot::AimPos], R::kNoAim);
        EXPECT_EQ(t.reelTable[4][S::Slot::AimPos], 40);
        other.doubleStart();
        // No result is checked after this call; the test is that it returns after a double start.
        other.rDControl(random, 50.0f, 0, 0, 1);
    }
    // Without a start no reel is turning, so both controls must return at once and leave the aims
    // at 0 instead of waiting for a reel to pick.
    S none;
    R idle(none);
    services::ScriptedRandom random;
    idle.rwControl(random);
    idle.rDControl(random, 100.0f, 0, 0, 1);
    for (const auto& r : none.reelTable)
        EXPECT_EQ(r[S::Slot::AimPos], 0);
}

TEST(ReelSpin, DoubleUpLeansAgainstThePlayer) {
    // acc = 0 + 5; the first reel drawn gets 5 + (9 - 3) + 0 = 11.
    struct Case {
        const char* what;
        float rate;
        int tries;
        int reel;      // drawn first: player 0, dealer 1, third 2
        int startPos;  // where it would land with aim 11 is startPos + 11
        std::initializer_list<int> leanDraws;
        int aim;
    };
    // With aim 11, start 10 lands on 21, an R7, and start 18 lands on 29, a blank. A push adds 1,
    // moving the landing to 22, an orange, or 30, a Z_WM. Leaning comes from 7 tries at rate 50,
    // or from a rate over 90 with no tries.
    const Case cases[] = {
        {"leaning: player's R7 pushed to the orange", 50.0f, 7, 0, 10, {10}, 12},
        {"leaning draw 80 or more: no push", 50.0f, 7, 0, 10, {85}, 11},
        {"rate over 90 leans too", 95.0f, 0, 0, 10, {79}, 12},
        {"leaning: dealer's blank pushed off", 50.0f, 7, 1, 18, {0}, 12},
        {"not leaning: player's blank pushed below 70", 50.0f, 0, 0, 18, {69}, 12},
        {"not leaning: player's blank kept from 70", 50.0f, 0, 0, 18, {70}, 11},
        {"not leaning: third reel's symbol pushed below 80", 50.0f, 0, 2, 10, {79}, 12},
        {"not leaning: player's symbol, no draw", 50.0f, 0, 0, 10, {}, 11},
    };
    for (const Case& c : cases) {
        S s;
        R rules(s);
        rules.doubleStart();
        // Placing follows doubleStart and touches just position and step, so the reel is still
        // turning and waiting for an aim.
        placeAt(s, c.reel, c.startPos);
        services::ScriptedRandom random;
        // The draws are the start value, the reel to aim first and its gap. The lean draw follows
        // only in the cases that call for one, which is why its list may be empty.
        random.push({0, c.reel, 0});
        random.push(c.leanDraws);
        // Only the first reel's draws are scripted; the rest come from the fallback generator.
        rules.rDControl(random, c.rate, c.tries, 0, 1);
        EXPECT_EQ(s.reelTable[c.reel][S::Slot::AimPos], c.aim) << c.what;
    }
    // The landing symbols the table relies on.
    EXPECT_EQ(C::reel[0][31 - 21], C::Z_R7);
    EXPECT_EQ(C::reel[0][31 - 22], C::Z_ORANGE);
    EXPECT_EQ(C::reel[0][31 - 29], C::Z_B);
    EXPECT_EQ(C::reel[0][31 - 30], C::Z_WM);
}

TEST(ReelSpin, QuickStopChangesNothing) {
    services::MtRandom random(3);
    S s;
    R::setRandomPos(s, random);
    R rules(s);
    rules.allStart();
    rules.rControl(random);
    // Seven frames put the reels in mid-spin with their aims still set, where a quick stop would
    // have something to change.
    for (int f = 0; f < 7; ++f)
        rules.controlReels(record::RoundState::StopSet, 1.0f / 60);
    const S before = s;
    rules.rQuick();
    // The whole table is compared, including slots that expectSameRest leaves out.
    EXPECT_EQ(s.reelTable, before.reelTable);
}

TEST(ReelSpin, RandomPositionsNeverDrawTheLastSymbol) {
    services::MtRandom random(11);
    std::array<int, 32> seen{};
    // The generator lives outside the loop, so its sequence goes on. 400 rounds of nine reels give
    // 3600 draws, over 100 for each of 31 positions, and the fixed seed makes the result
    // repeatable.
    for (int k = 0; k < 400; ++k) {
        S s;
        R::setRandomPos(s, random);
        for (const auto& r : s.reelTable) {
            ASSERT_EQ(r[S::Slot::Step], r[S::Slot::Pos] * 100);
            ++seen[r[S::Slot::Pos]];
        }
    }
    EXPECT_EQ(seen[31], 0);
    for (int p = 0; p < 31; ++p)
        EXPECT_GT(seen[p], 0) << p;
}

TEST(ReelSpin, ScatterStartHoldsTheButterflies) {
    S s;
    R rules(s);
    // A reel can be held in two ways, and one of each is set up: reel 2 has a butterfly on its
    // panel, while reel 5 has none there but has landed on one.
    s.panelSymbols[2][1] = C::Z_BUTTERFLY3;
    s.reelTable[5][S::Slot::ReelKind] = 1;
    // Position 19 reads column 31 - 19 = 12, an even column, and the wild strip has butterflies in
    // its even columns.
    placeAt(s, 5, 19);  // the wild strip shows butterfly 1 there
    s.reelTable[5][S::Slot::State] = R::RS_STOP3;
    rules.scatterStart();
    for (int i = 0; i < R::CT_REEL; ++i) {
        const bool held = i == 2 || i == 5;
        EXPECT_EQ(s.reelTable[i][S::Slot::State], held ? R::RS_OFF : R::RS_SP_UP) << i;
    }
    EXPECT_EQ(s.panelSymbols[2][1], C::Z_BUTTERFLY3);
    // The panel of reel 5 is read only after this call, which puts the butterfly its strip shows
    // onto the panel.
    rules.returnScatters();
    EXPECT_EQ(s.panelSymbols[5][1], C::Z_BUTTERFLY1);
}

}  // namespace
}  // namespace nf::reels
