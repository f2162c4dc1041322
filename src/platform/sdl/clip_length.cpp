#include "platform/sdl/clip_length.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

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

// A WAV's length from its first bytes `b` of a file of `fileSize` bytes in all.
std::optional<double> wavLength(std::span<const unsigned char> b, std::size_t fileSize) {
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
            const std::size_t held = std::min<std::size_t>(size, fileSize - body);
            return double(held) / bytesPerSecond;
        }
        at = body + size + (size & 1u);  // chunks are padded to even sizes
    }
    return std::nullopt;
}

// The sample rate of an Ogg Vorbis stream from its first page; 0 when it is not one.
std::uint32_t vorbisRate(std::span<const unsigned char> b) {
    if (!tagAt(b, 0, "OggS") || b.size() < kOggPageHeader)
        return 0;
    // First page: its only packet is the Vorbis identification header.
    const std::size_t segments = b[26];
    const std::size_t packet = kOggPageHeader + segments;
    if (!tagAt(b, packet, "\x01vorbis") || packet + kVorbisRateOffset + 4 > b.size())
        return 0;
    return le32(b.data() + packet + kVorbisRateOffset);
}

// The seconds of the last page in `b` with a granule position, scanning back for page headers.
std::optional<double> lastPageSeconds(std::span<const unsigned char> b, std::uint32_t rate) {
    if (rate == 0 || b.size() < kOggPageHeader)
        return std::nullopt;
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

}  // namespace

std::optional<double> ClipLength::ofWav(std::span<const unsigned char> b) {
    return wavLength(b, b.size());
}

std::optional<double> ClipLength::ofOggVorbis(std::span<const unsigned char> b) {
    return lastPageSeconds(b, vorbisRate(b));
}

std::optional<double> ClipLength::ofPath(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in)
        return std::nullopt;
    const std::streamoff end = in.tellg();
    if (end < 0)
        return std::nullopt;
    const auto size = std::size_t(end);
    const auto read = [&](std::size_t at,
                          std::size_t n) -> std::optional<std::vector<unsigned char>> {
        std::vector<unsigned char> bytes(n);
        in.seekg(std::streamoff(at));
        if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(n)))
            return std::nullopt;
        return bytes;
    };
    if (size <= 2 * kOggPageMax) {
        const auto all = read(0, size);
        return all ? ofFile(*all) : std::nullopt;
    }
    const auto head = read(0, kOggPageMax);
    if (!head)
        return std::nullopt;
    if (auto s = wavLength(*head, size))
        return s;
    if (tagAt(*head, 0, "RIFF")) {
        // A WAV whose chunks before its samples outgrow the first block: read it all.
        const auto all = read(0, size);
        return all ? ofWav(*all) : std::nullopt;
    }
    const std::uint32_t rate = vorbisRate(*head);
    if (rate == 0)
        return std::nullopt;
    const auto tail = read(size - kOggPageMax, kOggPageMax);
    return tail ? lastPageSeconds(*tail, rate) : std::nullopt;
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
