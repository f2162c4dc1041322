/*
 * Converts text between UTF-8 and UTF-16 bytes one code point at a time, with no state kept
 * between calls. Each direction checks a whole sequence or surrogate pair before it writes
 * anything for it, and the small put helpers rely on that and check nothing themselves. The first
 * malformed piece throws, so a caller gets the complete result or none.
 */
#include "persistence/utf16_le.h"

#include "persistence/data_pack_error.h"

namespace nf::persistence {

namespace {

// High halves run from 0xD800 to 0xDBFF and low halves from 0xDC00 to 0xDFFF, so a surrogate below
// kLowSurrogateFirst is a high one.
constexpr char32_t kHighSurrogateFirst = 0xD800;
constexpr char32_t kLowSurrogateFirst = 0xDC00;
constexpr char32_t kSurrogateLast = 0xDFFF;
constexpr char32_t kLastCodePoint = 0x10FFFF;

// Shifts fix the low byte first whatever the host's byte order. Only 16 bits are kept, so larger
// code points must be split into surrogates beforehand.
void putUnit(std::vector<std::uint8_t>& out, char32_t unit) {
    out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    out.push_back(static_cast<std::uint8_t>((unit >> 8) & 0xFF));
}

// The lead byte carries the top bits and each later byte six more: 0x20AC becomes E2 82 AC.
void putUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

[[noreturn]] void badUtf8(std::size_t at) {
    throw DataPackError("invalid UTF-8 at byte " + std::to_string(at));
}

}  // namespace

std::vector<std::uint8_t> Utf16Le::fromUtf8(std::string_view text) {
    std::vector<std::uint8_t> out;
    // Two bytes out per byte in is the upper bound, reached by ASCII; longer sequences need no
    // more than that.
    out.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            putUnit(out, lead);
            ++i;
            continue;
        }
        std::size_t length = 0;
        char32_t cp = 0;
        char32_t smallest = 0;
        if ((lead & 0xE0) == 0xC0) {
            length = 2, cp = lead & 0x1F, smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, cp = lead & 0x0F, smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, cp = lead & 0x07, smallest = 0x10000;
        } else {
            // A stray continuation byte (0x80 to 0xBF) or a lead of 0xF8 and above ends here. The
            // call does not return, so length is at least 2 below.
            badUtf8(i);
        }
        // Must come before the loop, which would otherwise index past the end of a text cut off in
        // mid-sequence.
        if (i + length > text.size())
            badUtf8(i);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                badUtf8(i + k);
            cp = (cp << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates written as UTF-8 and code points past Unicode are malformed.
        if (cp < smallest || cp > kLastCodePoint ||
            (cp >= kHighSurrogateFirst && cp <= kSurrogateLast)) {
            badUtf8(i);
        }
        if (cp < 0x10000) {
            putUnit(out, cp);
        } else {
            // For 0x1F600, v is 0xF600: its top ten bits give the high half 0xD83D, its low ten
            // the low half 0xDE00.
            const char32_t v = cp - 0x10000;
            putUnit(out, kHighSurrogateFirst + (v >> 10));
            putUnit(out, kLowSurrogateFirst + (v & 0x3FF));
        }
        i += length;
    }
    return out;
}

std::string Utf16Le::toUtf8(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() % 2 != 0) {
        throw DataPackError("invalid UTF-16: odd byte count " + std::to_string(bytes.size()));
    }
    std::string out;
    out.reserve(bytes.size() / 2);
    const std::size_t units = bytes.size() / 2;
    auto unitAt = [&bytes](std::size_t k) {
        return static_cast<char32_t>(bytes[2 * k] | (bytes[2 * k + 1] << 8));
    };
    for (std::size_t k = 0; k < units; ++k) {
        const char32_t unit = unitAt(k);
        if (unit < kHighSurrogateFirst || unit > kSurrogateLast) {
            putUtf8(out, unit);
            continue;
        }
        // A pair has to open with a high half and have a unit after it; this test also keeps
        // unitAt(k + 1) inside the bytes.
        if (unit >= kLowSurrogateFirst || k + 1 >= units) {
            throw DataPackError("invalid UTF-16: unpaired surrogate at unit " + std::to_string(k));
        }
        const char32_t low = unitAt(k + 1);
        if (low < kLowSurrogateFirst || low > kSurrogateLast) {
            throw DataPackError("invalid UTF-16: unpaired surrogate at unit " + std::to_string(k));
        }
        putUtf8(out, 0x10000 + ((unit - kHighSurrogateFirst) << 10) + (low - kLowSurrogateFirst));
        // The low half is already used; the loop's own step then passes the high one.
        ++k;
    }
    return out;
}

}  // namespace nf::persistence
