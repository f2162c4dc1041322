#pragma once
// DragonEffect (historical name: dragon): the dragon effect. `set(0)` blinks it in the centre, its
// lamp on for 2 steps and fading for 2, for 26 steps (about 52 frames) and then puts it back at its
// rest place (0, -1000); `set(1)` lets it rise from there in a spin, faster every step (52, 54, 56
// ... units, 15.3 degrees about the vertical axis), until it is above y 1000. A step happens every
// second frame. The picture's colour is drawn at `set`: red 0.3 with a random green or blue tint,
// or none.
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace nf::presentation {

class DragonEffect : public engine::ComponentOf<DragonEffect> {
  public:
    static constexpr float kSpinDegrees = 15.3f;
    static constexpr float kRiseBase = 50;
    static constexpr float kTopY = 1000;
    static constexpr int kBlinkTime = 50;
    static constexpr float kRed = 0.3f;

    void update() override;

    void set(int status);
    void fadeOut() { fadingOut = true; }
    bool isDisplaying() const { return displaying; }
    // The colour `set` gives the picture for a draw r in 0..99.
    static engine::Color colourFor(int r);

    bool displaying = false;
    bool fadingOut = false;
    engine::Vec3 initialPosition{0, -1000, 0};
    engine::Vec3 initialTurn{0, 0, 0};
    int st = 0;
    int delay = 0;
    int lampBeat = 0;
    int time = 0;
};

}  // namespace nf::presentation
