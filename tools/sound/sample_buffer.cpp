/*
 * Holds audio as two float vectors that are resized together, so a frame index is valid in both or
 * in neither. A WAV file is loaded whole, walked chunk by chunk and decoded to floats; mixing,
 * fading, filtering and trimming then change the samples in place, and writing turns them into
 * dithered 16-bit stereo. Levels may pass 1 between those steps, because only writing clamps them.
 * A file that cannot be opened, or whose layout is not supported, ends in a std::runtime_error.
 */
#include "sample_buffer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>
#include <random>
#include <stdexcept>
#include <string>

namespace nf::sound {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Reads `count` bytes, lowest first, as an unsigned number: 44 AC 00 00 gives 0xAC44, which is
// 44100. The bounds check turns a header cut short into an exception instead of a read past the
// end.
std::uint32_t readLe(const std::vector<unsigned char>& bytes, std::size_t at, int count) {
    if (at + static_cast<std::size_t>(count) > bytes.size()) {
        throw std::runtime_error("truncated WAV file");
    }
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    }
    return value;
}

void writeLe(std::ofstream& out, std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

float decodeSample(const std::vector<unsigned char>& bytes, std::size_t at, std::uint16_t format,
                   int bits) {
    if (format == kFormatFloat) {
        const std::uint32_t raw = readLe(bytes, at, 4);
        float value = 0.0F;
        std::memcpy(&value, &raw, sizeof value);
        return value;
    }
    const int count = bits / 8;
    std::uint32_t raw = readLe(bytes, at, count);
    // 8-bit WAV samples are unsigned with silence at 128, so they must not go through the sign
    // extension below.
    if (bits == 8) {
        return (static_cast<float>(raw) - 128.0F) / 128.0F;
    }
    // Sign-extend the little-endian integer of `bits` bits.
    const std::uint32_t sign = 1U << (bits - 1);
    // Flipping the sign bit and then subtracting it gives the signed value. For 16 bits, 0x8000
    // becomes 0 - 32768, so -1.0, and 0x7FFF becomes 65535 - 32768 = 32767, just under 1.0. The
    // 64-bit type leaves room for 32-bit samples.
    const auto value = static_cast<std::int64_t>(raw ^ sign) - static_cast<std::int64_t>(sign);
    return static_cast<float>(static_cast<double>(value) / static_cast<double>(sign));
}

}  // namespace

// Rounds to the nearest frame and treats a negative time as zero: 0.0125 seconds is 551.25 frames,
// so 551.
std::size_t SampleBuffer::framesOf(double seconds) {
    return static_cast<std::size_t>(std::llround(std::max(0.0, seconds) * kRate));
}

SampleBuffer SampleBuffer::readWav(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot open " + path.string());
    }
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        throw std::runtime_error(path.string() + " is not a WAV file");
    }
    std::uint16_t format = 0;
    int channels = 0;
    int bits = 0;
    std::size_t dataAt = 0;
    std::size_t dataSize = 0;
    // Chunks may come in any order and unknown ones are stepped over. The walk ends when fewer
    // than eight bytes, the room for an id and a size, are left.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id(reinterpret_cast<const char*>(bytes.data() + at), 4);
        const std::size_t size = readLe(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        if (id == "fmt ") {
            format = static_cast<std::uint16_t>(readLe(bytes, body, 2));
            channels = static_cast<int>(readLe(bytes, body + 2, 2));
            bits = static_cast<int>(readLe(bytes, body + 14, 2));
            // The extensible layout keeps the real format code at the start of its sub-format
            // field, 24 bytes into the chunk.
            if (format == kFormatExtensible) {
                format = static_cast<std::uint16_t>(readLe(bytes, body + 24, 2));
            }
            if (readLe(bytes, body + 4, 4) != kRate) {
                throw std::runtime_error(path.string() + " is not at 44100 Hz");
            }
        } else if (id == "data") {
            dataAt = body;
            // Some writers leave the size open while streaming: take what is there.
            dataSize = std::min(size, bytes.size() - body);
        }
        // Chunks are padded to an even length and the pad byte is not counted in `size`: a 5-byte
        // body moves the position on by 6.
        at = body + size + (size & 1U);
    }
    const bool known =
        (format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) ||
        (format == kFormatFloat && bits == 32);
    // A data body cannot start before byte 20, so `dataAt` 0 means no data chunk was found.
    // Without a format chunk `format` is still 0, which is not a known one either.
    if (!known || channels < 1 || channels > 2 || dataAt == 0) {
        throw std::runtime_error(path.string() + ": unsupported WAV layout");
    }
    const std::size_t step = static_cast<std::size_t>(bits / 8);
    const std::size_t frameBytes = step * static_cast<std::size_t>(channels);
    // The integer division drops an incomplete frame at the end of the data.
    SampleBuffer buffer(dataSize / frameBytes);
    for (std::size_t i = 0; i < buffer.frames(); ++i) {
        const std::size_t at = dataAt + i * frameBytes;
        buffer.left_[i] = decodeSample(bytes, at, format, bits);
        // A mono file fills both channels alike, so the other methods can count on stereo.
        buffer.right_[i] =
            channels == 2 ? decodeSample(bytes, at + step, format, bits) : buffer.left_[i];
    }
    return buffer;
}

