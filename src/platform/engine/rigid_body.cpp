#include "platform/engine/rigid_body.h"

#include "platform/engine/game_object.h"

namespace nf::engine {

void RigidBody::integrate(float dt) {
    // Semi-implicit Euler: the step's force changes the velocity, the new velocity moves the body.
    const float m = mass > 0 ? mass : 1;
    Vec3 acceleration = force_ * (1.0f / m);
    if (useGravity)
        acceleration.y += kGravity;
    velocity = velocity + acceleration * dt;
    transform().setPosition(transform().position() + velocity * dt);
    force_ = {};
}

}  // namespace nf::engine
