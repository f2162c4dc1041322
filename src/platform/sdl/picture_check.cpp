/*
 * Walks the container of a PNG or WebP picture chunk by chunk and answers with a sentence about
 * the first thing wrong, or an empty string. A file is read whole into memory and judged by the
 * same path as bytes already held. The leading bytes choose the walk: WebP goes to its own
 * function, the rest must carry the PNG signature. Both walks check a length against the bytes
 * left before reading what it spans, and both pass the size they find through one shared limit
 * test.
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

// Big-endian, as PNG stores numbers: 00 00 02 14 gives 532. The casts come before the shifts
// because a byte of 0x80 or more, promoted to int, would not fit after a shift by 24.
std::uint32_t be32(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 |
           std::uint32_t(p[3]);
}

std::uint32_t le32(const unsigned char* p) {
    return std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 |
           std::uint32_t(p[0]);
}

std::uint32_t le24(const unsigned char* p) {
    return std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | std::uint32_t(p[0]);
}

// The length test comes first, so a true answer also promises webpProblem the 12 header bytes it
// reads unchecked.
bool isWebp(std::span<const unsigned char> b) {
    return b.size() >= 12 && std::memcmp(b.data(), "RIFF", 4) == 0 &&
           std::memcmp(b.data() + 8, "WEBP", 4) == 0;
}

std::string sizeProblem(std::uint64_t width, std::uint64_t height) {
    // The sides are tested before the product: 8192 x 2048 is exactly kMaxPixels and passes, 8192
    // x 2049 does not.
    if (width == 0 || height == 0 || width > std::uint64_t(PictureCheck::kMaxSide) ||
        height > std::uint64_t(PictureCheck::kMaxSide) ||
        width * height > std::uint64_t(PictureCheck::kMaxPixels)) {
        return std::to_string(width) + " x " + std::to_string(height) +
               " pixels is more than a picture of the game may have";
    }
    return {};
}

// A WebP file: the RIFF container whole, its chunks inside it, and the picture's size read from
// the first chunk (a still picture, lossy or lossless; the extended header's canvas). WebP
// carries no checksums: its decoder refuses damaged data itself.
std::string webpProblem(std::span<const unsigned char> b) {
    constexpr std::size_t kRiffHeader = 12, kChunkHeader = 8;
    // The stored size leaves out the first 8 bytes. The sum is made in 64 bits so that a size near
    // 4 GB cannot wrap to a small one.
    const std::uint64_t riffEnd = std::uint64_t(le32(b.data() + 4)) + 8;
    if (riffEnd > b.size())
        return "the file is cut short";
    std::size_t at = kRiffHeader;
    std::string problem = "no picture header";
    bool first = true, picture = false;
    while (at < riffEnd) {
        if (riffEnd - at < kChunkHeader)
            return "the file is cut short";
        const unsigned char* type = b.data() + at;
        const std::uint32_t length = le32(type + 4);
        if (length > riffEnd - at - kChunkHeader)
            return "the file is cut short";
        const unsigned char* data = type + kChunkHeader;
        const bool lossy = std::memcmp(type, "VP8 ", 4) == 0;
        const bool lossless = std::memcmp(type, "VP8L", 4) == 0;
        if (first) {
            if (lossless && length >= 5 && data[0] == 0x2F) {
                // Two 14-bit fields, each holding the side less one: bits of 0 mean 1 x 1.
                const std::uint32_t bits = le32(data + 1);
                problem = sizeProblem((bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1);
            } else if (lossy && length >= 10 && data[3] == 0x9D && data[4] == 0x01 &&
                       data[5] == 0x2A) {
                // The sides are stored as they are, so 0 can occur here; the mask drops the two
                // scaling bits above each.
                problem = sizeProblem((data[6] | data[7] << 8) & 0x3FFF,
                                      (data[8] | data[9] << 8) & 0x3FFF);
            } else if (std::memcmp(type, "VP8X", 4) == 0 && length >= 10) {
                if ((data[0] & 0x02) != 0)
                    return "an animated picture";
                problem = sizeProblem(std::uint64_t(le24(data + 4)) + 1,
                                      std::uint64_t(le24(data + 7)) + 1);
            } else {
                return "no picture header";
            }
            if (!problem.empty())
                return problem;
            first = false;
        }
        // An extended header gives only the canvas size, so a picture chunk must still turn up in
        // the walk.
        picture = picture || lossy || lossless;
        // Chunks are padded to an even length. An odd last chunk without its padding byte leaves
        // `at` one past riffEnd, which just ends the loop.
        at += kChunkHeader + length + (length & 1);
    }
    return picture ? std::string() : "the file is cut short";
}

}  // namespace

std::uint32_t PictureCheck::chunkChecksum(std::span<const unsigned char> typeAndData) {
    // Built once, on the first call: entry n is the remainder of byte n after eight single-bit
    // steps, lowest bit first.
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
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
    if (isWebp(b))
        return webpProblem(b);
    if (b.size() < kSignature.size() || std::memcmp(b.data(), kSignature.data(), 8) != 0)
        return "not a PNG or WebP picture";
    std::size_t at = kSignature.size();
    bool first = true;
    while (true) {
        // `at` never passes the end, since each chunk was checked to fit, so this subtraction
        // cannot wrap; passing this test keeps the next one from wrapping too.
        if (b.size() - at < kChunkFrame)
            return "the file is cut short";
        const std::uint32_t length = be32(b.data() + at);
        const unsigned char* type = b.data() + at + 4;
        if (length > b.size() - at - kChunkFrame)
            return "the file is cut short";
        const std::uint32_t stored = be32(type + 4 + length);
        if (chunkChecksum({type, 4 + std::size_t(length)}) != stored)
            return "damaged data (a chunk's checksum does not match)";
        if (first) {
            if (std::memcmp(type, "IHDR", 4) != 0 || length != kHeaderData)
                return "no picture header";
            if (std::string wrong = sizeProblem(be32(type + 4), be32(type + 8)); !wrong.empty())
                return wrong;
            first = false;
        }
        at += kChunkFrame + length;
        // The closing chunk has had its checksum tested by now; bytes after it are not looked at.
        if (std::memcmp(type, "IEND", 4) == 0)
            return {};
    }
}

std::string PictureCheck::problemOfFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return "the file cannot be opened";
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    if (in.bad())
        return "the file cannot be read";
    return problem(bytes);
}

}  // namespace nf::sdl
