#pragma once
// StatisticsTexts (historical name: MydataTexts): the statistics screen's texts, made from the
// session record. Each payout percentage is out x 100 / in with the product in 64 bits and the
// division truncating (95 for 761 out of 800, never rounded up), and 0 when nothing went in. The
// sums of several counters are formed in 64 bits as the play controller's payout rates form them,
// so the screen shows the same in and out that the rates use.
#include <cstdint>
#include <string>

namespace nf::record {
struct GameScreenState;
}

namespace nf::statistics {

class StatisticsTexts {
  public:
    static std::int64_t percent(std::int64_t out, std::int64_t in);

    // Stakes of normal games and of double-up games.
    static std::int64_t totalIn(const record::GameScreenState& s);
    // Normal and double-up returns and the winnings of all five feature kinds.
    static std::int64_t totalOut(const record::GameScreenState& s);

    static std::string totalGameText(const record::GameScreenState& s);
    static std::string normalGameText(const record::GameScreenState& s);
    // Shown by both double-up texts.
    static std::string doubleGameText(const record::GameScreenState& s);
    // Hits of line prize k in the double-up game, over its three tables.
    static std::int64_t linePrizeTexts(const record::GameScreenState& s, int k);
};

}  // namespace nf::statistics
