#pragma once
// PictureCheck: whether a picture file is a whole PNG or WebP picture the game can hold, found
// from its bytes before anything is decoded. The decoder would otherwise take a header's word
// for the size (a file claiming 65535 x 65535 pixels asks for 16 GB) and report a cut or damaged
// file on standard error by itself, beside the game's own warning.
//   - the PNG signature, then chunks whose lengths stay inside the file, each with a matching
//     checksum, up to the closing IEND chunk;
//   - an IHDR chunk first, with a width and a height of at least 1, neither above kMaxSide and
//     together no more than kMaxPixels (the largest shipped picture, 532 x 3800, is about an
//     eighth of that);
//   - or a WebP file (the web build's pictures): the RIFF container as long as it says, chunks
//     inside it, a still picture whose first chunk gives a size within the same limits.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace nf::sdl {

class PictureCheck {
  public:
    static constexpr int kMaxSide = 8192;
    static constexpr long long kMaxPixels = 16LL * 1024 * 1024;

    // Empty when the bytes are a whole PNG or WebP picture of a size the game can hold, else what
    // is wrong.
    static std::string problem(std::span<const unsigned char> bytes);
    // The same for a file; a file that cannot be read is a problem too.
    static std::string problemOfFile(const std::filesystem::path& file);
    // The checksum a PNG chunk carries (CRC-32), over its type and its data.
    static std::uint32_t chunkChecksum(std::span<const unsigned char> typeAndData);
};

}  // namespace nf::sdl
