#include "sim/piece_fade.h"

#include <bit>
#include <cstdint>

#include "bingo/butterfly_flight.h"

namespace nf::sim {

namespace {

using bingo::ButterflyFlight;

// A value of the fade in whole units of 2^-32.
using Fixed = std::int64_t;
constexpr int kUnitBits = 32;
constexpr int kMantissa = 24;                         // bits a float holds
constexpr Fixed kExactBelow = Fixed{1} << kMantissa;  // below this every unit is a float
// Largest fade value handled: the sums stay far below it (the peaks are under 1).
constexpr Fixed kLimit = Fixed{1} << (kUnitBits + 4);

// A float times 2^32 is exact in a double; within the limit it is a whole number of units when
// its truncation gives it back.
constexpr std::optional<Fixed> toFixed(float v) {
    const double scaled = static_cast<double>(v) * static_cast<double>(Fixed{1} << kUnitBits);
    const auto limit = static_cast<double>(kLimit);
    if (!(scaled < limit && scaled > -limit) ||
        static_cast<double>(static_cast<Fixed>(scaled)) != scaled)
        return std::nullopt;
    return static_cast<Fixed>(scaled);
}

// The fade's own constants in units, worked out once.
constexpr std::optional<Fixed> kMissedPeak = toFixed(ButterflyFlight::kMissedPeak);
constexpr std::optional<Fixed> kCaughtPeak = toFixed(ButterflyFlight::kCaughtPeak);
constexpr std::optional<Fixed> kFadeOut = toFixed(ButterflyFlight::kFadeOutPerFrame);
static_assert(kMissedPeak && kCaughtPeak && kFadeOut);

// Bits of the spacing of the floats in the power-of-two band that holds `v` (v >= 0): the
// spacing is 2^bits units.
int gridBits(Fixed v) {
    if (v < kExactBelow)
        return 0;
    return std::bit_width(static_cast<std::uint64_t>(v)) - kMantissa;
}

// Rounds `v` (>= 0) to a multiple of 2^bits as a float sum does: to nearest, ties to the even
// multiple.
Fixed roundTo(Fixed v, int bits) {
    if (bits == 0)
        return v;
    const Fixed g = Fixed{1} << bits;
    Fixed q = v >> bits;
    const Fixed r = v & (g - 1);
    if (2 * r > g || (2 * r == g && (q & 1) != 0))
        ++q;
    return q << bits;
}

// a / b rounded down, for 0 <= a < 2^40 and 0 < b: through a double division, which is several
// times quicker than an integer one, then put right where the rounding of the double landed on
// the next whole number.
Fixed quotient(Fixed a, Fixed b) {
    Fixed q = static_cast<Fixed>(static_cast<double>(a) / static_cast<double>(b));
    if (q * b > a)
        --q;
    else if ((q + 1) * b <= a)
        ++q;
    return q;
}

// The float sum of `a` and `b`: the exact sum rounded in its own band.
Fixed floatSum(Fixed a, Fixed b) {
    const Fixed t = a + b;
    if (t < 0)
        return -roundTo(-t, gridBits(-t));
    return roundTo(t, gridBits(t));
}

struct Run {
    int frames = 0;
    Fixed value = 0;
};

// Frames of v = float(v + step) from `v` until v >= goal (step > 0) or v < goal (step < 0),
// counting the frame that gets there; and the value then. The sums of one band are all rounded
// to the band's spacing, so from a multiple of it the change of a frame is the same every frame
// (when the step falls half-way between two multiples, the first change can differ: that frame
// is rounded on its own). Runs of equal changes are counted at once.
Run framesUntil(Fixed v, Fixed step, Fixed goal) {
    const bool rising = step > 0;
    auto done = [&](Fixed x) { return rising ? x >= goal : x < goal; };
    int frames = 0;
    while (true) {
        v = floatSum(v, step);
        ++frames;
        if (done(v))
            return {frames, v};
        if (!rising && v < kExactBelow) {
            // Below 2^-8 every difference is exact: the same change each frame until below 0.
            const Fixed n = quotient(v - goal, -step) + 1;
            return {frames + static_cast<int>(n), v + n * step};
        }
        Fixed bandLow = 0, bandHigh = kExactBelow;
        int bits = 0;
        if (v >= kExactBelow) {
            const int top = std::bit_width(static_cast<std::uint64_t>(v)) - 1;
            bandLow = Fixed{1} << top;
            bandHigh = bandLow << 1;
            bits = top + 1 - kMantissa;
        }
        // v is a multiple of the band's spacing, so a sum inside the band rounds the step alone:
        // unless the step falls half-way between two multiples, every frame there changes v by
        // the step so rounded, and no frame needs to be summed to find it. (A sum that leaves the
        // band leaves no room in it below, and that frame is rounded on its own.)
        const Fixed half = bits == 0 ? 0 : Fixed{1} << (bits - 1);
        const Fixed magnitude = rising ? step : -step;
        Fixed d = 0;
        if (bits != 0 && (magnitude & ((half << 1) - 1)) == half) {
            d = floatSum(v, step) - v;
            if (d == 0 || floatSum(v + d, step) - (v + d) != d)
                continue;  // the first frame after a tie: round it on its own
        } else {
            d = rising ? roundTo(magnitude, bits) : -roundTo(magnitude, bits);
            if (d == 0)
                continue;
        }
        if (rising) {
            // Frame j's sum v + (j - 1) d + step must stay below the band's top.
            const Fixed room = bandHigh - 1 - v - step;
            if (room < 0)
                continue;
            const Fixed inBand = quotient(room, d) + 1;
            // The goal is reached in this band when ceil((goal - v) / d) <= inBand, that is when
            // goal - v <= inBand d: the frames to it are divided out only then.
            if (goal - v <= inBand * d) {
                const Fixed toGoal = quotient(goal - v + d - 1, d);
                return {frames + static_cast<int>(toGoal), v + toGoal * d};
            }
            v += inBand * d;
            frames += static_cast<int>(inBand);
        } else {
            // Frame j's sum must stay at or above the band's bottom (which is above 0).
            const Fixed room = v + step - bandLow;
            if (room < 0)
                continue;
            const Fixed inBand = quotient(room, -d) + 1;
            v += inBand * d;
            frames += static_cast<int>(inBand);
        }
    }
}

}  // namespace

std::optional<int> PieceFade::frames(bool caught, float fadeIn) {
    const std::optional<Fixed> step = toFixed(fadeIn);
    if (!step || *step <= 0 || *step >= *kMissedPeak)
        return std::nullopt;
    if (caught)
        return framesUntil(0, *step, *kCaughtPeak).frames;
    // The frame that reaches the peak turns the fade; from the value there it fades out.
    const Run in = framesUntil(0, *step, *kMissedPeak);
    return in.frames + framesUntil(in.value, -*kFadeOut, 0).frames;
}

int PieceFade::steppedFrames(bool caught, float fadeIn) {
    ButterflyFlight flight;
    flight.st = caught ? ButterflyFlight::kCaught : ButterflyFlight::kMissed;
    flight.fade = 0;
    flight.fadeStep = fadeIn;
    int frames = 1;
    while (flight.pieceFrame(1.0f / 60.0f) == ButterflyFlight::Event::None)
        ++frames;
    return frames;
}

}  // namespace nf::sim
