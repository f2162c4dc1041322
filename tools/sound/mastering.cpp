/*
 * Finishes rendered audio by one of two routes. finishLoop levels the whole render by RMS, limits
 * it and only then cuts out the middle pass; finishEffect trims, fades and scales a one-shot to a
 * fixed peak, then puts a short silence before it. Both filter out DC first, since an offset would
 * distort the levels measured afterwards. limit works in place and keeps no state between calls.
 */
#include "mastering.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace nf::sound {

namespace {

constexpr double kLookAheadSeconds = 0.003;
constexpr double kReleaseSeconds = 0.12;
constexpr double kDcCutHz = 18.0;
constexpr double kStartRampSeconds = 0.002;

}  // namespace

double Mastering::toLinear(double db) {
    return std::pow(10.0, db / 20.0);
}

// The floor turns zero into -180 dB instead of minus infinity.
double Mastering::toDb(double linear) {
    return 20.0 * std::log10(std::max(linear, 1e-9));
}

void Mastering::limit(SampleBuffer& buffer, float ceiling) {
    const std::size_t n = buffer.frames();
    const std::size_t ahead = SampleBuffer::framesOf(kLookAheadSeconds);
    std::vector<float> need(n);
    for (std::size_t i = 0; i < n; ++i) {
        const float level = std::max(std::abs(buffer.left(i)), std::abs(buffer.right(i)));
        need[i] = level > ceiling ? ceiling / level : 1.0F;
    }
    // The lowest gain needed anywhere in the next `ahead` frames ...
    std::vector<float> lowest(n);
    for (std::size_t i = 0; i < n; ++i) {
        float m = 1.0F;
        for (std::size_t j = i; j < std::min(n, i + ahead + 1); ++j) {
            m = std::min(m, need[j]);
        }
        lowest[i] = m;
    }
    // ... averaged over the look-ahead (a smooth dive that still reaches the peak's gain in
    // time), then released slowly.
    const auto release =
        static_cast<float>(1.0 - std::exp(-1.0 / (kReleaseSeconds * SampleBuffer::kRate)));
    double sum = 0.0;
    float gain = 1.0F;
    for (std::size_t i = 0; i < n; ++i) {
        sum += lowest[i];
        // The sum spans the last ahead + 1 entries of lowest. Each of those windows reaches frame
        // i, so their mean cannot exceed need[i] beyond rounding, and the min below settles the
        // rest. With a ceiling of 0.8 and a peak of 1.0, the gain glides to 0.8 by the peak.
        if (i > ahead) {
            sum -= lowest[i - ahead - 1];
        }
        const auto smooth =
            static_cast<float>(sum / static_cast<double>(std::min(i + 1, ahead + 1)));
        const float wanted = std::min(smooth, need[i]);
        gain = wanted < gain ? wanted : gain + (wanted - gain) * release;
        buffer.left(i) *= gain;
        buffer.right(i) *= gain;
    }
}

SampleBuffer Mastering::finishLoop(SampleBuffer render, std::size_t loopFrames) {
    const std::size_t fold = SampleBuffer::framesOf(kLoopCrossfadeSeconds);
    if (render.frames() < 2 * loopFrames + fold) {
        throw std::runtime_error("loop render shorter than two passes");
    }
    render.highPass(kDcCutHz);
    const double rms = render.rms(loopFrames, 2 * loopFrames);
    render.scale(static_cast<float>(toLinear(kMusicRmsDb) / std::max(rms, 1e-6)));
    // Limiting precedes the cut so that the gain runs on unbroken across the end of the pass, into
    // the frames used for the cross-fade.
    limit(render, static_cast<float>(toLinear(kCeilingDb)));
    SampleBuffer loop(loopFrames);
    for (std::size_t i = 0; i < loopFrames; ++i) {
        loop.left(i) = render.left(loopFrames + i);
        loop.right(i) = render.right(loopFrames + i);
    }
    for (std::size_t i = 0; i < fold; ++i) {
        // At i = 0 the loop holds the frame that followed its last one in the render.
        const float w = static_cast<float>(i) / static_cast<float>(fold);
        loop.left(i) = loop.left(i) * w + render.left(2 * loopFrames + i) * (1.0F - w);
        loop.right(i) = loop.right(i) * w + render.right(2 * loopFrames + i) * (1.0F - w);
    }
    return loop;
}

SampleBuffer Mastering::finishEffect(SampleBuffer sound, double fadeSeconds, double floorDb) {
    sound.highPass(kDcCutHz);
    const float p = sound.peak();
    if (p <= 0.0F) {
        throw std::runtime_error("effect rendered silent");
    }
    // The start is cut at the effect floor even for jingles; floorDb governs the tail alone.
    sound.trimLeadingSilence(static_cast<float>(p * toLinear(kEffectFloorDb)));
    sound.trimTrailingSilence(static_cast<float>(p * toLinear(floorDb)), fadeSeconds * 0.5);
    sound.fadeIn(kStartRampSeconds);
    sound.fadeOut(std::min(fadeSeconds, sound.seconds() * 0.3));
    // Scaling comes after the fades, which may have lowered the peak.
    sound.scale(static_cast<float>(toLinear(kEffectPeakDb) / sound.peak()));
    SampleBuffer out(SampleBuffer::framesOf(kLeadInSeconds));
    out.mix(sound, out.frames(), 1.0F);
    return out;
}

}  // namespace nf::sound
