#pragma once
// ScriptRunner: plays a Script into an engine. It runs in the input phase of every frame: each
// line fires in the first frame whose game time since the first frame is at or past the line's
// time, lines strictly in file order. A line calls the handler on the current scene's screen
// exactly as its button would; when the current scene has no handler of that name the line is
// skipped with a warning.
#include <cstddef>

#include "platform/engine/engine.h"
#include "platform/headless/script.h"

namespace nf::headless {

class ScriptRunner {
  public:
    // Installs itself as the engine's input hook; must outlive the engine's frames.
    ScriptRunner(engine::Engine& engine, Script script);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    bool finished() const { return next_ >= script_.lines().size(); }

  private:
    void onInput();

    engine::Engine& engine_;
    Script script_;
    std::size_t next_ = 0;
    double firstFrameTime_ = -1;
};

}  // namespace nf::headless
