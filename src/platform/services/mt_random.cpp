/*
 * Runs draws through the header's shared templates on engine_; an empty range returns lo and uses
 * no output.
 */
#include "platform/services/mt_random.h"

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

}  // namespace nf::services
