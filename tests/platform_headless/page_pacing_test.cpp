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

// A still screen: on the timer within a few frames, 60 frames a second, each told one period
// (the game's clock keeps to the real one), none run early.
TEST(PagePacing, StillScreenRunsOnTheTimerAtTheGamesRate) {
    Page page;
    page.runUntil(10'000);
    ASSERT_GE(page.frames.size(), 10u);
    EXPECT_EQ(page.timerFramesFrom(5), page.frames.size() - 5);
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

// A lamp that pulses (a frame drawn now and then, and short runs) keeps the timer; the turning
// reels (every frame drawn) go to animation frames, and back to the timer once they stop. No
// change of timing makes a frame run early or leaves one out.
TEST(PagePacing, MovingPictureFollowsTheDisplay) {
    Page page;
    // Frames 0-299: a lamp's steps every fourth frame and a run of 5 every 24; 300-599: reels
    // turn; then still again.
    page.drew = [](std::size_t i) {
        if (i >= 300 && i < 600)
            return true;
        return i % 4 == 0 || i % 24 < 5;
    };
    page.runUntil(15'000);
    ASSERT_GT(page.frames.size(), 800u);
    EXPECT_EQ(page.timerFramesFrom(10) - page.timerFramesFrom(300), 290u) << "the lamp's frames";
    const std::size_t display = 300 + PagePacing::kDrawnFramesForDisplay;
    for (std::size_t i = display + 1; i < 600; ++i)
        EXPECT_EQ(page.frames[i].calledBy, Timing::AnimationFrame) << "frame " << i;
    std::size_t still = 600;
    while (page.frames[still].calledBy != Timing::Timer)
        ++still;
    EXPECT_LE(still, 600u + 5 + PagePacing::kQuietFramesForTimer + 1);  // after the lamp's run
    EXPECT_EQ(page.timerFramesFrom(still), page.frames.size() - still);
    double told = 0;
    for (std::size_t i = 1; i < page.frames.size(); ++i) {
        told += page.frames[i].delta;
        EXPECT_GT(page.frames[i].at - page.frames[i - 1].at, kPeriod / 2) << "frame " << i;
    }
    EXPECT_NEAR(told, page.frames.back().at - page.frames.front().at, kPeriod);
    EXPECT_NEAR(double(page.frames.size()), 15'000 / kPeriod, 2);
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
    EXPECT_GT(timer, 100u);
    EXPECT_GT(afterHidden, 50u);
}

}  // namespace
}  // namespace nf::headless::testing
