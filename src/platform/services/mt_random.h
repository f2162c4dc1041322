#pragma once
// MtRandom: the game's random source, a 32-bit Mersenne Twister seeded once at start (the seed is
// written to the log so a run can be replayed). Draws are formed from the raw 32-bit outputs here
// rather than by the standard distributions, so a seed gives the same game with every compiler.
#include <array>
#include <cstdint>
#include <limits>
#include <random>

#include "platform/services/random.h"

namespace nf::services {

// Mt19937: the standard 32-bit Mersenne Twister (the same outputs as std::mt19937 for the same
// seed), with the state refill written without a branch on each word's low bit: that bit is
// random, and as a branch it was mispredicted about every other word.
class Mt19937 {
  public:
    using result_type = std::uint32_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return 0xFFFFFFFFu; }

    explicit Mt19937(std::uint32_t seed) {
        x_[0] = seed;
        for (std::uint32_t i = 1; i < kN; ++i)
            x_[i] = 1812433253u * (x_[i - 1] ^ (x_[i - 1] >> 30)) + i;
    }

    result_type operator()() {
        if (p_ >= kN)
            refill();
        return out_[p_++];
    }

  private:
    static constexpr std::uint32_t kN = 624, kM = 397;
    static std::uint32_t mix(std::uint32_t upper, std::uint32_t lower, std::uint32_t far) {
        const std::uint32_t y = (upper & 0x80000000u) | (lower & 0x7FFFFFFFu);
        return far ^ (y >> 1) ^ ((0u - (y & 1u)) & 0x9908B0DFu);
    }
    void refill() {
        std::uint32_t i = 0;
        for (; i < kN - kM; ++i)
            x_[i] = mix(x_[i], x_[i + 1], x_[i + kM]);
        for (; i < kN - 1; ++i)
            x_[i] = mix(x_[i], x_[i + 1], x_[i + kM - kN]);
        x_[kN - 1] = mix(x_[kN - 1], x_[0], x_[kM - 1]);
        // The whole refill is tempered at once (the loop runs on vector registers), so that a
        // draw is a single load.
        for (i = 0; i < kN; ++i)
            out_[i] = temper(x_[i]);
        p_ = 0;
    }
    static std::uint32_t temper(std::uint32_t z) {
        z ^= z >> 11;
        z ^= (z << 7) & 0x9D2C5680u;
        z ^= (z << 15) & 0xEFC60000u;
        return z ^ (z >> 18);
    }

    std::array<std::uint32_t, kN> x_{};
    std::array<std::uint32_t, kN> out_{};  // the refill's words, tempered
    std::uint32_t p_ = kN;
};

class MtRandom : public Random {
  public:
    explicit MtRandom(std::uint32_t seed) : seed_(seed), engine_(seed) {}
    // A seed from the system's entropy source, for runs not given one.
    static std::uint32_t freshSeed();

    std::uint32_t seed() const { return seed_; }
    int range(int lo, int hi) override;
    float rangeReal(float lo, float hi) override;

    // The shared arithmetic of both draws over any 32-bit source (ScriptedRandom reuses it).
    template <typename Source>
    static int rangeFrom(Source& source, int lo, int hi);
    template <typename Source>
    static float rangeRealFrom(Source& source, float lo, float hi);

  private:
    std::uint32_t seed_;
    Mt19937 engine_;
};

template <typename Source>
inline int MtRandom::rangeFrom(Source& source, int lo, int hi) {
    if (hi <= lo)
        return lo;
    // Width of the range minus one, in unsigned arithmetic so the full int range fits.
    const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(hi) - lo);
    std::uint32_t draw = 0;
    if (span == std::numeric_limits<std::uint32_t>::max()) {
        draw = static_cast<std::uint32_t>(source());
    } else {
        // Rejection keeps every value equally likely: drop the raw draws of the incomplete top
        // bucket, the last 2^32 mod buckets values (32-bit arithmetic: buckets < 2^32 here).
        const std::uint32_t buckets = span + 1;
        const std::uint32_t incomplete = (0u - buckets) % buckets;
        std::uint32_t raw = 0;
        do {
            raw = static_cast<std::uint32_t>(source());
        } while (raw > std::numeric_limits<std::uint32_t>::max() - incomplete);
        draw = raw % buckets;
    }
    return static_cast<int>(static_cast<std::int64_t>(lo) + draw);
}

template <typename Source>
inline float MtRandom::rangeRealFrom(Source& source, float lo, float hi) {
    if (hi <= lo)
        return lo;
    // Raw / max gives a closed [0, 1]: both ends can be drawn.
    const double unit = double(static_cast<std::uint32_t>(source())) /
                        double(std::numeric_limits<std::uint32_t>::max());
    const double value = double(lo) + (double(hi) - double(lo)) * unit;
    const auto out = static_cast<float>(value);
    return out > hi ? hi : (out < lo ? lo : out);
}

}  // namespace nf::services
