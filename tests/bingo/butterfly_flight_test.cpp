// The butterfly pieces' fades, collection, wing beat and the release filter.
#include "bingo/butterfly_flight.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/services/scripted_random.h"

namespace nf::bingo {
namespace {

using Event = ButterflyFlight::Event;

// Frames until the piece asks for `want`, or -1 within `limit` frames.
int framesUntil(ButterflyFlight& f, Event want, int limit = 100000) {
    for (int n = 1; n <= limit; ++n)
        if (f.pieceFrame(1.0f / 60) == want)
            return n;
    return -1;
}

TEST(ButterflyFlight, MissedPieceFadesInThenOutThenIsDestroyed) {
    services::ScriptedRandom random;
    random.pushReal(0.0f);  // slowest fade-in: 0.002 a frame
    ButterflyFlight f;
    f.startPiece(ButterflyFlight::kMissed, random);
    EXPECT_FLOAT_EQ(f.fadeStep, 0.002f);
    EXPECT_FLOAT_EQ(f.fade, 0.0f);
    const int frames = framesUntil(f, Event::Destroy);
    // 300 frames up to 0.6 and 300 back down below 0 (float steps may add one each way).
    EXPECT_GE(frames, 599);
    EXPECT_LE(frames, 603);
    EXPECT_EQ(f.st, ButterflyFlight::kMissed);
}

TEST(ButterflyFlight, CaughtPieceIsCollectedAtEightTenths) {
    struct Case {
        float spread;
        int minFrames, maxFrames;
    };
    for (Case c : {Case{0.0f, 399, 401}, Case{0.002f, 199, 201}}) {
        services::ScriptedRandom random;
        random.pushReal(c.spread);
        ButterflyFlight f;
        f.startPiece(ButterflyFlight::kCaught, random);
        const int frames = framesUntil(f, Event::Collect);
        EXPECT_GE(frames, c.minFrames);
        EXPECT_LE(frames, c.maxFrames);
        EXPECT_EQ(f.st, ButterflyFlight::kCollected);
        EXPECT_FLOAT_EQ(f.fade, 1.0f);
        EXPECT_EQ(framesUntil(f, Event::Collect, 100), -1);  // collected once only
    }
}

TEST(ButterflyFlight, StrayStateWaitsAThousandSeconds) {
    ButterflyFlight f;
    f.st = 7;
    int destroys = 0;
    for (int n = 0; n < 1002; ++n)
        destroys += f.pieceFrame(1.0f) == Event::Destroy;
    EXPECT_EQ(destroys, 1);
}

TEST(ButterflyFlight, SpinsByKind) {
    const int expected[] = {5, 5, 5, 7, 7, 7, 9, 9, 9};
    for (int kind = 1; kind <= 9; ++kind)
        EXPECT_EQ(ButterflyFlight::spinsForKind(kind), expected[kind - 1]);
}

TEST(ButterflyFlight, WingBeatCycle) {
    ButterflyFlight f;
    // sc 0.1 .. 0.9 rising, 1.0 full, 1.1 .. 1.5 closing, then 75 and back to 0.5.
    std::vector<float> scales;
    for (int n = 0; n < 17; ++n)
        scales.push_back(f.wingBeat());
    EXPECT_NEAR(scales[0], 15.0f, 1e-3);
    EXPECT_NEAR(scales[8], 135.0f, 1e-3);
    EXPECT_NEAR(scales[12], 105.0f, 1e-2);  // sc 1.3
    // The wings fold to 75 once sc passes 1.5 (15 steps, 16 when the float sum lands on 1.5).
    const auto folded = std::find(scales.begin() + 10, scales.end(), 75.0f) - scales.begin();
    EXPECT_TRUE(folded == 14 || folded == 15) << folded;
    EXPECT_NEAR(f.sc, 0.5f + 0.1f * static_cast<float>(16 - folded), 1e-4);
    for (float s : scales) {
        EXPECT_GE(s, 15.0f - 1e-3);
        EXPECT_LE(s, 150.0f);
    }
}

TEST(ButterflyFlight, DriftIsJitteryAndUpward) {
    services::ScriptedRandom random;
    random.push({0, 3, 14, 0});
    float dx = 0, dy = 0;
    ButterflyFlight::drift(random, dx, dy);
    EXPECT_EQ(dx, 7.0f);
    EXPECT_EQ(dy, 3.0f);
    ButterflyFlight::drift(random, dx, dy);
    EXPECT_EQ(dx, -7.0f);
    EXPECT_EQ(dy, 0.0f);
}

TEST(ButterflyFlight, ReleaseOnlyInRunningFeatureStates) {
    for (int s = 0; s <= 60; ++s) {
        const bool excluded =
            s == 23 || s == 25 || s == 26 || s == 27 || s == 34 || s == 35 || s == 42 || s == 50;
        EXPECT_EQ(ButterflyFlight::releasesInState(s), s >= 17 && s <= 57 && !excluded) << s;
    }
}

}  // namespace
}  // namespace nf::bingo
