#pragma once
// Utf16Le: the byte form of the stored game record, UTF-16 little-endian without a byte-order
// mark, two bytes per code unit. The game's texts are UTF-8 in memory. Both directions are strict:
// malformed UTF-8, an odd byte count or an unpaired surrogate is an error, never a replacement
// character, so a damaged record cannot load as a slightly different one.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nf::persistence {

class Utf16Le {
  public:
    // Throws DataPackError when `text` is not valid UTF-8.
    static std::vector<std::uint8_t> fromUtf8(std::string_view text);
    // Throws DataPackError on an odd byte count or an unpaired surrogate.
    static std::string toUtf8(const std::vector<std::uint8_t>& bytes);
};

}  // namespace nf::persistence
