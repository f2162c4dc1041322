#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

namespace nf::sound {

// A stereo piece of audio at the game's rate (44.1 kHz) held as floats in -1..1, the working
// form of every sound while it is made. It grows when something is mixed past its end, so a
// recipe can place layers freely. Reads the WAV files the soundfont renderer and the decoder
// write (16/24/32-bit PCM or 32-bit float, mono or stereo) and writes 16-bit PCM WAV with
// triangular dither for the encoder.
class SampleBuffer {
  public:
    static constexpr int kRate = 44100;

    SampleBuffer() = default;
    explicit SampleBuffer(std::size_t frames) : left_(frames, 0.0F), right_(frames, 0.0F) {}

    static SampleBuffer readWav(const std::filesystem::path& path);
    void writeWav(const std::filesystem::path& path) const;

    std::size_t frames() const { return left_.size(); }
    double seconds() const { return static_cast<double>(frames()) / kRate; }
    static std::size_t framesOf(double seconds);

    float& left(std::size_t i) { return left_[i]; }
    float& right(std::size_t i) { return right_[i]; }
    float left(std::size_t i) const { return left_[i]; }
    float right(std::size_t i) const { return right_[i]; }

    // Makes the buffer at least `frames` long, padding with silence.
    void ensure(std::size_t frames);
    void truncate(std::size_t frames);

    // Adds a mono signal at `offset` frames, panned (-1 left .. +1 right, constant power).
    void mixMono(const std::vector<float>& mono, std::size_t offset, float gain, float pan);
    // Adds another stereo buffer at `offset` frames.
    void mix(const SampleBuffer& other, std::size_t offset, float gain);

    void scale(float gain);
    // Linear ramps at the ends, in seconds; the ramp reaches exactly zero at the edge.
    void fadeIn(double seconds);
    void fadeOut(double seconds);
    // One-pole high-pass at `hz` on both channels: removes DC and sub-sonic drift.
    void highPass(double hz);
    // Cuts leading frames quieter than `floor` (linear) on both channels.
    void trimLeadingSilence(float floor);
    // Cuts the tail after the last frame louder than `floor`, keeping `keepSeconds` beyond it.
    void trimTrailingSilence(float floor, double keepSeconds);

    float peak() const;
    // Mean-square level over [from, to) frames (to = 0 means the end), as linear RMS.
    double rms(std::size_t from = 0, std::size_t to = 0) const;

  private:
    std::vector<float> left_;
    std::vector<float> right_;
};

}  // namespace nf::sound
