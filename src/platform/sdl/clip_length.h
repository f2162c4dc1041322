#pragma once
// ClipLength: how long a WAV or Ogg Vorbis file plays, read from its headers without decoding the
// sound. With no audio device open (headless runs, the simulator) this is all the game needs of a
// clip: the silent output ends a voice when its clip's time has run out.
//   WAV: the data chunk's byte count over the format chunk's bytes per second.
//   Ogg Vorbis: the granule position of the last page (total samples per channel) over the
//   sample rate of the identification header.
#include <filesystem>
#include <optional>
#include <span>

namespace nf::sdl {

class ClipLength {
  public:
    // Seconds, or nullopt when the bytes are neither a well-formed WAV nor an Ogg Vorbis stream.
    static std::optional<double> ofFile(std::span<const unsigned char> bytes);
    static std::optional<double> ofWav(std::span<const unsigned char> bytes);
    static std::optional<double> ofOggVorbis(std::span<const unsigned char> bytes);
    // The same read from a file without reading all of it: its first and last blocks (an Ogg
    // page is at most kOggPageMax bytes, so the last page header lies in the last block), or
    // the whole file when it is no larger than two blocks. nullopt also when it cannot be read.
    static std::optional<double> ofPath(const std::filesystem::path& file);
    static constexpr std::size_t kOggPageMax = 65307;
    // True when a WAV or Ogg file ends before its sound does: a WAV whose data chunk claims more
    // bytes than follow, an Ogg stream whose pages do not run whole to a last page marked as the
    // end of the stream. Such a file plays what it holds, and is reported.
    static bool cutShort(std::span<const unsigned char> bytes);
};

}  // namespace nf::sdl
