// The count selectors' weighted draws, chase timing and stop.
#include "presentation/chase_selector.h"

#include <gtest/gtest.h>

#include "platform/services/scripted_random.h"

namespace nf::presentation {
namespace {

using Kind = ChaseSelector::Kind;
using services::ScriptedRandom;

// Stands in for the state the selector works on through pointers. It must outlive the selector,
// and the tests read and change it directly between calls.
struct Fields {
    int position = 0, st = 0;
    bool displaying = false, moving = false;
    ChaseSelector::Fields refs() { return {&position, &st, &displaying, &moving}; }
};

TEST(ChaseSelector, DrawsWalkTheTableForTheRate) {
    struct Case {
        Kind kind;
        float rate;
        int a;
        int type;
    };
    // A draw from 0 to 99 is matched against the running sum of the weights. With 50/30/15/5, 49
    // is the last value of row 0, 50 opens row 1, 94 closes row 2 (50 + 30 + 15 = 95 values) and
    // 95 opens row 3. The cases sit on such borders and on both sides of the rate threshold.
    const Case cases[] = {
        // selector3579 below 87: 50/30/15/5; at or above (and with no bets, rate 100): 60/35/4/1.
        {Kind::G3579, 86, 49, 0},
        {Kind::G3579, 86, 50, 1},
        {Kind::G3579, 86, 94, 2},
        {Kind::G3579, 86, 95, 3},
        {Kind::G3579, 87, 59, 0},
        {Kind::G3579, 87, 98, 2},
        {Kind::G3579, 87, 99, 3},
        {Kind::G3579, 100, 94, 1},
        {Kind::G3579, 100, 95, 2},
        // selector5720 below 80: 70/27/3; at or above: 90/9/1.
        {Kind::G5720, 79, 69, 0},
        {Kind::G5720, 79, 97, 2},
        {Kind::G5720, 80, 89, 0},
        {Kind::G5720, 80, 98, 1},
        {Kind::G5720, 80, 99, 2},
        // odds below 80: 60/25/12/3; at or above: 90/6/3/1.
        {Kind::OddsSelect, 79, 96, 2},
        {Kind::OddsSelect, 79, 97, 3},
        {Kind::OddsSelect, 80, 95, 1},
        {Kind::OddsSelect, 80, 96, 2},
        {Kind::OddsSelect, 80, 99, 3},
    };
    for (const Case& c : cases) {
        Fields f;
        ChaseSelector sel(c.kind, f.refs());
        ScriptedRandom random;
        random.push(c.a);
        EXPECT_EQ(sel.getCtFreeGame(random, c.rate), c.type)
            << static_cast<int>(c.kind) << " rate " << c.rate << " a " << c.a;
    }
}

TEST(ChaseSelector, TablesAddUpToAHundred) {
    for (Kind k : {Kind::G3579, Kind::G5720, Kind::OddsSelect}) {
        Fields f;
        ChaseSelector sel(k, f.refs());
        for (auto table : {sel.tableHigh(), sel.tableLow()}) {
            int sum = 0;
            for (auto row : table)
                sum += row.weight;
            EXPECT_EQ(sum, 100);
            // The closing row has weight 0, so it takes no share of the hundred that the rows
            // before it already fill.
            EXPECT_EQ(table.back().weight, 0);
        }
    }
}

TEST(ChaseSelector, StepTimes) {
    Fields f;
    ChaseSelector selector3579(Kind::G3579, f.refs()), selector5720(Kind::G5720, f.refs()),
        odds(Kind::OddsSelect, f.refs());
    // A lower argument gives a longer step. The neighbouring arguments 5 and 4, or 12 and 11 for
    // the odds, lie on either side of the jump into the final slow-down: selector3579 goes from
    // 0.195 s to 0.5 s there and reaches 0.9 s at 0.
    EXPECT_FLOAT_EQ(selector3579.stepTime(80), 0.10125f);
    EXPECT_FLOAT_EQ(selector3579.stepTime(5), 0.195f);
    EXPECT_FLOAT_EQ(selector3579.stepTime(4), 0.5f);
    EXPECT_FLOAT_EQ(selector3579.stepTime(0), 0.9f);
    EXPECT_FLOAT_EQ(selector5720.stepTime(5), 0.1f);
    EXPECT_FLOAT_EQ(selector5720.stepTime(4), 0.58f);
    EXPECT_FLOAT_EQ(selector5720.stepTime(0), 0.9f);
    EXPECT_FLOAT_EQ(odds.stepTime(12), 0.15f);
    EXPECT_FLOAT_EQ(odds.stepTime(11), 0.2375f);
    EXPECT_FLOAT_EQ(odds.stepTime(0), 1.2f);
}

// Runs frames of 1/60 s until the chase stops; returns the steps made.
int chaseToStop(ChaseSelector& sel, Fields& f) {
    int steps = 0;
    // The cap of 7200 frames, two minutes, ends the loop if the chase never stops. If st is
    // already set, no frame runs and the result is 0.
    for (int n = 0; n < 60 * 120 && f.st == 0; ++n)
        steps += sel.frame(1.0f / 60).stepped;
    return steps;
}

TEST(ChaseSelector, StopsOnTheDrawnLampAfterTheBudgetEvenIfItTakesALap) {
    for (Kind kind : {Kind::G3579, Kind::G5720, Kind::OddsSelect}) {
        Fields f;
        ChaseSelector sel(kind, f.refs());
        const int lamps = sel.lampCount();
        // Steps the chase makes before it may stop, by kind.
        const int budget = kind == Kind::G3579 ? 80 : kind == Kind::G5720 ? 20 : 40;
        for (int type = 0; type < lamps; ++type) {
            for (int start = 0; start < lamps; ++start) {
                // Assigned in place, so the pointers the selector holds stay valid while the
                // values go back to zero.
                f = {};
                f.position = start;
                ScriptedRandom random;
                random.push(0);  // a = 0 draws result 0; type is then set by hand
                sel.set(random, 100, 0);
                // Must follow set, which stores its own drawn result in type.
                sel.type = type;
                const int steps = chaseToStop(sel, f);
                EXPECT_EQ(f.position, type);
                // Once the budget is spent the chase goes on until it meets the drawn lamp, at
                // most one lap more. With 80 steps and four lamps that is 81 to 84.
                EXPECT_GE(steps, budget + 1);
                EXPECT_LE(steps, budget + lamps);
                EXPECT_EQ(f.st, 1);
            }
        }
    }
}

TEST(ChaseSelector, G3579AnnouncesForSixSecondsThenGoesIdleFromWhereItStopped) {
    Fields f;
    f.position = 2;
    ChaseSelector sel(Kind::G3579, f.refs());
    ScriptedRandom random;
    random.push(97);          // rate 100: 60/35/4/1 -> index 2
    sel.set(random, 100, 1);  // feel does not touch selector3579
    EXPECT_EQ(sel.type, 2);
    EXPECT_TRUE(f.displaying);
    chaseToStop(sel, f);
    EXPECT_EQ(f.position, 2);
    EXPECT_EQ(ChaseSelector::freeGamesFor3579(sel.type), 7);
    std::array<ChaseSelector::LampCmd, 4> lamps{};
    // Blinks with the whole seconds: lit in even seconds, off in odd ones.
    sel.frame(0.5f);
    sel.lampCommands(lamps);
    EXPECT_EQ(lamps[2], ChaseSelector::LampCmd::On);
    EXPECT_EQ(lamps[1], ChaseSelector::LampCmd::Off);
    // Brings the announcement to 1.5 s, an odd second, so the lamp that was lit at 0.5 s is now
    // dark.
    sel.frame(1.0f);
    sel.lampCommands(lamps);
    EXPECT_EQ(lamps[2], ChaseSelector::LampCmd::Off);
    bool finished = false;
    // Five more seconds reach 6.5 s, just past the six of the announcement.
    for (int n = 0; n < 5 && !finished; ++n)
        finished = sel.frame(1.0f).finished;
    EXPECT_TRUE(finished);
    EXPECT_FALSE(f.displaying);
    EXPECT_EQ(f.st, 0);
    sel.lampCommands(lamps);
    EXPECT_EQ(lamps[2], ChaseSelector::LampCmd::Half);
    // The next chase starts from lamp 2.
    random.push(0);
    sel.set(random, 100, 0);
    // 0.2 s is enough for one step at the fast opening pace, so the lamp moves from 2 to 3.
    sel.frame(0.2f);
    EXPECT_EQ(f.position, 3);
}

TEST(ChaseSelector, FeelForcesTheSmallestOutcomeOfG5720AndOdds) {
    for (Kind kind : {Kind::G5720, Kind::OddsSelect}) {
        Fields f;
        ChaseSelector sel(kind, f.refs());
        ScriptedRandom random;
        // Without feel, 99 would pick the last weighted row of either low table, so a type of 0
        // can only come from the override.
        random.push(99);
        sel.set(random, 10, 1);
        EXPECT_EQ(sel.type, 0);
    }
}

TEST(ChaseSelector, OddsSelectorLandsAnnouncesAndStaysLit) {
    Fields f;
    ChaseSelector sel(Kind::OddsSelect, f.refs());
    ScriptedRandom random;
    // At rate 100 the odds table is 90/6/3/1, so 99 picks index 3, which pays odds of 5.
    random.push(99);
    sel.set(random, 100, 0);
    EXPECT_TRUE(f.moving);
    chaseToStop(sel, f);
    EXPECT_EQ(f.position, 3);
    EXPECT_EQ(ChaseSelector::oddsAt(f.position), 5);
    bool announced = false;
    // 80 frames are about 1.3 s, the longest the announcement may take to come after the stop.
    for (int n = 0; n < 80 && !announced; ++n)
        announced = sel.frame(1.0f / 60).announce;
    EXPECT_TRUE(announced);
    EXPECT_EQ(f.st, 2);
    bool finished = false;
    for (int n = 0; n < 60 * 5 && !finished; ++n)
        finished = sel.frame(1.0f / 60).finished;
    EXPECT_TRUE(finished);
    // The two flags part here: moving ends with the announcement, while displaying keeps the lamp
    // lit until it is cleared from outside.
    EXPECT_FALSE(f.moving);
    EXPECT_TRUE(f.displaying);  // lit until hide
    std::array<ChaseSelector::LampCmd, 4> lamps{};
    // pat is set by hand to see both brightness phases of the resting lamp without running frames.
    sel.pat = 8;
    sel.lampCommands(lamps);
    EXPECT_EQ(lamps[3], ChaseSelector::LampCmd::Half);
    sel.pat = 16;
    sel.lampCommands(lamps);
    EXPECT_EQ(lamps[3], ChaseSelector::LampCmd::On);
    // Clearing the flag is enough to turn the lamps off; no frame has to run first.
    f.displaying = false;
    sel.lampCommands(lamps);
    for (auto l : lamps)
        EXPECT_EQ(l, ChaseSelector::LampCmd::Off);
}

TEST(ChaseSelector, ReadBacks) {
    EXPECT_EQ(ChaseSelector::freeGamesAt(0), 5);
    // Positions past the last lamp wrap round: 4 on three lamps is lamp 1, worth 7 games.
    EXPECT_EQ(ChaseSelector::freeGamesAt(4), 7);
    EXPECT_EQ(ChaseSelector::freeGamesAt(2), 20);
    // Negative positions read lamp 0 and do not wrap backwards, which would give 20 here.
    EXPECT_EQ(ChaseSelector::freeGamesAt(-1), 5);
    EXPECT_EQ(ChaseSelector::oddsAt(1), 2);
    // With four lamps, 6 wraps to lamp 2, which stands for odds of 3.
    EXPECT_EQ(ChaseSelector::oddsAt(6), 3);
    EXPECT_EQ(ChaseSelector::oddsAt(-2), 1);
}

}  // namespace
}  // namespace nf::presentation
