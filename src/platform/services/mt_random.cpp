#include "platform/services/mt_random.h"

#include <limits>

namespace nf::services {

std::uint32_t MtRandom::freshSeed() {
    std::random_device device;
    return device();
}

int MtRandom::range(int lo, int hi) {
    return rangeFrom(engine_, lo, hi);
}

float MtRandom::rangeReal(float lo, float hi) {
    return rangeRealFrom(engine_, lo, hi);
}

int MtRandom::rangeFrom(std::mt19937& source, int lo, int hi) {
    if (hi <= lo)
        return lo;
    // Width of the range minus one, in unsigned arithmetic so the full int range fits.
    const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(hi) - lo);
    std::uint32_t draw = 0;
    if (span == std::numeric_limits<std::uint32_t>::max()) {
        draw = static_cast<std::uint32_t>(source());
    } else {
        // Rejection keeps every value equally likely: drop the raw draws of the incomplete top
        // bucket.
        const std::uint64_t buckets = std::uint64_t{span} + 1;
        const std::uint64_t limit = (std::uint64_t{1} << 32) / buckets * buckets;
        std::uint64_t raw = 0;
        do {
            raw = static_cast<std::uint32_t>(source());
        } while (raw >= limit);
        draw = static_cast<std::uint32_t>(raw % buckets);
    }
    return static_cast<int>(static_cast<std::int64_t>(lo) + draw);
}

float MtRandom::rangeRealFrom(std::mt19937& source, float lo, float hi) {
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
