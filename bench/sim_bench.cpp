// Speed of the rules-only simulator: one whole round (a charged spin through the game's own
// round state machine, its pieces, draws and features, to rest) per iteration.
#include <benchmark/benchmark.h>

#include "sim/rules_launch.h"
#include "sim/sim_options.h"

namespace {

void BM_SimRulesRound(benchmark::State& st) {
    nf::sim::RulesLaunch launch(
        {12345, 8, 0,
         nf::services::DateTime::fromMillis(nf::sim::SimOptions::kDefaultClockMillis)});
    long long won = 0;
    for (auto _ : st)
        won += launch.playSpin().roundWin();
    benchmark::DoNotOptimize(won);
    st.SetItemsProcessed(st.iterations());
}
BENCHMARK(BM_SimRulesRound);

}  // namespace
