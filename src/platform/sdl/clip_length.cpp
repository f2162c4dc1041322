#include "platform/sdl/clip_length.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace nf::sdl {

namespace {

std::uint32_t le32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

std::uint64_t le64(const unsigned char* p) {
    return std::uint64_t(le32(p)) | std::uint64_t(le32(p + 4)) << 32;
}

bool tagAt(std::span<const unsigned char> b, std::size_t at, const char* tag) {
    const std::size_t n = std::strlen(tag);
    return at + n <= b.size() && std::memcmp(b.data() + at, tag, n) == 0;
}

constexpr std::size_t kOggPageHeader = 27;    // bytes before the segment table
constexpr std::size_t kOggFlagsOffset = 5;    // within the page header
constexpr std::size_t kOggGranuleOffset = 6;  // within the page header
constexpr unsigned char kOggEndOfStream = 0x04;
constexpr std::size_t kVorbisRateOffset = 12;  // within the identification packet
constexpr std::uint64_t kNoGranule = ~std::uint64_t{0};

}  // namespace

std::optional<double> ClipLength::ofWav(std::span<const unsigned char> b) {
    if (!tagAt(b, 0, "RIFF") || !tagAt(b, 8, "WAVE"))
        return std::nullopt;
    std::uint32_t bytesPerSecond = 0;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::uint32_t size = le32(b.data() + at + 4);
        const std::size_t body = at + 8;
        if (tagAt(b, at, "fmt ") && size >= 16 && body + 16 <= b.size()) {
            bytesPerSecond = le32(b.data() + body + 8);
        } else if (tagAt(b, at, "data")) {
            if (bytesPerSecond == 0)
                return std::nullopt;
            // A truncated file plays what it holds.
            const std::size_t held = std::min<std::size_t>(size, b.size() - body);
            return double(held) / bytesPerSecond;
        }
        at = body + size + (size & 1u);  // chunks are padded to even sizes
    }
    return std::nullopt;
}

std::optional<double> ClipLength::ofOggVorbis(std::span<const unsigned char> b) {
    if (!tagAt(b, 0, "OggS") || b.size() < kOggPageHeader)
        return std::nullopt;
    // First page: its only packet is the Vorbis identification header.
    const std::size_t segments = b[26];
    const std::size_t packet = kOggPageHeader + segments;
    if (!tagAt(b, packet, "\x01vorbis") || packet + kVorbisRateOffset + 4 > b.size())
        return std::nullopt;
    const std::uint32_t rate = le32(b.data() + packet + kVorbisRateOffset);
    if (rate == 0)
        return std::nullopt;
    // Last page with a granule position: scan back for a page header.
    for (std::size_t at = b.size() - kOggPageHeader + 1; at-- > 0;) {
        if (!tagAt(b, at, "OggS") || b[at + 4] != 0)
            continue;
        const std::uint64_t granule = le64(b.data() + at + kOggGranuleOffset);
        if (granule == kNoGranule)
            continue;
        return double(granule) / rate;
    }
    return std::nullopt;
}

bool ClipLength::cutShort(std::span<const unsigned char> b) {
    if (tagAt(b, 0, "RIFF") && tagAt(b, 8, "WAVE")) {
        for (std::size_t at = 12; at + 8 <= b.size();) {
            const std::uint32_t size = le32(b.data() + at + 4);
            if (tagAt(b, at, "data"))
                return size > b.size() - (at + 8);
            at += 8 + std::size_t(size) + (size & 1u);
        }
        return true;  // no data chunk before the end
    }
    if (!tagAt(b, 0, "OggS"))
        return false;
    // Page by page from the start: each header, its segment table and its body must be there.
    for (std::size_t at = 0;;) {
        if (!tagAt(b, at, "OggS") || b.size() - at < kOggPageHeader)
            return true;
        const std::size_t segments = b[at + 26];
        if (b.size() - at - kOggPageHeader < segments)
            return true;
        std::size_t body = 0;
        for (std::size_t k = 0; k < segments; ++k)
            body += b[at + kOggPageHeader + k];
        const std::size_t next = at + kOggPageHeader + segments + body;
        if (next > b.size())
            return true;
        if ((b[at + kOggFlagsOffset] & kOggEndOfStream) != 0)
            return false;
        at = next;
    }
}

std::optional<double> ClipLength::ofFile(std::span<const unsigned char> bytes) {
    if (auto s = ofWav(bytes))
        return s;
    return ofOggVorbis(bytes);
}

}  // namespace nf::sdl
