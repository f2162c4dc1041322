#pragma once
// SimReport: what a run found, worked out from its tally: every rate with its 95% confidence
// interval, as a readable table and as JSON. The payout rate is the game's own: everything
// returned (normal wins with the day bonus and bingo lines, feature wins, double-up returns) over
// everything staked (bets and double-up stakes). Intervals treat spins as independent draws
// (the normal approximation; the rate steering makes neighbouring spins slightly dependent).
#include <array>
#include <cstdint>
#include <string>

#include "sim/sim_options.h"
#include "sim/spin_tally.h"

namespace nf::sim {

class SimReport {
  public:
    static constexpr double kZ95 = 1.959963984540054;
    static constexpr std::array<const char*, 3> kFeatureNames = {
        "butterfly_bonus", "butterfly_bingo", "complete_bonus"};
    static constexpr std::array<const char*, 3> kFeatureTitles = {
        "Butterfly bonus", "Butterfly bingo", "Complete bonus"};

    // An estimate with its 95% interval.
    struct Estimate {
        double value = 0, low = 0, high = 0;
    };

    SimReport(const SpinTally& tally, const SimOptions& options, double seconds, bool interrupted);

    Estimate payoutPercent() const;
    Estimate hitFrequency() const;
    // Series started per 1,000 spins.
    Estimate featurePer1000(int feature) const;
    // Mean credits won by one series.
    Estimate featureMeanWin(int feature) const;

    std::string table() const;
    std::string json() const;

    // A proportion k of n with its interval (normal approximation, clamped to 0..1).
    static Estimate proportion(std::int64_t k, std::int64_t n);

  private:
    const SpinTally& t_;
    const SimOptions& o_;
    double seconds_;
    bool interrupted_;
};

}  // namespace nf::sim
