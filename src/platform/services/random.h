#pragma once
// Random: the game's uniform draws. Integer ranges include both bounds; real ranges are closed.

namespace nf::services {

class Random {
  public:
    virtual ~Random() = default;
    // Uniform integer in [lo, hi], both inclusive. lo > hi is a caller error; lo is returned.
    virtual int range(int lo, int hi) = 0;
    // Uniform real in [lo, hi].
    virtual float rangeReal(float lo, float hi) = 0;
};

}  // namespace nf::services
