#include "platform/services/scripted_random.h"

#include "platform/services/mt_random.h"

namespace nf::services {

namespace {

// Takes the next scripted value, clamped into [lo, hi] (a reversed range means lo).
template <class T>
T takeScripted(std::deque<T>& queue, T lo, T hi, int& clamped) {
    T value = queue.front();
    queue.pop_front();
    if (hi < lo)
        hi = lo;
    if (value < lo || value > hi) {
        ++clamped;
        value = value < lo ? lo : hi;
    }
    return value;
}

}  // namespace

int ScriptedRandom::range(int lo, int hi) {
    if (ints_.empty())
        return MtRandom::rangeFrom(fallback_, lo, hi);
    return takeScripted(ints_, lo, hi, clamped_);
}

float ScriptedRandom::rangeReal(float lo, float hi) {
    if (reals_.empty())
        return MtRandom::rangeRealFrom(fallback_, lo, hi);
    return takeScripted(reals_, lo, hi, clamped_);
}

}  // namespace nf::services
