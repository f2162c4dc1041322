// The session record's initial values, payout rates and butterfly piece draws.
#include <gtest/gtest.h>

#include "platform/services/scripted_random.h"
#include "record/game_screen_state.h"
#include "record/save_data_state.h"
#include "record/session_record.h"

namespace nf::session {
namespace {

TEST(SessionRecord, FreshRecordHasTheGamesStartingValues) {
    const record::GameScreenState g;
    EXPECT_EQ(g.bet, record::GameScreenState::kBetMin);
    EXPECT_EQ(g.state, record::RoundState::Gameover);
    EXPECT_EQ(g.ctFreeGameOdds, 1);
    EXPECT_EQ(g.jackpotCount, 100);
    EXPECT_EQ(g.dayCountdown, 14);
    const services::DateTime epoch = services::DateTime::fromCivil({2000, 1, 1, 0, 0, 0, 0});
    EXPECT_EQ(g.nextBingoTime, epoch);
    EXPECT_EQ(g.nextCountdownTime, epoch);
    EXPECT_EQ(g.datasLineYaku.size() * g.datasLineYaku[0].size(), 3u * 36u);
    EXPECT_EQ(g.datasAllYaku.size() * g.datasAllYaku[0].size(), 12u * 10u);
    EXPECT_EQ(g.datasDouble.size(), 9u);
    // Gameend must stay the last state. Adding one after it, or changing the count alone, breaks
    // this equality.
    EXPECT_EQ(record::RoundState::Gameend + 1, record::kGameStateCount);
    EXPECT_EQ(record::SaveDataState{}.credit, 300);
}

TEST(SessionRecord, PayoutRates) {
    record::GameScreenState g;
    // With nothing bet the rate is defined as 100, which avoids dividing by zero.
    EXPECT_EQ(record::baseOut(g), 100.0f);
    EXPECT_EQ(record::baseDoubleOut(g), 100.0f);

    g.datasNormal[1] = 2;
    // In is 2 + 1 = 3 and out is 1 + 1 = 2, so the rate is 200 / 3 = 66 in integers. For the
    // double game alone, 2 out for 1 in gives 200.
    g.datasDouble[7] = 1;  // total in 3
    g.datasNormal[2] = 1;
    g.datasWildGame[1] = 1;                // total out 2
    EXPECT_EQ(record::baseOut(g), 66.0f);  // the integer quotient, then a float
    g.datasDouble[8] = 2;
    EXPECT_EQ(record::baseDoubleOut(g), 200.0f);

    // Counters near the 32-bit limit: the products and sums are formed in 64 bits.
    record::GameScreenState big;
    // Out is 1000000000 twice, equal to in. Multiplied by 100 that is 200000000000, far above the
    // 32-bit limit of 2147483647.
    big.datasNormal[1] = 2000000000;
    big.datasNormal[2] = 1000000000;
    big.datasScatterGame[1] = 1000000000;
    EXPECT_EQ(record::baseOut(big), 100.0f);
}

TEST(SessionRecord, LotcolorWalksTheWeights) {
    struct Case {
        int draw, kind;
    };
    // The draws sit on both sides of the borders: 0 to 36 gives kind 1, 37 to 60 kind 2, 61 to 72
    // kind 3, and 73 starts kind 4. The last value, 99, is kind 9.
    for (const Case c : {Case{0, 1},
                         {36, 1},
                         {37, 2},
                         {60, 2},
                         {61, 3},
                         {72, 3},
                         {73, 4},
                         {97, 8},
                         {98, 8},
                         {99, 9}}) {
        services::ScriptedRandom random;
        random.push(c.draw);
        EXPECT_EQ(record::drawColour(random), c.kind) << "draw " << c.draw;
        // Nothing left pending means the scripted number was used, and no clamping means it lay
        // within the range the code asked for.
        EXPECT_EQ(random.pendingInts(), 0u);
        EXPECT_EQ(random.clampedDraws(), 0);
    }
}

TEST(SessionRecord, LotbutterflyHitByHistoryAndRate) {
    struct Case {
        const char* what;
        int games, bonuses, bet, won, draw;
        bool hit;
    };
    // A draw hits when it is below a limit: 220 before the first bonus, then 128 if the payout
    // rate is under 70 and 78 otherwise. Won 69 of bet 100 gives rate 69, so 127 hits and 128
    // misses.
    const Case cases[] = {
        {"under 20 games never", 19, 0, 0, 0, 0, false},
        {"first bonus not yet, below 220", 20, 0, 0, 0, 219, true},
        {"first bonus not yet, 220", 20, 0, 0, 0, 220, false},
        {"rate 100 before any bet", 20, 1, 0, 0, 77, true},
        {"rate 100, 78 misses", 20, 1, 0, 0, 78, false},
        {"rate 69, below 128", 20, 1, 100, 69, 127, true},
        {"rate 69, 128 misses", 20, 1, 100, 69, 128, false},
        {"rate 70 keeps 78", 20, 1, 100, 70, 78, false},
        {"rate 92 keeps 78", 20, 1, 100, 92, 77, true},
    };
    for (const Case& c : cases) {
        record::GameScreenState g;
        g.datasNormal[0] = c.games;
        g.datasScatterGame[0] = c.bonuses;
        g.datasNormal[1] = c.bet;
        g.datasNormal[2] = c.won;
        services::ScriptedRandom random;
        random.push(c.draw);
        EXPECT_EQ(record::drawButterflyHit(g, random), c.hit) << c.what;
        // Even under 20 games, where the result is fixed, the number is consumed. Skipping the
        // draw would shift the numbers that later draws receive.
        EXPECT_EQ(random.pendingInts(), 0u) << c.what << ": the draw is always made";
        EXPECT_EQ(random.clampedDraws(), 0) << c.what;
    }
}

}  // namespace
}  // namespace nf::session
