#pragma once
// A fresh launch and engine per test: captured log, fake clock, scripted random, no audio.
// Probe components write what the engine did to them into the launch's ProbeLog, so a test reads
// the order of hooks across objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/services/capture_log.h"
#include "platform/services/fake_clock.h"
#include "platform/services/scripted_random.h"
#include "support/test_services.h"

namespace nf::engine::testing {

struct ProbeLog {
    std::vector<std::string> events;
    bool has(const std::string& e) const {
        for (const auto& x : events)
            if (x == e)
                return true;
        return false;
    }
    int indexOf(const std::string& e) const {
        for (std::size_t i = 0; i < events.size(); ++i)
            if (events[i] == e)
                return static_cast<int>(i);
        return -1;
    }
    int count(const std::string& e) const {
        int n = 0;
        for (const auto& x : events)
            n += x == e;
        return n;
    }
};

// Records every hook as "<object>.<hook>".
class Probe : public ComponentOf<Probe> {
  public:
    void awake() override { note("awake"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void fixedUpdate() override { note("fixed"); }
    void onDestroy() override { note("destroy"); }
    void note(const char* hook) {
        launch().state<ProbeLog>().events.push_back(gameObject().name() + "." + hook);
    }
};

class EngineTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    services::CaptureLog log;
    services::FakeClock clock{test::startTime()};
    services::ScriptedRandom random{7};
    Launch launch{makeServices()};
    Engine engine{launch};

    ProbeLog& probes() { return launch.state<ProbeLog>(); }
    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i)
            engine.frame(dt);
    }
    GameObject& probe(const std::string& name, GameObject* parent = nullptr) {
        GameObject& o = engine.createObject(name, parent);
        o.addComponent<Probe>();
        return o;
    }

  private:
    services::Services makeServices() {
        return services::Services{.clock = &clock, .random = &random, .log = &log};
    }
};

}  // namespace nf::engine::testing
