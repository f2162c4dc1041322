#pragma once
// ParticleEmitter: small additive sparks spraying from the object while `emitting` is on. Sparks
// already in the air live out their time when emission stops. Driven by the engine's frame time.
// The spread comes from the emitter's own small generator, never the game's random source, so
// sparks on screen cannot change a game's draws.
#include <cstdint>
#include <random>
#include <vector>

#include "platform/engine/drawable.h"

namespace nf::engine {

class ParticleEmitter : public DrawableOf<ParticleEmitter> {
  public:
    bool emitting = false;
    float rate = 40;        // sparks per second
    float lifetime = 0.6f;  // seconds
    float speed = 220;      // world units per second
    float sparkSize = 10;   // world units
    float spreadDegrees = 360;
    void update() override;
    void emit(std::vector<DrawCommand>& out) const override;

  private:
    struct Spark {
        Vec2 position, velocity;
        float age = 0;
        float size = 0;
    };
    std::vector<Spark> sparks_;
    float carry_ = 0;
    std::minstd_rand spread_{0x5eed};
};

}  // namespace nf::engine
