/*
 * Converts bytes to Base64 text and back. Both directions rest on the one alphabet: the encoder
 * indexes it, and the decoder uses a reverse table built from it at compile time, so the two
 * cannot drift apart.
 */
#include "persistence/base64.h"

#include <array>

#include "persistence/data_pack_error.h"

namespace nf::persistence {

namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Lies outside the symbol values 0 to 63, so it cannot be mistaken for one.
constexpr std::uint8_t kNotInAlphabet = 0xFF;

constexpr std::array<std::uint8_t, 256> makeReverse() {
    std::array<std::uint8_t, 256> table{};
    for (auto& v : table)
        v = kNotInAlphabet;
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
        // The cast keeps the index from going negative where char is signed.
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::uint8_t>(i);
    }
    return table;
}
constexpr std::array<std::uint8_t, 256> kReverse = makeReverse();

}  // namespace

std::string Base64::encode(const std::vector<std::uint8_t>& bytes) {
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters, and no bytes give an
    // empty text.
    std::string out((bytes.size() + 2) / 3 * 4, '=');
    char* o = out.data();
    const std::uint8_t* in = bytes.data();
    const std::size_t whole = bytes.size() / 3 * 3;
    for (std::size_t i = 0; i < whole; i += 3, o += 4) {
        // Three bytes form one 24-bit number, cut into four 6-bit indices: 4D 61 6E gives 19, 22,
        // 5, 46, which is "TWFu".
        const std::uint32_t n =
            (std::uint32_t{in[i]} << 16) | (std::uint32_t{in[i + 1]} << 8) | in[i + 2];
        o[0] = kAlphabet[(n >> 18) & 63];
        o[1] = kAlphabet[(n >> 12) & 63];
        o[2] = kAlphabet[(n >> 6) & 63];
        o[3] = kAlphabet[n & 63];
    }
    // The last one or two bytes; the "=" already in place pads the group.
    const std::size_t rest = bytes.size() - whole;
    if (rest > 0) {
        std::uint32_t n = std::uint32_t{in[whole]} << 16;
        if (rest == 2)
            n |= std::uint32_t{in[whole + 1]} << 8;
        o[0] = kAlphabet[(n >> 18) & 63];
        o[1] = kAlphabet[(n >> 12) & 63];
        if (rest == 2)
            o[2] = kAlphabet[(n >> 6) & 63];
    }
    return out;
}

std::vector<std::uint8_t> Base64::decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        throw DataPackError("invalid Base64: length " + std::to_string(text.size()) +
                            " is not a multiple of 4");
    }
    // After the length check a text that is not empty has at least 4 characters, so looking at the
    // last but one is in range. Any "=" further forward is refused below as a foreign character.
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=')
        padding = text[text.size() - 2] == '=' ? 2 : 1;

    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    const std::size_t symbols = text.size() - padding;
    std::uint32_t acc = 0;
    int bits = 0;
    for (std::size_t i = 0; i < symbols; ++i) {
        const std::uint8_t v = kReverse[static_cast<unsigned char>(text[i])];
        if (v == kNotInAlphabet) {
            throw DataPackError("invalid Base64: unexpected character at " + std::to_string(i));
        }
        // Old bits fall off the top of acc, which does no harm: at most the lowest 12 are still
        // needed.
        acc = (acc << 6) | v;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((acc >> bits) & 0xFF));
        }
    }
    // The bits left over after the last whole byte must be zero, as the encoder writes them.
    if (bits > 0 && (acc & ((1u << bits) - 1)) != 0) {
        // "TQ==" decodes to 4D with four zero bits over; "TR==" would give the same byte but
        // leaves 0001, so it is refused.
        throw DataPackError("invalid Base64: stray bits in the last group");
    }
    return out;
}

}  // namespace nf::persistence