void SampleBuffer::writeWav(const std::filesystem::path& path) const {
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
    constexpr int kChannels = 2;
    constexpr int kBytes = 2;
    // Ten frames make 40 data bytes and a RIFF size of 76: the 36 covers the header bytes that
    // follow the size field.
    const auto dataSize = static_cast<std::uint32_t>(frames() * kChannels * kBytes);
    out.write("RIFF", 4);
    writeLe(out, 36 + dataSize, 4);
    out.write("WAVEfmt ", 8);
    writeLe(out, 16, 4);
    writeLe(out, kFormatPcm, 2);
    writeLe(out, kChannels, 2);
    writeLe(out, kRate, 4);
    writeLe(out, kRate * kChannels * kBytes, 4);
    writeLe(out, kChannels * kBytes, 2);
    writeLe(out, kBytes * 8, 2);
    out.write("data", 4);
    writeLe(out, dataSize, 4);
    // Fixed seed: the same recipe always gives the same file.
    std::mt19937 noise(20240601U);
    std::uniform_real_distribution<float> half(-0.5F, 0.5F);
    auto quantise = [&](float v) {
        if (v == 0.0F) {
            return std::int16_t{0};  // true silence stays exactly silent
        }
        // Two uniform draws add up to triangular noise of at most one step either way. The clamp
        // comes after the noise, so 1.2, about 39320 when scaled, is written as 32767 instead of
        // wrapping round.
        const float scaled = v * 32767.0F + half(noise) + half(noise);
        return static_cast<std::int16_t>(std::clamp(std::lround(scaled), -32767L, 32767L));
    };
    // Both channels draw from the same generator, so the left-right order is part of what makes
    // the output repeatable.
    for (std::size_t i = 0; i < frames(); ++i) {
        writeLe(out, static_cast<std::uint16_t>(quantise(left_[i])), 2);
        writeLe(out, static_cast<std::uint16_t>(quantise(right_[i])), 2);
    }
}

void SampleBuffer::ensure(std::size_t frames) {
    if (frames > left_.size()) {
        left_.resize(frames, 0.0F);
        right_.resize(frames, 0.0F);
    }
}

void SampleBuffer::truncate(std::size_t frames) {
    if (frames < left_.size()) {
        left_.resize(frames);
        right_.resize(frames);
    }
}

// The factor of the square root of 2 makes the centre neutral: pan 0 gives both sides a gain of 1,
// while pan -1 gives the left about 1.41 and the right 0. Pans outside -1..1 are clamped.
void SampleBuffer::mixMono(const std::vector<float>& mono, std::size_t offset, float gain,
                           float pan) {
    // Growing first lets the loop below index both channels without checks.
    ensure(offset + mono.size());
    const double angle = (std::clamp(pan, -1.0F, 1.0F) + 1.0) * std::numbers::pi / 4.0;
    const auto gl = static_cast<float>(std::cos(angle) * std::numbers::sqrt2) * gain;
    const auto gr = static_cast<float>(std::sin(angle) * std::numbers::sqrt2) * gain;
    for (std::size_t i = 0; i < mono.size(); ++i) {
        left_[offset + i] += mono[i] * gl;
        right_[offset + i] += mono[i] * gr;
    }
}

