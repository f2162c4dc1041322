#pragma once
// ParticleEmitter: small additive sparks spraying from the object while `emitting` is on. Sparks
// already in the air live out their time when emission stops. Driven by the engine's frame time;
// its random spread uses the launch's random source.
#include <vector>

#include "platform/engine/drawable.h"

namespace nf::engine {

class ParticleEmitter : public DrawableOf<ParticleEmitter> {
public:
    bool emitting = false;
    float rate = 40;          // sparks per second
    float lifetime = 0.6f;    // seconds
    float speed = 220;        // world units per second
    float sparkSize = 10;     // world units
    float spreadDegrees = 360;
    void update() override;
    void emit(std::vector<DrawCommand>& out) const override;

private:
    struct Spark {
        Vec2 position, velocity;
        float age = 0;
    };
    std::vector<Spark> sparks_;
    float carry_ = 0;
};

}  // namespace nf::engine
