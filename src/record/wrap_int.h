#pragma once
// The game's 32-bit arithmetic: counters wrap around like the 32-bit integers they are stored as,
// instead of overflowing into undefined behaviour; every such sum or product goes through wrapAdd
// and wrapMul. The credit balance never wraps: balanceAdd stops at the ends of the range, so a
// balance near the limit plus a win stays the largest balance instead of turning negative.
#include <cstdint>
#include <limits>

namespace nf::record {

constexpr int wrapAdd(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

constexpr int wrapMul(int a, int b) {
    return static_cast<int>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

constexpr int balanceAdd(int balance, int amount) {
    const std::int64_t sum = std::int64_t{balance} + amount;
    if (sum > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

}  // namespace nf::record