void SampleBuffer::mix(const SampleBuffer& other, std::size_t offset, float gain) {
    ensure(offset + other.frames());
    for (std::size_t i = 0; i < other.frames(); ++i) {
        left_[offset + i] += other.left_[i] * gain;
        right_[offset + i] += other.right_[i] * gain;
    }
}

void SampleBuffer::scale(float gain) {
    for (std::size_t i = 0; i < frames(); ++i) {
        left_[i] *= gain;
        right_[i] *= gain;
    }
}

void SampleBuffer::fadeIn(double seconds) {
    // A fade longer than the sound is cut to its length. For an empty buffer `n` is 0 and the
    // loop, with its division, does not run.
    const std::size_t n = std::min(frames(), framesOf(seconds));
    for (std::size_t i = 0; i < n; ++i) {
        const auto g = static_cast<float>(i) / static_cast<float>(n);
        left_[i] *= g;
        right_[i] *= g;
    }
}

// The weight is squared, so the curve drops quickly and then flattens out: halfway through, the
// gain is about a quarter. With a single frame the divisor is held at 1 and that frame becomes
// silent.
void SampleBuffer::fadeOut(double seconds) {
    const std::size_t n = std::min(frames(), framesOf(seconds));
    const std::size_t start = frames() - n;
    for (std::size_t i = 0; i < n; ++i) {
        // The last frame gets weight 0: the sound ends on silence.
        const auto g =
            static_cast<float>(n - 1 - i) / static_cast<float>(std::max<std::size_t>(1, n - 1));
        left_[start + i] *= g * g;
        right_[start + i] *= g * g;
    }
}

void SampleBuffer::highPass(double hz) {
    const auto a = static_cast<float>(std::exp(-2.0 * std::numbers::pi * hz / kRate));
    for (auto* channel : {&left_, &right_}) {
        float prevIn = 0.0F;
        float prevOut = 0.0F;
        for (float& v : *channel) {
            // A steady input makes `v - prevIn` zero, so only the old output is left and shrinks
            // by `a` each frame; at 20 Hz `a` is about 0.997. `prevIn` must take the input before
            // `v` is overwritten.
            const float out = a * (prevOut + v - prevIn);
            prevIn = v;
            prevOut = out;
            v = out;
        }
    }
}

// A frame stays as soon as one channel reaches `floor`, which keeps the two sides aligned. The
// rest moves down to frame 0, and a wholly quiet buffer ends up empty.
void SampleBuffer::trimLeadingSilence(float floor) {
    std::size_t first = 0;
    while (first < frames() && std::abs(left_[first]) < floor && std::abs(right_[first]) < floor) {
        ++first;
    }
    left_.erase(left_.begin(), left_.begin() + static_cast<std::ptrdiff_t>(first));
    right_.erase(right_.begin(), right_.begin() + static_cast<std::ptrdiff_t>(first));
}

// Scans back from the end for the last frame that reaches `floor` on either side. The result is
// never longer than the buffer; if everything is quiet, up to `keepSeconds` of it remains.
void SampleBuffer::trimTrailingSilence(float floor, double keepSeconds) {
    std::size_t last = frames();
    while (last > 0 && std::abs(left_[last - 1]) < floor && std::abs(right_[last - 1]) < floor) {
        --last;
    }
    truncate(std::min(frames(), last + framesOf(keepSeconds)));
}

float SampleBuffer::peak() const {
    float p = 0.0F;
    for (std::size_t i = 0; i < frames(); ++i) {
        p = std::max({p, std::abs(left_[i]), std::abs(right_[i])});
    }
    return p;
}

double SampleBuffer::rms(std::size_t from, std::size_t to) const {
    // An end past the buffer is pulled back to its length, and an empty range gives 0 below
    // instead of dividing by zero.
    to = to == 0 ? frames() : std::min(to, frames());
    if (from >= to) {
        return 0.0;
    }
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        sum +=
            static_cast<double>(left_[i]) * left_[i] + static_cast<double>(right_[i]) * right_[i];
    }
    // The factor 2 counts both channels, so a constant 0.5 on both sides measures 0.5.
    return std::sqrt(sum / (2.0 * static_cast<double>(to - from)));
}

}  // namespace nf::sound
