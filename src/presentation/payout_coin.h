#pragma once
// PayoutCoin (historical name: coin): a payout coin thrown from the coin template while a win is
// paid. It is launched with a random sideways and upward speed through its rigid body; every
// physics step it grows by 0.5 and a downward force that grows by 60 a step pulls it back, so even
// the fastest coin comes down. Once below y -1000 it is destroyed after 0.5 s.
#include "platform/engine/component.h"

namespace nf::presentation {

class PayoutCoin : public engine::ComponentOf<PayoutCoin> {
  public:
    static constexpr int kSpeedXMin = -300, kSpeedXMax = 299;
    static constexpr int kSpeedYMin = 500, kSpeedYMax = 999;
    static constexpr float kStartForce = 300;
    static constexpr float kForceGrowth = 60;
    static constexpr float kGrowthPerStep = 0.5f;
    static constexpr float kBottomY = -1000;
    static constexpr float kDestroyDelay = 0.5f;

    void start() override;
    void fixedUpdate() override;
    void update() override;

    int x = 0, y = 0;  // start velocity
    float g = kStartForce;
};

}  // namespace nf::presentation
