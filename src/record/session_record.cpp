#include "record/session_record.h"

#include <array>
#include <cstdint>

#include "platform/services/random.h"

namespace nf::record {

namespace {

constexpr float kNoPlayRate = 100.0f;

// Weights of the piece kinds 1..9 in per cent; the tenth entry is the table's end.
constexpr std::array<int, 10> kColorWeights = {37, 24, 12, 9, 7, 5, 3, 2, 1, 0};
constexpr int kColorDrawMax = 99;

constexpr int kHitDrawMax = 255;
constexpr int kHitMinGames = 20;          // no catch before this many charged games
constexpr int kHitFirstBonusBelow = 220;  // until the first butterfly bonus
constexpr int kHitLowRateBelow = 128;     // while the payout rate is under 70 %
constexpr int kHitBelow = 78;             // otherwise
constexpr float kLowRate = 70.0f;

float rate(std::int64_t out, std::int64_t in) {
    if (in == 0)
        return kNoPlayRate;
    const std::int64_t wholePercent = out * 100 / in;  // truncated, as the record keeps it
    return static_cast<float>(wholePercent);
}

}  // namespace

float baseOut(const GameScreenState& s) {
    const std::int64_t in = std::int64_t{s.datasNormal[1]} + s.datasDouble[7];
    const std::int64_t out = std::int64_t{s.datasNormal[2]} + s.datasDouble[8] +
                             s.datasBonusGame[1] + s.datasFreeGame[1] + s.datasFreeGame2[1] +
                             s.datasScatterGame[1] + s.datasWildGame[1];
    return rate(out, in);
}

float baseDoubleOut(const GameScreenState& s) {
    return rate(s.datasDouble[8], s.datasDouble[7]);
}

int drawColour(services::Random& random) {
    int r = random.range(0, kColorDrawMax);
    for (int i = 0; i < 9; ++i) {
        if (r < kColorWeights[i])
            return i + 1;
        r -= kColorWeights[i];
    }
    return 1;
}

bool drawButterflyHit(const GameScreenState& s, services::Random& random) {
    const int r = random.range(0, kHitDrawMax);
    if (s.datasNormal[0] < kHitMinGames)
        return false;
    if (s.datasScatterGame[0] == 0)
        return r < kHitFirstBonusBelow;
    // The rate bands above 70 % all keep the same threshold; only a low rate raises it.
    const float b = baseOut(s);
    if (b < kLowRate)
        return r < kHitLowRateBelow;
    return r < kHitBelow;
}

}  // namespace nf::record
