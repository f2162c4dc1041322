/*
 * Checks the engine's scheduler: delayed calls, repeating timers and coroutine routines, each tied
 * to an owning object. The tests queue work that writes to local lists or counters, step game time
 * frame by frame, and compare what ran and when. Work falls due by game time and runs in later
 * frames in order of due time, except for a routine's first stretch, which runs inside
 * startRoutine. It stops when it finishes, is cancelled or loses its owner, and a routine also
 * stops when it throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine_fixture.h"

namespace nf::engine::testing {
namespace {

using SchedulerTest = EngineTest;

TEST_F(SchedulerTest, DelayedCallsNeverRunInTheFrameThatScheduledThem) {
    GameObject& o = engine.createObject("o");
    std::vector<std::string> ran;
    engine.scheduler().invoke(o, 0, [&] { ran.push_back("zero"); });
    engine.scheduler().invoke(o, 0.05f, [&] { ran.push_back("later"); });
    frames(1);  // scheduled between frames: frame 1 is a later frame, due at once
    EXPECT_EQ(ran, (std::vector<std::string>{"zero"}));
    // Scheduled from inside a call: waits for the next frame even with no delay.
    engine.scheduler().invoke(o, 0, [&] {
        ran.push_back("outer");
        // Its due time is that of frame 2, about 0.033 s, so it precedes "later" at 0.05 s
        // although that one was scheduled first.
        engine.scheduler().invoke(o, 0, [&] { ran.push_back("inner"); });
    });
    frames(1);
    EXPECT_EQ(ran.back(), "outer");
    frames(1);  // at 0.05 s both are due: in time order
    EXPECT_EQ(ran, (std::vector<std::string>{"zero", "outer", "inner", "later"}));
}

TEST_F(SchedulerTest, RepeatingTimersCatchUpInTimeOrderAndCancel) {
    GameObject& o = engine.createObject("o");
    std::vector<std::string> ran;
    int ticks = 0;
    const TaskId tick = engine.scheduler().invokeRepeating(o, 0.0f, 0.02f, [&] { ++ticks; });
    engine.scheduler().invokeRepeating(o, 0.03f, 1.0f, [&] { ran.push_back("slow"); });
    engine.scheduler().invoke(o, 0.05f, [&] { ran.push_back("call"); });
    // One long frame, below the 1/3 s cap, has to replay several due times. "slow" is due at 0.03
    // s and then not before 1.03 s, so it appears once, ahead of "call" at 0.05 s.
    engine.frame(0.1f);
    EXPECT_EQ(ticks, 6);  // at 0, 0.02, 0.04, 0.06, 0.08 and 0.1
    EXPECT_EQ(ran, (std::vector<std::string>{"slow", "call"}));
    engine.scheduler().cancel(tick);
    EXPECT_FALSE(engine.scheduler().isPending(tick));
    engine.frame(0.1f);
    EXPECT_EQ(ticks, 6);
}

TEST_F(SchedulerTest, ATimerMayCancelItselfWhileItRuns) {
    GameObject& o = engine.createObject("o");
    int runs = 0;
    // Declared ahead and captured by reference, because the callback needs the id that
    // invokeRepeating returns only after it has been given the callback.
    TaskId id = 0;
    id = engine.scheduler().invokeRepeating(o, 0, 0.02f, [&] {
        if (++runs == 3)
            engine.scheduler().cancel(id);
    });
    frames(10, 0.02f);
    EXPECT_EQ(runs, 3);
    EXPECT_FALSE(engine.scheduler().isPending(id));
}

// Both parameters are references held across suspensions, so the list and the engine must outlive
// the routine.
Routine logoWork(std::vector<std::string>& steps, Engine& engine) {
    steps.push_back("fade in @" + std::to_string(engine.frameCount()));
    co_await waitSeconds(0.5f);
    steps.push_back("fade out @" + std::to_string(engine.frameCount()));
    co_await nextFrame();
    steps.push_back("load @" + std::to_string(engine.frameCount()));
}

TEST_F(SchedulerTest, RoutineFirstStepRunsInsideStartThenWaits) {
    GameObject& o = engine.createObject("logo");
    std::vector<std::string> steps;
    frames(1);
    const TaskId id = engine.scheduler().startRoutine(o, logoWork(steps, engine));
    EXPECT_EQ(steps, (std::vector<std::string>{"fade in @1"}));
    EXPECT_TRUE(engine.scheduler().isPending(id));
    frames(30);  // 0.5 s after the start at frame 1: frame 31
    EXPECT_EQ(steps.back(), "fade out @31");
    frames(1);
    EXPECT_EQ(steps.back(), "load @32");
    EXPECT_FALSE(engine.scheduler().isPending(id));
}

// The throw comes after a suspension, so it surfaces while a frame resumes the routine, not inside
// startRoutine.
Routine brokenWork() {
    co_await nextFrame();
    throw std::runtime_error("no such sheet");
}

TEST_F(SchedulerTest, ARoutineThatThrowsEndsThereAndIsLogged) {
    GameObject& o = probe("o");
    const TaskId id = engine.scheduler().startRoutine(o, brokenWork());
    frames(3);
    EXPECT_FALSE(engine.scheduler().isPending(id));
    EXPECT_TRUE(log.contains("no such sheet"));
    EXPECT_EQ(probes().count("o.update"), 3);
}

TEST_F(SchedulerTest, WorkEndsWithItsOwner) {
    GameObject& owner = engine.createObject("owner");
    GameObject& other = engine.createObject("other");
    std::vector<std::string> steps;
    int calls = 0, otherCalls = 0;
    const TaskId call = engine.scheduler().invoke(owner, 1.0f, [&] { ++calls; });
    const TaskId timer = engine.scheduler().invokeRepeating(owner, 0, 0.1f, [&] { ++calls; });
    const TaskId routine = engine.scheduler().startRoutine(owner, logoWork(steps, engine));
    engine.scheduler().invoke(other, 1.0f, [&] { ++otherCalls; });
    frames(1);
    const int before = calls;
    engine.destroy(owner);
    frames(1);
    EXPECT_FALSE(engine.scheduler().isPending(call));
    EXPECT_FALSE(engine.scheduler().isPending(timer));
    EXPECT_FALSE(engine.scheduler().isPending(routine));
    // Two seconds go past the 1 s due time of both delayed calls; only the one owned by the
    // surviving object runs.
    frames(120);
    EXPECT_LE(calls, before + 1);  // at most the timer run of the removal frame itself
    // The single entry is the "fade in" written during startRoutine; the 0.5 s wait was never
    // resumed.
    EXPECT_EQ(steps.size(), 1u);
    EXPECT_EQ(otherCalls, 1);
}

}  // namespace
}  // namespace nf::engine::testing
