#pragma once
// RigidBody: moves its object each physics step (fixed 0.02 s) by its velocity; forces added
// during a step accelerate it (mass 1) and are cleared after the step. Gravity is off unless set.
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace nf::engine {

class RigidBody : public ComponentOf<RigidBody> {
  public:
    RigidBody() : ComponentOf(Kind::RigidBody) {}
    RigidBody(const RigidBody&) = default;

    Vec3 velocity{};
    float mass = 1;
    bool useGravity = false;
    static constexpr float kGravity = -981.0f;  // world units per second squared
    void addForce(Vec3 force) { force_ = force_ + force; }
    // Called by the engine once per physics step, after every fixedUpdate of the step.
    void integrate(float dt);

  private:
    Vec3 force_{};
};

}  // namespace nf::engine
