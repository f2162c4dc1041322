/*
 * Checks a PNG's structure before anything is decoded: signature, chunk lengths, chunk checksums
 * and the size given in the header. The file variant loads all bytes into memory and hands them to
 * the check on bytes, which walks chunk by chunk until IEND. The answer is a message for the first
 * problem met, or an empty string when there is none. Pixel data is never decompressed, so errors
 * inside it that match their checksum go unnoticed.
 */
#include "platform/sdl/picture_check.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace nf::sdl {

namespace {

constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kChunkFrame = 12;  // length, type and checksum around a chunk's data
constexpr std::size_t kHeaderData = 13;  // IHDR: width, height and five one-byte fields

// Each byte is widened before its shift; as a promoted signed int, a first byte of 0x80 or more
// would reach the sign bit.
std::uint32_t be32(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 |
           std::uint32_t(p[3]);
}

}  // namespace

std::uint32_t PictureCheck::chunkChecksum(std::span<const unsigned char> typeAndData) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            // One step per bit, lowest first: n = 128 shifts down to 1 in seven steps, and the
            // eighth gives 0xEDB88320.
            for (int k = 0; k < 8; ++k)
                c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (const unsigned char byte : typeAndData)
        c = table[(c ^ byte) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::string PictureCheck::problem(std::span<const unsigned char> b) {
    if (b.size() < kSignature.size() || std::memcmp(b.data(), kSignature.data(), 8) != 0)
        return "not a PNG picture";
    std::size_t at = kSignature.size();
    bool first = true;
    while (true) {
        // `at` never passes the end, so this subtraction cannot wrap.
        if (b.size() - at < kChunkFrame)
            return "the file is cut short";
        const std::uint32_t length = be32(b.data() + at);
        const unsigned char* type = b.data() + at + 4;
        // Subtracting on the right avoids adding to an untrusted length, and must follow the test
        // above.
        if (length > b.size() - at - kChunkFrame)
            return "the file is cut short";
        const std::uint32_t stored = be32(type + 4 + length);
        if (chunkChecksum({type, 4 + std::size_t(length)}) != stored)
            return "damaged data (a chunk's checksum does not match)";
        if (first) {
            if (std::memcmp(type, "IHDR", 4) != 0 || length != kHeaderData)
                return "no picture header";
            const std::uint32_t width = be32(type + 4), height = be32(type + 8);
            // Sides are bounded before they are multiplied.
            if (width == 0 || height == 0 || width > std::uint32_t(kMaxSide) ||
                height > std::uint32_t(kMaxSide) ||
                static_cast<long long>(width) * height > kMaxPixels) {
                return std::to_string(width) + " x " + std::to_string(height) +
                       " pixels is more than a picture of the game may have";
            }
            first = false;
        }
        // After IHDR, `at` goes from 8 to 8 + 12 + 13 = 33.
        at += kChunkFrame + length;
        // Bytes after IEND are ignored.
        if (std::memcmp(type, "IEND", 4) == 0)
            return {};
    }
}

std::string PictureCheck::problemOfFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return "the file cannot be opened";
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    if (in.bad())
        return "the file cannot be read";
    return problem(bytes);
}

}  // namespace nf::sdl
