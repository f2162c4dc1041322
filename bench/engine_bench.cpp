// One engine frame of a busy screen: 500 active objects, each with a sprite and one component
// that moves it a little every frame. Measured without drawing (the headless frame) and with the
// draw list built, as a window's frame builds it.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/engine/draw_list.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/services/fake_clock.h"
#include "platform/services/mt_random.h"

namespace {

using namespace nf;

class Drift : public engine::ComponentOf<Drift> {
  public:
    void update() override {
        auto& p = transform().localPosition;
        p.x += 10.0f * engine().deltaTime();
        if (p.x > 320)
            p.x = -320;
    }
};

// Counts the frames it drew; the commands are built and thrown away like a real backend's.
class NullBackend : public engine::RenderBackend {
  public:
    void render(const engine::DrawList& list) override { commands += list.commands.size(); }
    int pixelWidth() const override { return 640; }
    int pixelHeight() const override { return 1136; }
    std::size_t commands = 0;
};

struct BusyScreen {
    static constexpr int kObjects = 500;
    services::FakeClock clock{services::DateTime::fromCivil({2027, 1, 2, 13, 5, 9, 0})};
    services::MtRandom random{7};
    engine::Launch launch{[this] {
        services::Services s;
        s.clock = &clock;
        s.random = &random;
        return s;
    }()};
    engine::Engine engine{launch};
    NullBackend backend;

    BusyScreen() {
        auto sprite = std::make_shared<services::Sprite>();
        sprite->width = 64;
        sprite->height = 64;
        for (int i = 0; i < kObjects; ++i) {
            engine::GameObject& o = engine.createObject("piece" + std::to_string(i));
            o.transform().localPosition = {float(i % 20) * 30 - 300, float(i / 20) * 40 - 500, 0};
            auto& renderer = o.addComponent<engine::SpriteRenderer>();
            renderer.sprite = sprite;
            renderer.sortingOrder = i % 7;
            o.addComponent<Drift>();
        }
        engine.frame(1.0f / 60.0f);  // start, and warm the reused buffers
    }
};

void BM_EngineFrameHeadless(benchmark::State& state) {
    BusyScreen screen;
    for (auto _ : state)
        screen.engine.frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * BusyScreen::kObjects);
}
BENCHMARK(BM_EngineFrameHeadless)->Unit(benchmark::kMicrosecond);

void BM_EngineFrameWithDrawList(benchmark::State& state) {
    BusyScreen screen;
    screen.engine.setRenderBackend(&screen.backend);
    for (auto _ : state)
        screen.engine.frame(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * BusyScreen::kObjects);
    state.counters["commands"] =
        benchmark::Counter(double(screen.backend.commands), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EngineFrameWithDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
