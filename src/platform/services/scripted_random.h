#pragma once
// ScriptedRandom: a random source for tests that returns the given values in order (integers for
// range(), reals for rangeReal(), each from its own queue) and falls back to a seeded generator
// once a queue is empty. A scripted value outside the asked bounds is clamped into them and
// counted, so a test can assert that its script matched the draws the game made.
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <random>

#include "platform/services/random.h"

namespace nf::services {

class ScriptedRandom : public Random {
  public:
    explicit ScriptedRandom(std::uint32_t fallbackSeed = 1) : fallback_(fallbackSeed) {}

    void push(int value) { ints_.push_back(value); }
    void push(std::initializer_list<int> values) { ints_.insert(ints_.end(), values); }
    void pushReal(float value) { reals_.push_back(value); }

    int range(int lo, int hi) override;
    float rangeReal(float lo, float hi) override;

    std::size_t pendingInts() const { return ints_.size(); }
    int clampedDraws() const { return clamped_; }

  private:
    std::deque<int> ints_;
    std::deque<float> reals_;
    std::mt19937 fallback_;
    int clamped_ = 0;
};

}  // namespace nf::services
