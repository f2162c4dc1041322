#pragma once
// A bare headless scene for the display components: an engine with a scripted random source and
// a captured log, frames stepped at an explicit frame time.
#include "platform/engine/engine.h"
#include "platform/engine/launch.h"
#include "platform/services/capture_log.h"
#include "platform/services/scripted_random.h"
#include "platform/services/services.h"

namespace nf::testing {

struct SceneFixture {
    static constexpr float kFrame = 1.0f / 60.0f;

    services::ScriptedRandom random{3};
    services::CaptureLog log;
    engine::Launch launch{makeServices()};
    engine::Engine engine{launch};

    services::Services makeServices() { return services::Services{.random = &random, .log = &log}; }
    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i)
            engine.frame(dt);
    }
};

}  // namespace nf::testing
