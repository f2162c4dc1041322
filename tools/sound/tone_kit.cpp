/*
 * Makes the raw mono sounds that effects are built from: gliding tones, chimes, bells, plucked
 * strings, filtered noise and falling thumps. Each generator turns its length into frames,
 * computes one sample per frame and shapes it with the shared `envelope`. The chime, pluck and
 * noise generators also draw from the kit's random state, so the order in which they are called on
 * one kit changes their output. A length of zero gives an empty vector.
 */
#include "tone_kit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sample_buffer.h"

namespace nf::sound {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kMinAttack = 0.001;
constexpr double kRelease = 0.012;

std::size_t framesOf(double seconds) {
    return SampleBuffer::framesOf(seconds);
}

// Attack ramp, exponential decay, and a release that ends exactly on zero.
double envelope(std::size_t i, std::size_t n, double attack, double decay) {
    // `i` must be below `n`, as the subtraction further down is unsigned. With attack 0.01 and
    // decay 0.1 the level peaks at 0.01 seconds and is down to about 0.37 at 0.11. A sound shorter
    // than the 12 ms release is already being faded at its first frame.
    const double t = static_cast<double>(i) / SampleBuffer::kRate;
    const double a = std::max(attack, kMinAttack);
    double g = t < a ? t / a : std::exp(-(t - a) / std::max(decay, 1e-4));
    const double remaining = static_cast<double>(n - i) / SampleBuffer::kRate;
    if (remaining < kRelease) {
        g *= remaining / kRelease;
    }
    return g;
}

double waveAt(ToneKit::Wave wave, double phase) {
    // Phase is counted in whole cycles, so only its fraction matters: 3.25 is a quarter of the way
    // through a wave.
    const double x = phase - std::floor(phase);
    switch (wave) {
        case ToneKit::Wave::Sine:
            return std::sin(kTwoPi * x);
        case ToneKit::Wave::Triangle:
            return 4.0 * std::abs(x - 0.5) - 1.0;
        // Dividing by tanh(3) brings the flattened peaks back to exactly 1 and -1.
        case ToneKit::Wave::SoftSquare:
            return std::tanh(3.0 * std::sin(kTwoPi * x)) / std::tanh(3.0);
        // The four sines peak at about 1.53 together, so the factor 0.6 keeps the wave near 0.92.
        case ToneKit::Wave::Saw:
            // Two odd harmonics short of a saw: bright without the aliasing of a true ramp.
            return (std::sin(kTwoPi * x) + std::sin(2 * kTwoPi * x) / 2 +
                    std::sin(3 * kTwoPi * x) / 3 + std::sin(4 * kTwoPi * x) / 4) *
                   0.6;
    }
    return 0.0;
}

}  // namespace

// The result is at least 0 and below 1. The state must not start at zero, because the shifts would
// then give zero for ever.
double ToneKit::random() {
    // xorshift32: portable, so the files come out identical on every machine.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 4294967296.0;
}

std::vector<float> ToneKit::tone(Wave wave, double fromHz, double toHz, double seconds,
                                 double attack, double decay) {
    const std::size_t n = framesOf(seconds);
    std::vector<float> out(n);
    double phase = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double k = static_cast<double>(i) / static_cast<double>(n);
        // The glide is even in pitch, not in hertz: from 200 to 800 it passes 400 halfway. Both
        // ends must be above zero. Summing the phase frame by frame keeps the wave unbroken while
        // the frequency moves.
        const double hz = fromHz * std::pow(toHz / fromHz, k);
        phase += hz / SampleBuffer::kRate;
        out[i] = static_cast<float>(waveAt(wave, phase) * envelope(i, n, attack, decay));
    }
    return out;
}

std::vector<float> ToneKit::chime(double hz, double seconds, double brightness) {
    // Partials of a struck bar, each with its weight and how much faster it dies.
    struct Partial {
        double ratio;
        double weight;
        double speed;
    };
    constexpr Partial kPartials[] = {{1.0, 1.0, 1.0},
                                     {2.756, 0.5, 2.2},
                                     {5.404, 0.28, 3.6},
                                     {8.933, 0.15, 5.5},
                                     {13.34, 0.08, 8.0}};
    const std::size_t n = framesOf(seconds);
    std::vector<float> out(n, 0.0F);
    const double decay = seconds / 4.0;
    for (const Partial& p : kPartials) {
        const double f = hz * p.ratio;
        // Partials this high are left out to stay well below half the sample rate. At 2000 Hz the
        // fourth would be 17866 Hz and is skipped, along with its random draw.
        if (f > 16000.0) {
            continue;
        }
        // Brightness scales the overtones only; the fundamental keeps its full weight. At
        // brightness 1 the weights add up to 2.01, so a chime can pass 1.
        const double w = p.ratio == 1.0 ? p.weight : p.weight * brightness;
        const double start = random();
        for (std::size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / SampleBuffer::kRate;
            out[i] += static_cast<float>(w * std::sin(kTwoPi * (f * t + start)) *
                                         envelope(i, n, 0.0015, decay / p.speed));
        }
    }
    return out;
}

