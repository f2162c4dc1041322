#pragma once
// ThousandDrop (historical name: disp1000): the "1000" that drops in when a bingo line completes
// (and for the day bonus on the object "Image1000"). From its rest place (0, 1000) it falls faster
// and faster to y 0, bounces with a shrinking swing, holds, and returns: 127 steps, one every
// second frame (about 254 frames). Only y changes.
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace nf::bingo {

class ThousandDrop : public engine::ComponentOf<ThousandDrop> {
  public:
    static constexpr int kFalling = 0, kBouncing = 1, kHolding = 2;
    static constexpr float kFallBase = 50;
    static constexpr float kFallGrowth = 2;
    static constexpr float kHoldSteps = 100;

    void update() override { move(); }

    void set();
    bool isDisplaying() const { return displaying; }
    void hide();
    // One animation step; called once a frame.
    void move();

    bool displaying = false;
    engine::Vec3 initialPosition{0, 1000, 0};
    int st = kFalling;
    int delay = 0;
    float g = 0;
};

}  // namespace nf::bingo
