/*
 * Makes outside text fit for one log line in two steps: cut it to the limit without splitting a
 * character, then walk it one character at a time. Plain ASCII and well-formed longer characters
 * are copied, while controls and stray bytes become visible escapes. The limit counts input bytes,
 * so escapes can make the result longer than it.
 */
#include <array>

#include "platform/services/log.h"

namespace nf::services {

namespace {

void appendHex(std::string& out, const char* prefix, unsigned value, int digits) {
    static constexpr std::array<char, 16> kDigits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                                     '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    out += prefix;
    // Highest digit first: value 0x1b with two digits gives "1b".
    for (int d = digits - 1; d >= 0; --d)
        out += kDigits[(value >> (4 * d)) & 0xFu];
}

bool continuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
}

// Bytes of the well-formed UTF-8 character at `i`, or 0 when the byte there starts none.
std::size_t characterLength(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // 0xC0, 0xC1 and anything above 0xF4 never start a character in UTF-8, and a continuation byte
    // cannot start one either, so these get 0.
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    if (length == 0 || i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k)
        if (!continuationByte(text[i + k]))
            return 0;
    return length;
}

}  // namespace

std::string echoed(std::string_view text, std::size_t limit) {
    std::string_view shown = text;
    if (shown.size() > limit) {
        // shown[cut] is the first byte dropped; while it continues a character, the cut moves back
        // to that character's start. With limit 4 and a two-byte character at bytes 3 and 4, the
        // cut becomes 3.
        std::size_t cut = limit;
        while (cut > 0 && continuationByte(shown[cut]))
            --cut;  // no half character at the end
        shown = shown.substr(0, cut);
    }
    std::string out;
    out.reserve(shown.size() + 16);
    for (std::size_t i = 0; i < shown.size();) {
        const auto c = static_cast<unsigned char>(shown[i]);
        if (c < 0x80) {
            if (c == '\n') {
                out += "\\n";
            } else if (c == '\r') {
                out += "\\r";
            } else if (c == '\t') {
                out += "\\t";
            } else if (c < 0x20 || c == 0x7F) {
                appendHex(out, "\\x", c, 2);
            } else {
                out += static_cast<char>(c);
            }
            ++i;
            continue;
        }
        const std::size_t length = characterLength(shown, i);
        if (length == 0) {
            appendHex(out, "\\x", c, 2);  // not text: a lone byte may be a control to a terminal
            ++i;
        } else if (c == 0xC2 && static_cast<unsigned char>(shown[i + 1]) <= 0x9F) {
            // The second set of control characters (U+0080..U+009F), which terminals obey too.
            appendHex(out, "\\u00", static_cast<unsigned char>(shown[i + 1]), 2);
            i += 2;
        } else {
            out.append(shown.substr(i, length));
            i += length;
        }
    }
    if (shown.size() < text.size())
        out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

}  // namespace nf::services
