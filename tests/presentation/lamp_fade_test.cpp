// The lamp fade.
#include "presentation/lamp_fade.h"

#include <gtest/gtest.h>

namespace nf::presentation {
namespace {

TEST(LampFade, OnReachesFullInSevenFramesThenRests) {
    // The caller owns both the state and the alpha; each step changes them in place.
    int st = LampFade::kOn;
    float a = 0;
    for (int n = 1; n <= 6; ++n) {
        EXPECT_FALSE(LampFade::step(st, a));
        EXPECT_EQ(st, LampFade::kOn) << n;
    }
    LampFade::step(st, a);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(st, LampFade::kIdle);
    // A further step in the idle state must leave the alpha alone.
    LampFade::step(st, a);
    EXPECT_EQ(a, 1.0f);
}

TEST(LampFade, OffFadesOutAndSwitchesThePictureOff) {
    int st = LampFade::kOff;
    float a = 1.0f;
    int frames = 0;
    bool off = false;
    // step returns true on the frame that reaches zero, the caller's signal to switch the picture
    // off.
    while (!off && frames < 20) {
        off = LampFade::step(st, a);
        ++frames;
    }
    EXPECT_EQ(frames, 7);
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(st, LampFade::kIdle);
}

TEST(LampFade, HalfAndGlimmer) {
    int st = LampFade::kHalf;
    float a = 1.0f;
    LampFade::step(st, a);  // from full: at once
    EXPECT_EQ(a, 0.75f);
    EXPECT_EQ(st, LampFade::kIdle);
    st = LampFade::kHalf;
    a = 0;
    // From dark the half level is faded in, within six frames, not set at once.
    for (int n = 0; n < 6; ++n)
        LampFade::step(st, a);
    EXPECT_EQ(a, 0.75f);
    st = LampFade::kGlimmer;
    for (int n = 0; n < 20; ++n)
        EXPECT_FALSE(LampFade::step(st, a));
    EXPECT_EQ(a, 0.01f);
    // Glimmer does not fall back to idle; it lasts until the caller sets another state.
    EXPECT_EQ(st, LampFade::kGlimmer);
}

}  // namespace
}  // namespace nf::presentation
