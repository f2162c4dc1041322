#pragma once
// The game's 32-bit arithmetic: credits and counters wrap around like the 32-bit integers they
// are stored as, instead of overflowing into undefined behaviour. Every sum or product that may
// pass the range goes through these two.
#include <cstdint>

namespace nf::record {

constexpr int wrapAdd(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

constexpr int wrapMul(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

}  // namespace nf::record
