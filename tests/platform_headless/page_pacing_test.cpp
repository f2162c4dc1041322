#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/headless/page_pacing.h"

namespace nf::headless::testing {
namespace {

using Timing = PagePacing::Timing;
constexpr double kPeriod = 1000.0 / 60;

// A page as Emscripten's main loop calls it: animation frames on a 60 Hz display, a timer whose
// delay counts from the start of the call it was asked in (the start of the last call made on
// the timer: the first call after animation frames comes at once) and that wakes up to 1.9 ms
// late. Each frame takes 1 ms; `drew` says whether the frame with that number draws.
struct Page {
    struct Frame {
        double at;        // when it ran
        double delta;     // the frame time the game was told, in ms (< 0: the first)
        Timing calledBy;  // how it was called
        bool drew;
    };
    PagePacing pacing{60};
    std::vector<Frame> frames;
    double now = 3.0;
    Timing calling = Timing::AnimationFrame;
    double tickStart = 0;  // of the last call made on the timer
    int wakeUp = 0;
    std::function<bool(std::size_t)> drew = [](std::size_t) { return false; };
    std::function<bool(double)> hidden = [](double) { return false; };
    double blockedUntil = 0;  // the page's thread is busy until then

    void runUntil(double end) {
        while (now < end) {
            if (calling == Timing::Timer)
                tickStart = now;
            PagePacing::Next next;
            const Timing by = calling;
            if (pacing.beginFrame(now)) {
                const bool draws = drew(frames.size());
                frames.push_back({now, pacing.deltaSeconds() * 1000, by, draws});
                now += 1.0;
                next = pacing.endFrame(draws, hidden(now));
            } else {
                next = pacing.wait(now);
            }
            calling = next.timing;
            if (calling == Timing::Timer) {
                const double wait = std::floor(std::max(0.0, tickStart + next.delayMs - now));
                now += wait + 0.1 * (wakeUp++ % 20);
            } else {
                now = (std::floor(now / kPeriod) + 1) * kPeriod;  // the next display frame
            }
            now = std::max(now, blockedUntil);
        }
    }
    // Frames (by number) from `from` on.
    std::size_t timerFramesFrom(std::size_t from) const {
        std::size_t n = 0;
        for (std::size_t i = from; i < frames.size(); ++i)
            n += frames[i].calledBy == Timing::Timer;
        return n;
    }
};

// A still screen: on the timer within half a second, 60 frames a second, each told one period
// (the game's clock keeps to the real one), none run early.
TEST(PagePacing, StillScreenRunsOnTheTimerAtTheGamesRate) {
    Page page;
    page.runUntil(10'000);
    ASSERT_GE(page.frames.size(), 100u);
    const std::size_t from = PagePacing::kQuietFramesForTimer;
    EXPECT_EQ(page.timerFramesFrom(from), page.frames.size() - from);
    EXPECT_NEAR(double(page.frames.size()), 600, 1);
    double told = 0;
    for (std::size_t i = 1; i < page.frames.size(); ++i) {
        told += page.frames[i].delta;
        if (page.frames[i - 1].calledBy == Timing::Timer) {
            EXPECT_NEAR(page.frames[i].delta, kPeriod, 1e-6) << "frame " << i;
        }
        EXPECT_GT(page.frames[i].at - page.frames[i - 1].at, kPeriod / 2) << "frame " << i;
    }
    EXPECT_NEAR(told, page.frames.back().at - page.frames.front().at, kPeriod);
}

// A screen that stays still goes to the timer; turning reels (every frame drawn) go back to
// animation frames at once, and so does a lamp that pulses every few frames. No change of timing
// makes a frame run early or leaves one out.
TEST(PagePacing, MovingPictureFollowsTheDisplay) {
    Page page;
    // Frames 0-299: still; 300-599: reels turn; 600-899: still; then a lamp's steps every fourth
    // frame and a run of 5 every 24.
    page.drew = [](std::size_t i) {
        if (i < 300 || (i >= 600 && i < 900))
            return false;
        return i < 600 || i % 4 == 0 || i % 24 < 5;
    };
    page.runUntil(20'000);
    ASSERT_GT(page.frames.size(), 1100u);
    const auto calledBy = [&](std::size_t from, std::size_t to) {
        std::size_t timer = 0;
        for (std::size_t i = from; i < to; ++i)
            timer += page.frames[i].calledBy == Timing::Timer;
        return timer;
    };
    constexpr std::size_t kQuiet = PagePacing::kQuietFramesForTimer;
    constexpr std::size_t kDrawn = PagePacing::kDrawnFramesForDisplay;
    EXPECT_EQ(calledBy(0, kQuiet), 0u);
    EXPECT_EQ(calledBy(kQuiet, 300 + kDrawn), 300 + kDrawn - kQuiet) << "still";
    EXPECT_EQ(calledBy(300 + kDrawn, 600 + kQuiet), 0u) << "reels";
    EXPECT_EQ(calledBy(600 + kQuiet, 900 + kDrawn), 900 + kDrawn - 600 - kQuiet) << "still";
    EXPECT_EQ(calledBy(900 + 24, page.frames.size()), 0u) << "lamp";
    double told = 0;
    for (std::size_t i = 1; i < page.frames.size(); ++i) {
        told += page.frames[i].delta;
        EXPECT_GT(page.frames[i].at - page.frames[i - 1].at, kPeriod / 2) << "frame " << i;
    }
    EXPECT_NEAR(told, page.frames.back().at - page.frames.front().at, kPeriod);
    EXPECT_NEAR(double(page.frames.size()), 20'000 / kPeriod, 2);
}

// A frame held up by more than a period (a busy page) is told the time that really passed, and
// the beat starts again from it instead of hurrying to catch up.
TEST(PagePacing, LateFrameStartsTheBeatAgain) {
    Page page;
    page.runUntil(1'000);
    page.blockedUntil = 1'100;
    page.runUntil(2'000);
    std::size_t late = 0;
    while (page.frames[late].at < 1'100)
        ++late;
    // (The frame before was told its due time, up to a timer's wake-up before it ran.)
    EXPECT_GT(page.frames[late].delta, 90);
    EXPECT_NEAR(page.frames[late].delta, page.frames[late].at - page.frames[late - 1].at, 2);
    for (std::size_t i = late + 1; i < page.frames.size(); ++i) {
        EXPECT_NEAR(page.frames[i].delta, kPeriod, 1e-6) << "frame " << i;
        EXPECT_EQ(page.frames[i].calledBy, Timing::Timer);
    }
}

// A hidden page is left to animation frames (which the browser holds while it is hidden).
TEST(PagePacing, HiddenPageGoesBackToAnimationFrames) {
    Page page;
    page.hidden = [](double at) { return at > 2'000; };
    page.runUntil(3'000);
    std::size_t timer = 0, afterHidden = 0;
    for (const Page::Frame& frame : page.frames) {
        timer += frame.at < 2'000 && frame.calledBy == Timing::Timer;
        if (frame.at > 2'000 + kPeriod) {
            ++afterHidden;
            EXPECT_EQ(frame.calledBy, Timing::AnimationFrame) << "at " << frame.at;
        }
    }
    EXPECT_GT(timer, 60u);
    EXPECT_GT(afterHidden, 50u);
}

}  // namespace
}  // namespace nf::headless::testing
