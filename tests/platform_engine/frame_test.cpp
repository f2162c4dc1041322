/*
 * Checks what one engine frame does: the order of hooks, who gets them, how much time passes, how
 * many physics steps that time buys, and what a throwing hook leaves behind. The tests set up
 * objects, advance the engine by a chosen time, then read the outcome from the probe events, the
 * engine's time getters, the bodies or the captured log. Events pile up across frames, so a test
 * interested in one stretch clears them first.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine_fixture.h"
#include "platform/engine/rigid_body.h"
#include "support/test_services.h"

namespace nf::engine::testing {
namespace {

using FrameTest = EngineTest;

// Creates "late" during its own update: the new object joins from the next frame.
class Spawner : public ComponentOf<Spawner> {
  public:
    void update() override {
        if (!done)
            engine().createObject("late").addComponent<Probe>();
        done = true;
    }
    bool done = false;
};

TEST_F(FrameTest, StartRunsBeforeTheFirstUpdateAfterEveryAwakeOfTheFrame) {
    probe("a");
    probe("b");
    frames(1);
    // No "fixed" entry appears because a frame of 1/60 s, about 0.0167 s, is shorter than the 0.02
    // s physics step.
    EXPECT_EQ(probes().events, (std::vector<std::string>{"a.awake", "b.awake", "a.start", "b.start",
                                                         "a.update", "b.update"}));
    engine.createObject("spawner").addComponent<Spawner>();
    frames(1);
    EXPECT_TRUE(probes().has("late.awake"));
    EXPECT_FALSE(probes().has("late.start"));
    EXPECT_FALSE(probes().has("late.update"));
    frames(1);
    EXPECT_LT(probes().indexOf("late.start"), probes().indexOf("late.update"));
}

TEST_F(FrameTest, DisabledComponentsAndInactiveObjectsGetNoHooks) {
    GameObject& o = probe("o");
    frames(1);
    o.getComponent<Probe>()->setEnabled(false);
    probes().events.clear();
    frames(2);
    EXPECT_TRUE(probes().events.empty());
    // Enabled again first, so that only the inactive object can account for the silence.
    o.getComponent<Probe>()->setEnabled(true);
    o.setActive(false);
    frames(1);
    EXPECT_TRUE(probes().events.empty());
}

TEST_F(FrameTest, FrameTimeIsCappedAtAThirdOfASecondAndSummed) {
    struct Case {
        float real;
        float expected;
    };
    double sum = 0;
    for (const Case c : {Case{kFrame, kFrame}, Case{0.2f, 0.2f}, Case{5.0f, 1.0f / 3.0f},
                         Case{-1.0f, 0.0f}, Case{1.0f / 3.0f, 1.0f / 3.0f}}) {
        engine.frame(c.real);
        EXPECT_FLOAT_EQ(engine.deltaTime(), c.expected) << c.real;
        // Adding up the capped values gives 1/60 + 0.2 + 1/3 + 0 + 1/3, about 0.883 s; the
        // negative frame adds no time but still counts as a frame.
        sum += c.expected;
        EXPECT_NEAR(engine.time(), sum, 1e-6);
    }
    EXPECT_EQ(engine.frameCount(), 5u);
    // The fake clock moves with game time, not with the real frame time.
    EXPECT_NEAR(clock.now().secondsSince(test::startTime()), sum, 0.002);
}

TEST_F(FrameTest, PhysicsStepsCatchUpOnTheTimeOwed) {
    GameObject& coin = probe("coin");
    auto& body = coin.addComponent<RigidBody>();
    body.velocity = {100, 0, 0};
    frames(1, 0.0f);  // start
    struct Case {
        float dt;
        int steps;
    };
    // 0.1 s owes five steps; 0.01 + 0.01 owe one between them; a capped frame owes 16 and
    // carries a remainder that the next frames pay with theirs.
    for (const Case c : {Case{0.1f, 5}, Case{0.01f, 0}, Case{0.01f, 1}, Case{5.0f, 16},
                         Case{0.02f, 1}, Case{0.01f, 1}}) {
        // Cleared per case so the count covers one frame. The capped 1/3 s frame spends 0.32 s on
        // 16 steps and keeps about 0.0133 s; adding 0.02 and then 0.01 yields one step each.
        probes().events.clear();
        engine.frame(c.dt);
        EXPECT_EQ(probes().count("coin.fixed"), c.steps) << c.dt;
    }
    // 24 steps of 0.02 s at 100 units/s make 48 units; time still owed moves nothing.
    EXPECT_NEAR(coin.transform().position().x, 100 * 0.02 * (5 + 1 + 16 + 1 + 1), 1e-2);
}

TEST_F(FrameTest, ForcesAccelerateForOneStepAndGravityOnlyWhenAsked) {
    GameObject& a = engine.createObject("a");
    auto& pushed = a.addComponent<RigidBody>();
    GameObject& b = engine.createObject("b");
    auto& falling = b.addComponent<RigidBody>();
    falling.useGravity = true;
    pushed.addForce({50, 0, 0});
    engine.frame(0.02f);
    EXPECT_FLOAT_EQ(pushed.velocity.x, 1.0f);  // 50 units/s^2 for one 0.02 s step
    engine.frame(0.02f);
    EXPECT_FLOAT_EQ(pushed.velocity.x, 1.0f);  // the force was cleared after its step
    EXPECT_LT(falling.velocity.y, 0);
    EXPECT_FLOAT_EQ(pushed.velocity.y, 0);
}

class Thrower : public ComponentOf<Thrower> {
  public:
    void update() override { throw std::runtime_error("broken reel"); }
};

TEST_F(FrameTest, AnExceptionStopsAtItsHookAndIsLogged) {
    // Created before "good", whose update must still run. A throw does not disable the component,
    // so two frames log two errors.
    engine.createObject("bad").addComponent<Thrower>();
    probe("good");
    frames(2);
    EXPECT_EQ(probes().count("good.update"), 2);
    EXPECT_EQ(log.count(services::LogLevel::Error), 2);
    EXPECT_TRUE(log.contains("broken reel"));
}

}  // namespace
}  // namespace nf::engine::testing
