#pragma once
// RunLoop: drives an engine frame after frame until the frame limit is reached or the game asks
// to quit. Headless, every frame advances a fixed game time and the loop runs as fast as the CPU
// allows; in a window, the real frame time is measured (unless a fixed one is given) and the loop
// keeps to the engine's target frame rate. Requested frames are rendered to PNG files through a
// ScreenshotRenderer as they are drawn, so a picture shows exactly what that frame showed.
//
// Start-up: the first scene is loaded before the first frame. With `sceneAfterStartup` the named
// scene replaces it after the first frame, once start-up has run (the logo never plays).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/draw_list.h"
#include "platform/engine/engine.h"
#include "platform/engine/screenshot_renderer.h"
#include "platform/headless/screenshot_request.h"

namespace nf::headless {

struct RunOptions {
    std::string firstScene = "Startup";
    std::string sceneAfterStartup;        // empty: the game goes on from its first scene
    std::optional<float> fixedDeltaTime;  // seconds of game time per frame; nullopt: real time
    std::uint64_t frameLimit = 0;         // 0: until the game quits
    bool paced = false;                   // keep to the target frame rate (windowed runs)
    std::vector<ScreenshotRequest> screenshots;
};

class RunLoop {
  public:
    static constexpr float kDefaultDeltaTime = 1.0f / 60.0f;

    RunLoop(engine::Engine& engine, RunOptions options);

    // Where the frames are shown (the window); null for none.
    void setDisplay(engine::RenderBackend* display) { display_ = display; }
    // Makes the screenshot pictures; without one, requests are reported and skipped.
    void setScreenshotRenderer(engine::ScreenshotRenderer* renderer) { shots_ = renderer; }
    // Called before each frame to hand the engine its input (the window's event pump).
    void setEventPump(std::function<void(engine::Engine&)> pump) { pump_ = std::move(pump); }

    // Runs to the end. 0 when the run ended as asked (frame limit or quit); 1 when a scene
    // could not be loaded or a screenshot could not be written.
    int run();

    // The same run a frame at a time, for a host that calls back once per displayed frame (the
    // browser's animation frames): begin() loads the first scene (false: the run cannot start),
    // step() runs one frame and says whether another one is wanted, finish() gives the exit code
    // of run().
    bool begin();
    bool step();
    int finish();
    // The real time since the frame before, as the host counts it, for the next step() only, in
    // place of the loop's own clock (a page whose frames keep a timer's beat: see PagePacing). A
    // fixed frame time (RunOptions) still wins.
    void setNextFrameTime(float seconds) { hostFrameTime_ = seconds; }
    std::uint64_t framesRun() const { return framesRun_; }

  private:
    // The backend the engine renders into during a frame: the display and any screenshots due.
    class FrameTap : public engine::RenderBackend {
      public:
        explicit FrameTap(RunLoop& loop) : loop_(loop) {}
        void render(const engine::DrawList& list) override;
        int pixelWidth() const override;
        int pixelHeight() const override;

      private:
        RunLoop& loop_;
    };

    bool shotsDue(std::uint64_t frame) const;
    float nextDeltaTime();
    void pace();

    engine::Engine& engine_;
    RunOptions options_;
    engine::RenderBackend* display_ = nullptr;
    engine::ScreenshotRenderer* shots_ = nullptr;
    std::function<void(engine::Engine&)> pump_;
    FrameTap tap_{*this};
    std::uint64_t framesRun_ = 0;
    std::uint64_t currentFrame_ = 0;
    bool shotFailed_ = false;
    bool sceneFailed_ = false;
    double lastTick_ = -1;  // steady seconds of the previous frame (real-time runs)
    double due_ = -1;       // steady seconds the next paced frame is due at; below 0: none yet
    std::optional<float> hostFrameTime_;  // setNextFrameTime()
};

}  // namespace nf::headless
