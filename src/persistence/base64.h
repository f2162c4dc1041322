#pragma once
// Base64: the standard alphabet with "=" padding and no line breaks, the armour of the stored game
// record. Decoding is strict: a text that is not exactly what the encoder writes (wrong length,
// a foreign character, misplaced padding, stray bits in the last group) is refused, so that a
// damaged record fails its load instead of yielding quietly altered bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nf::persistence {

class Base64 {
  public:
    static std::string encode(const std::vector<std::uint8_t>& bytes);
    // Throws DataPackError when `text` is not valid Base64.
    static std::vector<std::uint8_t> decode(std::string_view text);
};

}  // namespace nf::persistence
