// The play screen of the real game, headless, in auto play at the minimum bet: one frame while a
// spin is under way (no drawing), one 32 ms frame (one game tick of the play controller), one frame
// drawn by the software renderer at 640 x 1136, and the launch from nothing to the play scene's
// first frame. Every game is the one the simulator's full mode plays, over the built resources
// folder.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/game_program.h"
#include "platform/engine/draw_list.h"
#include "platform/engine/engine.h"
#include "platform/sdl/sdl_resources.h"
#include "platform/sdl/software_renderer.h"
#include "record/game_screen_state.h"
#include "sim/full_launch.h"
#include "sim/sim_options.h"

namespace {

using namespace nf;
using Clock = std::chrono::steady_clock;

sdl::SdlResources& sharedResources() {
    static sdl::SdlResources resources(app::GameProgram::resourcesFolder(), nullptr);
    return resources;
}

sim::FullLaunch::Setup setup() {
    sim::FullLaunch::Setup s;
    s.seed = 2024;
    s.bet = 8;
    s.clockStart = services::DateTime::fromMillis(sim::SimOptions::kDefaultClockMillis);
    s.resources = &sharedResources();
    return s;
}

// A spin is under way from its start until the round is back at rest.
bool spinning(const sim::FullLaunch& game) {
    const int s = game.record().state;
    return s != record::RoundState::Gameover && s != record::RoundState::Ready;
}

// Frames at rest are played untimed until the next spin has started.
void toSpin(sim::FullLaunch& game) {
    if (!spinning(game))
        game.playToNextSpin();
}

void BM_PlaySceneFrameDuringSpin(benchmark::State& st) {
    sim::FullLaunch game(setup());
    engine::Engine& engine = game.engine();
    for (auto _ : st) {
        toSpin(game);
        const auto t0 = Clock::now();
        engine.frame(sim::FullLaunch::kFrame);
        st.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
        game.answerButtons();
    }
    st.counters["objects"] = static_cast<double>(engine.liveObjectCount());
}
BENCHMARK(BM_PlaySceneFrameDuringSpin)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_PlayScreenGameTick(benchmark::State& st) {
    // Frames of exactly 32 ms during spins: each runs one game tick of the play controller (a
    // step of the round, the duel's light and every refresher) with the scene's own frame work
    // (reels, pieces, upper reels) at that frame time, as a 31 fps phone would play it.
    constexpr float kTickFrame = 0.032f;
    sim::FullLaunch game(setup());
    engine::Engine& engine = game.engine();
    for (auto _ : st) {
        toSpin(game);
        const auto t0 = Clock::now();
        engine.frame(kTickFrame);
        st.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
        game.answerButtons();
    }
}
BENCHMARK(BM_PlayScreenGameTick)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_PlayScreenSoftwareFrame(benchmark::State& st) {
    sim::FullLaunch game(setup());
    engine::Engine& engine = game.engine();
    sdl::SoftwareRenderer renderer(app::GameProgram::resourcesFolder(), nullptr);
    if (!renderer.valid()) {
        st.SkipWithError("no software renderer");
        return;
    }
    engine.setScreenSize(sdl::SoftwareRenderer::kDesignWidth, sdl::SoftwareRenderer::kDesignHeight);
    engine::DrawList list;
    std::size_t commands = 0;
    for (auto _ : st) {
        // The scene moves on untimed; the timed part is building the frame's draw list and
        // drawing it, as a window's frame does.
        toSpin(game);
        game.frame();
        const auto t0 = Clock::now();
        list.commands.clear();
        engine.buildDrawList(list);
        renderer.render(list);
        st.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
        commands += list.commands.size();
    }
    st.counters["commands"] =
        benchmark::Counter(static_cast<double>(commands), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlayScreenSoftwareFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LaunchToPlayScene(benchmark::State& st) {
    sharedResources();
    for (auto _ : st) {
        sim::FullLaunch game(setup());
        benchmark::DoNotOptimize(game.framesPlayed());
    }
}
BENCHMARK(BM_LaunchToPlayScene)->Unit(benchmark::kMillisecond);

}  // namespace
