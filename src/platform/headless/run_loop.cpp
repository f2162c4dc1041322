#include "platform/headless/run_loop.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/services/log.h"

namespace nf::headless {

namespace {

double steadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

RunLoop::RunLoop(engine::Engine& engine, RunOptions options)
    : engine_(engine), options_(std::move(options)) {}

bool RunLoop::shotsDue(std::uint64_t frame) const {
    return std::any_of(options_.screenshots.begin(), options_.screenshots.end(),
                       [&](const ScreenshotRequest& r) { return r.frame == frame; });
}

void RunLoop::FrameTap::render(const engine::DrawList& list) {
    RunLoop& loop = loop_;
    if (loop.display_ != nullptr)
        loop.display_->render(list);
    for (const ScreenshotRequest& shot : loop.options_.screenshots) {
        if (shot.frame != loop.currentFrame_)
            continue;
        services::Log* log = loop.engine_.services().log;
        if (loop.shots_ == nullptr) {
            if (log)
                log->error("Screenshot " + shot.path + ": no renderer for pictures");
            loop.shotFailed_ = true;
            continue;
        }
        if (loop.shots_->renderToPng(list, pixelWidth(), pixelHeight(), shot.path)) {
            if (log)
                log->info("Screenshot of frame " + std::to_string(shot.frame) + ": " + shot.path);
        } else {
            if (log)
                log->error("Screenshot " + shot.path + " could not be written");
            loop.shotFailed_ = true;
        }
    }
}

int RunLoop::FrameTap::pixelWidth() const {
    return loop_.display_ != nullptr ? loop_.display_->pixelWidth() : loop_.engine_.screenWidth();
}

int RunLoop::FrameTap::pixelHeight() const {
    return loop_.display_ != nullptr ? loop_.display_->pixelHeight() : loop_.engine_.screenHeight();
}

float RunLoop::nextDeltaTime() {
    const double now = steadySeconds();
    double dt = lastTick_ < 0 ? kDefaultDeltaTime : now - lastTick_;
    lastTick_ = now;
    if (hostFrameTime_) {
        dt = *hostFrameTime_;
        hostFrameTime_.reset();
    }
    return options_.fixedDeltaTime ? *options_.fixedDeltaTime : static_cast<float>(dt);
}

void RunLoop::pace() {
    // Sleeps until the next frame is due. Frames keep to a steady beat of the target rate: each
    // is due one period after the previous one was due, so time lost in waking up is made up on
    // the next frame rather than slowing every frame down. A frame that ends more than a period
    // late starts the beat afresh. A vsync'd display that has waited already leaves little to
    // sleep.
    const int fps = engine_.targetFrameRate();
    if (fps <= 0 || lastTick_ < 0)
        return;
    const double period = 1.0 / fps;
    if (due_ < 0 || lastTick_ - due_ > period)
        due_ = lastTick_;
    due_ += period;
    const double left = due_ - steadySeconds();
    if (left > 0)
        std::this_thread::sleep_for(std::chrono::duration<double>(left));
    else if (-left > period)
        due_ = -1;
}

int RunLoop::run() {
    if (!begin())
        return 1;
    while (step()) {
        if (options_.paced)
            pace();
    }
    return finish();
}

bool RunLoop::begin() {
    services::Log* log = engine_.services().log;
    if (!engine_.loadScene(options_.firstScene)) {
        if (log)
            log->error("No scene " + options_.firstScene + " to start with");
        return false;
    }
    for (const ScreenshotRequest& shot : options_.screenshots) {
        if (options_.frameLimit != 0 && shot.frame > options_.frameLimit && log) {
            log->warning("Screenshot " + shot.path + ": frame " + std::to_string(shot.frame) +
                         " is past the frame limit and will not be taken");
        }
    }
    return true;
}

bool RunLoop::step() {
    if (engine_.quitRequested() || sceneFailed_ ||
        (options_.frameLimit != 0 && framesRun_ >= options_.frameLimit))
        return false;
    currentFrame_ = framesRun_ + 1;
    if (pump_)
        pump_(engine_);
    if (engine_.quitRequested())
        return false;
    const bool draw = display_ != nullptr || shotsDue(currentFrame_);
    engine_.setRenderBackend(draw ? &tap_ : nullptr);
    engine_.frame(nextDeltaTime());
    ++framesRun_;
    if (framesRun_ == 1 && !options_.sceneAfterStartup.empty()) {
        // Start-up has run its first frame (the saved game is loaded); go straight on.
        if (!engine_.loadScene(options_.sceneAfterStartup)) {
            sceneFailed_ = true;
            return false;
        }
    }
    return !engine_.quitRequested() &&
           (options_.frameLimit == 0 || framesRun_ < options_.frameLimit);
}

int RunLoop::finish() {
    engine_.setRenderBackend(nullptr);
    return (shotFailed_ || sceneFailed_) ? 1 : 0;
}

}  // namespace nf::headless
