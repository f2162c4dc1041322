#pragma once
// PagePacing: how a browser page calls the game's frames. The browser's animation frames keep the
// page's compositor and the GPU process busy every display frame, even when the game draws
// nothing; a timer costs only the game's own frame. So a screen that stays still (half a second
// of frames that drew nothing: the idle title) is called on a timer at the game's frame rate, on a
// steady beat: each frame is due one period after the one before was due, and the game is told
// that it runs at its due time, so its frame time stays one period as with animation frames (a
// timer's own wake-up wobbles by a millisecond or two). A frame that begins more than a period
// late starts the beat afresh and is told the time it really began. As soon as the picture moves
// again (two frames in a row drew) frames follow the browser's animation frames, in step with the
// display; so does a screen that draws every few frames (the play screen's pulsing lamp), whose
// drawing on a timer would meet the browser's compositing of the frame before. A hidden page goes
// back to animation frames, which the browser holds while it is hidden, as before: the game does
// not run in a background tab.
namespace nf::headless {

class PagePacing {
  public:
    enum class Timing { AnimationFrame, Timer };
    struct Next {
        Timing timing = Timing::AnimationFrame;
        double delayMs = 0;  // for a timer: from the frame's beginning (as passed to beginFrame)
    };
    static constexpr int kQuietFramesForTimer = 30;   // frames in a row that drew nothing
    static constexpr int kDrawnFramesForDisplay = 2;  // frames in a row that drew

    explicit PagePacing(int framesPerSecond);

    // A frame is called at `nowMs` on the page's clock (milliseconds). False when it is not to
    // run: it came more than half a period before it was due (right after the timing changed:
    // Emscripten's first timer call after animation frames comes at once, the first animation
    // frame after the timer may come at any moment); wait() then says how to call it again.
    bool beginFrame(double nowMs);
    Next wait(double nowMs) const;
    // The frame's time minus the frame before's, in seconds; negative before a second frame.
    double deltaSeconds() const { return lastMs_ < 0 ? -1 : (frameMs_ - lastMs_) / 1000.0; }
    // After the frame: how to call the next one. `drew`: the frame changed the picture;
    // `hidden`: the page is not visible.
    Next endFrame(bool drew, bool hidden);
    Timing timing() const { return timing_; }

  private:
    double periodMs_;
    Timing timing_ = Timing::AnimationFrame;
    int quiet_ = 0;        // frames in a row that drew nothing
    int drawn_ = 0;        // frames in a row that drew
    double beganMs_ = 0;   // when the frame just run began
    double frameMs_ = -1;  // the time it ran at (on the timer: when it was due)
    double lastMs_ = -1;   // the time the frame before ran at
    bool onBeat_ = false;  // the frame ran last ran on the timer's beat
};

}  // namespace nf::headless
