#pragma once
// ButterflyRelease: the play controller's once-a-second release of decorative butterflies
// (GameScreen.flyButterflies). During the running parts of the feature games it creates 1..3
// copies of the "bonusButterflyTemplate" template at (200 - r, 250, -200), r in 0..400, turned like
// the controller, and sends every waiting decorative butterfly up with a random kind at half
// opacity.
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace nf::bingo {

class ButterflyRelease {
  public:
    static constexpr float kStartX = 200, kStartY = 250, kStartZ = -200;
    static constexpr int kSpread = 400;

    static void flyButterflies(engine::Engine& engine, int state,
                               const engine::GameObject& bonusButterflyTemplate,
                               engine::Vec3 rotation);
};

}  // namespace nf::bingo
