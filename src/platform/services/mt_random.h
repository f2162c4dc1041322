#pragma once
// MtRandom: the game's random source, a 32-bit Mersenne Twister seeded once at start (the seed is
// written to the log so a run can be replayed). Draws are formed from the raw 32-bit outputs here
// rather than by the standard distributions, so a seed gives the same game with every compiler.
#include <cstdint>
#include <random>

#include "platform/services/random.h"

namespace nf::services {

class MtRandom : public Random {
  public:
    explicit MtRandom(std::uint32_t seed) : seed_(seed), engine_(seed) {}
    // A seed from the system's entropy source, for runs not given one.
    static std::uint32_t freshSeed();

    std::uint32_t seed() const { return seed_; }
    int range(int lo, int hi) override;
    float rangeReal(float lo, float hi) override;

    // The shared arithmetic of both draws over any 32-bit source (ScriptedRandom reuses it).
    static int rangeFrom(std::mt19937& source, int lo, int hi);
    static float rangeRealFrom(std::mt19937& source, float lo, float hi);

  private:
    std::uint32_t seed_;
    std::mt19937 engine_;
};

}  // namespace nf::services
