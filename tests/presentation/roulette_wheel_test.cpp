// The roulette's spin, stopping rule and sectors.
#include "presentation/roulette_wheel.h"

#include <gtest/gtest.h>

#include "platform/services/scripted_random.h"

namespace nf::presentation {
namespace {

TEST(RouletteWheel, SectorsAndStopAngles) {
    struct Case {
        float angle;
        int pay;
        bool mayStop;
    };
    // The wheel may not stop close to a sector edge. Near the edge at 0, 1.99 is refused and 2.0
    // allowed; near the one at 30, 28.99 is allowed while 29.99 and 30.5, on either side, are
    // refused.
    const Case cases[] = {
        {95.0f, 3, true},   {35.0f, 7, true},   {0.0f, 5, false},   {1.99f, 5, false},
        {2.0f, 5, true},    {28.99f, 5, true},  {29.99f, 5, false}, {30.5f, 7, false},
        {359.0f, 3, false}, {330.0f, 3, false}, {332.5f, 3, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RouletteWheel::sectorPay(c.angle), c.pay) << c.angle;
        EXPECT_EQ(RouletteWheel::mayStopAt(c.angle), c.mayStop) << c.angle;
    }
}

TEST(RouletteWheel, SpinsSlowsAndStopsAwayFromEdges) {
    for (int spread : {0, 57, 199}) {
        for (float start : {0.0f, 123.4f, 359.0f}) {
            float step = start;
            // The wheel works on step by reference, so the angle is read from this variable and it
            // must outlive the wheel.
            RouletteWheel wheel(step);
            services::ScriptedRandom random;
            random.push(spread);
            wheel.set(random);
            EXPECT_FALSE(wheel.displayEnded);
            EXPECT_TRUE(wheel.displaying);
            wheel.move();
            EXPECT_NEAR(step, std::fmod(start + 3.0f, 360.0f), 1e-3);  // every spin starts at 3
            // Starts at 1 for the move already made above.
            int frames = 1;
            for (; frames < 5000 && wheel.st != RouletteWheel::kStopped; ++frames)
                wheel.move();
            ASSERT_EQ(wheel.st, RouletteWheel::kStopped);
            // The drawn spread lengthens the spin: 199 means at least 999 frames.
            EXPECT_GE(frames, 500 + spread + 300);
            EXPECT_TRUE(RouletteWheel::mayStopAt(step)) << step;
            EXPECT_GE(step, 0.0f);
            EXPECT_LE(step, 360.0f);
            EXPECT_EQ(wheel.shownNumber, RouletteWheel::sectorPay(step));
            EXPECT_EQ(wheel.speed, 0.0f);
            // Holds 250 frames before the spin counts as finished; the angle stays.
            const float rest = step;
            for (int n = 0; n < 249; ++n)
                wheel.move();
            EXPECT_FALSE(wheel.displayEnded);
            wheel.move();
            EXPECT_TRUE(wheel.displayEnded);
            EXPECT_EQ(step, rest);
        }
    }
}

TEST(RouletteWheel, ReportsTheStopExactlyOnce) {
    float step = 10;
    RouletteWheel wheel(step);
    services::ScriptedRandom random;
    random.push(0);
    wheel.set(random);
    int stops = 0;
    // The moves run on well past the stop and the hold, so a second report would raise the count
    // to 2.
    for (int n = 0; n < 3000; ++n)
        stops += wheel.move().stopped;
    EXPECT_EQ(stops, 1);
}

TEST(RouletteWheel, IdleWheelStandsStill) {
    // Without a call to set the wheel counts as finished from the start, and moving it leaves the
    // angle alone.
    float step = 200.5f;
    RouletteWheel wheel(step);
    for (int n = 0; n < 100; ++n)
        wheel.move();
    EXPECT_EQ(step, 200.5f);
    EXPECT_TRUE(wheel.displayEnded);
}

}  // namespace
}  // namespace nf::presentation
