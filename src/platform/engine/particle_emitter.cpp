/*
 * Each update() ages and moves the sparks, drops the expired ones and then adds new ones; emit()
 * turns whatever is left into quads without changing it. Sparks hold world positions, so moving
 * the object does not drag along those already in flight.
 */
#include "platform/engine/particle_emitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace nf::engine {

namespace {
constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;
constexpr float kMinSpeedShare = 0.4f;  // sparks fly between 40% and 100% of `speed`
constexpr float kMinSizeShare = 0.6f;
}  // namespace

void ParticleEmitter::update() {
    const float dt = engine().deltaTime();
    for (Spark& s : sparks_) {
        s.age += dt;
        s.position.x += s.velocity.x * dt;
        s.position.y += s.velocity.y * dt;
    }
    // Comes before the early return below, so sparks still expire once emission has stopped.
    std::erase_if(sparks_, [&](const Spark& s) { return s.age >= lifetime; });
    if (!emitting || rate <= 0 || lifetime <= 0) {
        carry_ = 0;
        return;
    }
    // The fraction of a spark left over waits for later frames. At rate 40 and a dt of 0.02 each
    // frame adds 0.8: the first emits none, the second reaches 1.6, emits one and keeps 0.6.
    carry_ += rate * dt;
    const Vec3 origin = transform().position();
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    while (carry_ >= 1.0f) {
        carry_ -= 1.0f;
        // Sprayed upward (the object's up) within the spread.
        const float angle = (90.0f + (unit(spread_) - 0.5f) * spreadDegrees) * kDegrees;
        const float v = speed * (kMinSpeedShare + (1 - kMinSpeedShare) * unit(spread_));
        Spark s;
        s.position = {origin.x, origin.y};
        s.velocity = {std::cos(angle) * v, std::sin(angle) * v};
        s.size = sparkSize * (kMinSizeShare + (1 - kMinSizeShare) * unit(spread_));
        sparks_.push_back(s);
    }
}

void ParticleEmitter::emit(std::vector<DrawCommand>& out) const {
    for (const Spark& s : sparks_) {
        // Each spark shrinks and fades over its life.
        const float left = std::clamp(1.0f - s.age / lifetime, 0.0f, 1.0f);
        // Half the side, shrinking to half its starting value: a spark of size 10 gives 5 when
        // new, 3.75 at mid-life and 2.5 at the end.
        const float half = s.size * (0.5f + 0.5f * left) / 2;
        DrawQuad quad;
        quad.corners[0] = {s.position.x - half, s.position.y - half};
        quad.corners[1] = {s.position.x + half, s.position.y - half};
        quad.corners[2] = {s.position.x + half, s.position.y + half};
        quad.corners[3] = {s.position.x - half, s.position.y + half};
        quad.color = color;
        quad.color.a *= left;
        quad.additive = true;
        quad.round = true;
        out.push_back({std::move(quad)});
    }
}

}  // namespace nf::engine
