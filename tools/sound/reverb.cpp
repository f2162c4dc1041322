/*
 * Adds a decaying room echo to a stereo buffer in place. Both channels are summed into one quiet
 * mono signal, which runs twice through eight damped combs side by side and then four all-passes
 * in a row. The second run has slightly longer delays, and that alone makes the tail stereo. The
 * dry sound keeps its level and the tail is added on top.
 */
#include "reverb.h"

#include <array>
#include <cmath>
#include <vector>

namespace nf::sound {

namespace {

constexpr std::array<std::size_t, 8> kCombs = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<std::size_t, 4> kAllPasses = {556, 441, 341, 225};
constexpr std::size_t kSpread = 23;  // right channel delays run this much longer
constexpr float kInputGain = 0.015F;
constexpr float kAllPassFeedback = 0.5F;

std::vector<float> tail(const std::vector<float>& input, std::size_t spread, float feedback,
                        float damp) {
    std::vector<float> out(input.size(), 0.0F);
    for (std::size_t length : kCombs) {
        std::vector<float> line(length + spread, 0.0F);
        std::size_t at = 0;
        float store = 0.0F;
        for (std::size_t i = 0; i < input.size(); ++i) {
            const float y = line[at];
            // A one-pole low-pass inside the loop: each trip round the line loses more treble than
            // bass, and `damp` 0 leaves it flat.
            store = y * (1.0F - damp) + store * damp;
            line[at] = input[i] + store * feedback;
            at = (at + 1) % line.size();
            out[i] += y;
        }
    }
    for (std::size_t length : kAllPasses) {
        std::vector<float> line(length + spread, 0.0F);
        std::size_t at = 0;
        for (float& v : out) {
            const float delayed = line[at];
            line[at] = v + delayed * kAllPassFeedback;
            v = delayed - v;
            at = (at + 1) % line.size();
        }
    }
    return out;
}

}  // namespace

void Reverb::apply(SampleBuffer& buffer, double room, double damp, float wet) {
    const double seconds = 0.4 + 2.6 * room;
    // Must come before `mono` is sized: the tail rings out in these added frames, 1.7 seconds of
    // them for `room` 0.5.
    buffer.ensure(buffer.frames() + SampleBuffer::framesOf(seconds));
    std::vector<float> mono(buffer.frames());
    for (std::size_t i = 0; i < buffer.frames(); ++i) {
        mono[i] = (buffer.left(i) + buffer.right(i)) * kInputGain;
    }
    // Must stay below 1 or the combs would never die away; `room` 1 gives 0.98.
    const auto feedback = static_cast<float>(0.7 + 0.28 * room);
    const auto damping = static_cast<float>(0.4 * damp);
    const std::vector<float> l = tail(mono, 0, feedback, damping);
    const std::vector<float> r = tail(mono, kSpread, feedback, damping);
    for (std::size_t i = 0; i < buffer.frames(); ++i) {
        buffer.left(i) += l[i] * wet;
        buffer.right(i) += r[i] * wet;
    }
}

}  // namespace nf::sound
