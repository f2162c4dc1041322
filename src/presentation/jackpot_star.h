#pragma once
// JackpotStar (historical name: star): a jackpot star. Started with `set`, it appears above reel n
// (n: the fifth character of the object's name, "star0", "star1" ...), sprays sparks for 1.25 s and
// is pulled toward the jackpot counter at (140, 260) with a pull that grows every frame (there in
// about 0.8 s). 1.35 s after the start the jackpot count `jackpotCount` goes up by one with the
// HIT_03 chime at volume 0.3. After it arrives the pull keeps it on the counter.
#include "platform/engine/component.h"
#include "platform/engine/routine.h"

namespace nf::presentation {

class JackpotStar : public engine::ComponentOf<JackpotStar> {
  public:
    static constexpr float kEmitSeconds = 1.25f;
    static constexpr float kCountDelay = 1.35f;
    static constexpr float kChimeVolume = 0.3f;
    static constexpr float kPullDivisor = 20;
    static constexpr float kStartSpacing = 210;
    static constexpr float kStartY = -15;
    static constexpr float kStartZ = -100;

    void start() override;
    void update() override;

    void set();
    // The index in the object's name (fifth character as a digit; 0 when there is none).
    int getThisNo() const;
    engine::Routine raiseJackpotCount();

    float time = 0;
    int destx = 140, desty = 260;
    float gx = 0, gy = 0;
};

}  // namespace nf::presentation
