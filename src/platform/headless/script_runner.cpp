/*
 * Plays the script from the engine's input hook: each call fires the lines that have come due
 * since the first call. The constructor installs the hook and the destructor clears it, because
 * the hook captures `this`.
 */
#include "platform/headless/script_runner.h"

#include <algorithm>

#include "platform/services/log.h"

namespace nf::headless {

namespace {
// Game time is a sum of float frame times: 120 frames of 1/60 s must count as 2.0 s.
constexpr double kTimeSlack = 1e-6;
}  // namespace

ScriptRunner::ScriptRunner(engine::Engine& engine, Script script)
    : engine_(engine), script_(std::move(script)) {
    engine_.setInputHook([this] { onInput(); });
}

ScriptRunner::~ScriptRunner() {
    engine_.setInputHook({});
}

void ScriptRunner::onInput() {
    // A negative value means no call yet; the first one sets the zero point, so a line at 0 fires
    // at once.
    if (firstFrameTime_ < 0)
        firstFrameTime_ = engine_.time();
    const double elapsed = engine_.time() - firstFrameTime_;
    const auto& lines = script_.lines();
    // Several lines can fire in one call. A line waits for those before it: times 2 then 1 both
    // fire at 2.
    while (next_ < lines.size() && lines[next_].seconds <= elapsed + kTimeSlack) {
        // Advanced before the handler check, so skipped lines count in fired() too.
        const ScriptLine& line = lines[next_++];
        const std::string& scene = engine_.activeSceneName();
        const auto& scenes = engine_.scenes();
        const auto info = std::find_if(scenes.begin(), scenes.end(),
                                       [&](const engine::SceneInfo& s) { return s.name == scene; });
        const bool answers =
            info != scenes.end() && std::find(info->handlers.begin(), info->handlers.end(),
                                              line.handler) != info->handlers.end();
        if (!answers) {
            if (auto* log = engine_.services().log) {
                log->warning("Script line " + std::to_string(line.lineNumber) + ": scene " + scene +
                             " has no handler " + line.handler + "; skipped");
            }
            continue;
        }
        engine_.invokeHandler(line.handler);
    }
}

}  // namespace nf::headless
