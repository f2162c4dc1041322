#include "platform/headless/page_pacing.h"

#include <algorithm>

namespace nf::headless {

PagePacing::PagePacing(int framesPerSecond) : periodMs_(1000.0 / std::max(1, framesPerSecond)) {}

bool PagePacing::beginFrame(double nowMs) {
    const double due = frameMs_ + periodMs_;
    if (onBeat_ && nowMs < due - periodMs_ / 2)
        return false;
    lastMs_ = frameMs_;
    beganMs_ = nowMs;
    // A timer frame runs at its due time unless it began more than a period after it.
    onBeat_ = timing_ == Timing::Timer && frameMs_ >= 0 && nowMs - due <= periodMs_;
    frameMs_ = onBeat_ ? due : nowMs;
    return true;
}

PagePacing::Next PagePacing::wait(double nowMs) const {
    if (timing_ == Timing::AnimationFrame)
        return {};
    return {Timing::Timer, std::max(0.0, frameMs_ + periodMs_ - nowMs)};
}

PagePacing::Next PagePacing::endFrame(bool drew, bool hidden) {
    quiet_ = drew ? 0 : std::min(quiet_ + 1, kQuietFramesForTimer);
    drawn_ = drew ? std::min(drawn_ + 1, kDrawnFramesForDisplay) : 0;
    if (hidden || (timing_ == Timing::Timer && drawn_ >= kDrawnFramesForDisplay))
        timing_ = Timing::AnimationFrame;
    else if (timing_ == Timing::AnimationFrame && quiet_ >= kQuietFramesForTimer)
        timing_ = Timing::Timer;
    if (timing_ == Timing::Timer)
        onBeat_ = true;  // the beat starts at this frame, or goes on
    if (timing_ == Timing::AnimationFrame)
        return {};
    return {Timing::Timer, std::max(0.0, frameMs_ + periodMs_ - beganMs_)};
}

}  // namespace nf::headless