std::vector<float> ToneKit::bell(double hz, double seconds, double index) {
    const std::size_t n = framesOf(seconds);
    std::vector<float> out(n);
    const double decay = seconds / 3.5;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / SampleBuffer::kRate;
        const double env = envelope(i, n, 0.001, decay);
        // The modulation dies twice as fast as the loudness, so the strike is rich in overtones
        // and the ring ends close to a pure tone.
        const double mod = index * std::exp(-t / (decay * 0.5)) * std::sin(kTwoPi * hz * 1.4 * t);
        const double hum = 0.25 * std::sin(kTwoPi * hz * 0.5 * t);  // the low strike tone
        // Tone and hum reach 1.25 at most, and the division brings that back to 1.
        out[i] = static_cast<float>((std::sin(kTwoPi * hz * t + mod) + hum) * env / 1.25);
    }
    return out;
}

std::vector<float> ToneKit::pluck(double hz, double seconds, double damping) {
    const std::size_t n = framesOf(seconds);
    // One cycle of the string in whole frames, rounded down: 440 Hz gives 100. At least two cells
    // are needed for the averaging below, and `hz` must be above zero.
    const auto period = static_cast<std::size_t>(std::max(2.0, SampleBuffer::kRate / hz));
    std::vector<double> line(period);
    for (double& v : line) {
        v = random() * 2.0 - 1.0;
    }
    // Soften the excitation: a harp is plucked by a finger, not a pick.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 1; i < period; ++i) {
            line[i] = 0.5 * (line[i] + line[i - 1]);
        }
    }
    std::vector<float> out(n);
    std::size_t at = 0;
    // Damping 0 keeps the plain average of two neighbours; damping 1 gives 0.49, a further loss of
    // 2 percent on each trip round the line.
    const double keep = 0.5 * (1.0 - damping * 0.02);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t next = (at + 1) % period;
        const double v = line[at];
        line[at] = keep * (line[at] + line[next]);
        at = next;
        // With a decay ten times the length the envelope is nearly flat, so the string's own
        // losses shape the sound.
        out[i] = static_cast<float>(v * envelope(i, n, 0.001, seconds * 10.0));
    }
    return out;
}

std::vector<float> ToneKit::noise(double fromHz, double toHz, double q, double seconds,
                                  double attack, double decay) {
    const std::size_t n = framesOf(seconds);
    std::vector<float> out(n);
    // Trapezoidal state-variable filter, band-pass output: stable up to the top of the band.
    double ic1 = 0.0;
    double ic2 = 0.0;
    const double k = 1.0 / q;
    for (std::size_t i = 0; i < n; ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(n);
        // The cap keeps the tangent below finite, as it grows without limit towards half the
        // sample rate.
        const double centre = std::min(fromHz * std::pow(toHz / fromHz, x), 16000.0);
        const double g = std::tan(std::numbers::pi * centre / SampleBuffer::kRate);
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v3 = (random() * 2.0 - 1.0) - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        // Both memories are updated only after `v1` and `v2` have been computed from their old
        // values.
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        // Multiplying by `k` levels the filter's peak, so a narrow band is not louder at its
        // centre than a wide one.
        out[i] = static_cast<float>(v1 * k * 2.0 * envelope(i, n, attack, decay));
    }
    return out;
}

std::vector<float> ToneKit::drop(double fromHz, double toHz, double seconds, double decay) {
    const std::size_t n = framesOf(seconds);
    std::vector<float> out(n);
    double phase = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / SampleBuffer::kRate;
        // The fall has a fixed time constant of 60 ms whatever the length: from 150 to 50 Hz it is
        // at about 87 Hz after 0.06 seconds. No ratio is taken, so `toHz` may be zero here, unlike
        // in `tone`.
        const double hz = toHz + (fromHz - toHz) * std::exp(-t / 0.06);
        phase += hz / SampleBuffer::kRate;
        out[i] = static_cast<float>(std::sin(kTwoPi * phase) * envelope(i, n, 0.002, decay));
    }
    return out;
}

}  // namespace nf::sound
