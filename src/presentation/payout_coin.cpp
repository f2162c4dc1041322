/*
 * Throws the coin once in start(), then lets a growing downward force bend its path while the coin
 * swells.
 */
#include "presentation/payout_coin.h"

#include "platform/engine/engine.h"
#include "platform/engine/rigid_body.h"
#include "platform/services/random.h"

namespace nf::presentation {

void PayoutCoin::start() {
    auto& random = *launch().services().random;
    x = random.range(kSpeedXMin, kSpeedXMax);
    y = random.range(kSpeedYMin, kSpeedYMax);
    if (auto* body = gameObject().getComponent<engine::RigidBody>())
        body->velocity = {static_cast<float>(x), static_cast<float>(y), 0};
    g = kStartForce;
}

void PayoutCoin::fixedUpdate() {
    auto& scale = transform().localScale;
    scale.x += kGrowthPerStep;
    scale.y += kGrowthPerStep;
    // The force is applied before it grows: 300 on the first step, 360 on the second, 420 on the
    // third.
    if (auto* body = gameObject().getComponent<engine::RigidBody>())
        body->addForce({0, -g, 0});
    g += kForceGrowth;
}

void PayoutCoin::update() {
    // The pending check keeps the delayed destroy from being requested again on each frame of the
    // wait.
    if (transform().position().y < kBottomY && !gameObject().destroyPending())
        engine().destroy(gameObject(), kDestroyDelay);
}

}  // namespace nf::presentation
