// Speed of the rules the simulator runs: whole normal spins without frames (start, aims,
// landing, scoring) and the block scoring alone.
#include <benchmark/benchmark.h>

#include "platform/services/mt_random.h"
#include "record/game_screen_state.h"
#include "reels/reel_rules.h"
#include "reels/rules_spin.h"

namespace {

using nf::record::GameScreenState;
using nf::reels::ReelManager3DState;
using nf::reels::ReelRules;

// The seed is fixed, so every call starts from the same draws, and the random source carries on
// from spin to spin. Setup stays outside the loop; the time covers the spin and its scoring.
void BM_RulesOnlyNormalSpin(benchmark::State& st) {
    nf::services::MtRandom random(12345);
    ReelManager3DState reels;
    ReelRules::setRandomPos(reels, random);
    ReelRules rules(reels);
    nf::record::GameScreenState game;
    game.state = nf::record::RoundState::Stopwait;
    long long won = 0;
    for (auto _ : st) {
        nf::reels::spinNormal(rules, random, game.state);
        won += rules.scoreBlock(game).total;
    }
    // Nothing else reads the sum; handing it over here keeps the compiler from dropping the
    // scoring as dead work.
    benchmark::DoNotOptimize(won);
    st.SetItemsProcessed(st.iterations());
}
BENCHMARK(BM_RulesOnlyNormalSpin);

void BM_HitCheck(benchmark::State& st) {
    nf::services::MtRandom random(99);
    // A spread of blocks, each scored in turn.
    constexpr int kBlocks = 64;
    std::vector<ReelManager3DState> blocks(kBlocks);
    for (auto& b : blocks) {
        ReelRules::setRandomPos(b, random);
        if (random.range(0, 3) == 0)
            b.panelSymbols[random.range(0, 8)][1] = 7167;
    }
    nf::record::GameScreenState game;
    game.state = nf::record::RoundState::Stopwait;
    long long won = 0;
    int k = 0;
    for (auto _ : st) {
        // Built anew for each block, so its construction is part of the measured time.
        ReelRules rules(blocks[k]);
        won += rules.scoreBlock(game).total;
        // k runs from 0 to 63 and then wraps, (63 + 1) % 64 = 0, so later iterations score the
        // same blocks again.
        k = (k + 1) % kBlocks;
    }
    benchmark::DoNotOptimize(won);
    st.SetItemsProcessed(st.iterations());
}
BENCHMARK(BM_HitCheck);

}  // namespace
