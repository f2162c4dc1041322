// The help's odds against the rules: measured again with a fresh seed, every figure falls in the
// interval the table states (a change of the rules that moves one fails here until
// scripts/regenerate-odds.sh has written the table again), and the page says them in words.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>

#include "help/odds_page.h"
#include "help/odds_table.h"
#include "sim/odds_measure.h"

namespace nf::sim::testing {
namespace {

using help::kOddsFigures;
using record::OddsFigures;

// Only the fresh point value is compared, bounds included; the fresh run's own interval plays no
// part. The checks are non-fatal, so one run names every figure that has moved, not just the
// first.
void expectInside(const OddsFigures::Figure& fresh, const OddsFigures::Figure& stated,
                  const std::string& what) {
    EXPECT_GE(fresh.value, stated.low)
        << what << ": " << fresh.value << " below the stated " << stated.low;
    EXPECT_LE(fresh.value, stated.high)
        << what << ": " << fresh.value << " above the stated " << stated.high;
}

TEST(OddsTableTest, AFreshMeasurementFallsInEveryStatedInterval) {
    OddsMeasure::Setup setup;
    // Another seed makes this an independent sample; the table's own seed could merely repeat the
    // run behind it. The sample sizes below stay the table's, so the fresh values scatter about as
    // widely as the stated ones.
    setup.seed = kOddsFigures.seed + 1;
    setup.spinsPerBet = kOddsFigures.spinsPerBet;
    setup.gamesPerBet = kOddsFigures.gamesPerBet;
    setup.duelSpins = kOddsFigures.duelSpins;
    // hardware_concurrency() may return 0 when the count is unknown; the max keeps at least one
    // thread.
    setup.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const OddsFigures fresh = OddsMeasure::measure(setup);

    for (std::size_t i = 0; i < fresh.bets.size(); ++i) {
        const std::string bet = "bet " + std::to_string(kOddsFigures.bets[i].bet);
        // Rows are paired by index, so a differing bet ends the test here before figures of two
        // different bets are compared.
        ASSERT_EQ(fresh.bets[i].bet, kOddsFigures.bets[i].bet);
        expectInside(fresh.bets[i].paidBackPercent, kOddsFigures.bets[i].paidBackPercent,
                     bet + ", paid back");
        expectInside(fresh.bets[i].medianSpins, kOddsFigures.bets[i].medianSpins,
                     bet + ", median spins");
    }
    expectInside(fresh.hitPercent, kOddsFigures.hitPercent, "hit frequency");
    for (std::size_t k = 0; k < fresh.featurePerMillion.size(); ++k)
        expectInside(fresh.featurePerMillion[k], kOddsFigures.featurePerMillion[k],
                     "feature " + std::to_string(k));
    expectInside(fresh.duelWinPercent, kOddsFigures.duelWinPercent, "duel won");
    expectInside(fresh.duelDrawPercent, kOddsFigures.duelDrawPercent, "duel drawn");
    expectInside(fresh.duelLosePercent, kOddsFigures.duelLosePercent, "duel lost");
}

// Each side is checked on its own, since the interval need not be symmetric: a value of 95.0 needs
// a low of at least 94.5 and a high of at most 95.5.
TEST(OddsTableTest, ThePaidBackShareIsStatedWithinHalfAPoint) {
    for (const OddsFigures::AtBet& row : kOddsFigures.bets) {
        EXPECT_LE(row.paidBackPercent.high - row.paidBackPercent.value, 0.5) << "bet " << row.bet;
        EXPECT_LE(row.paidBackPercent.value - row.paidBackPercent.low, 0.5) << "bet " << row.bet;
    }
}

TEST(OddsTableTest, ThePageSaysTheTablesFiguresForThePlayersBet) {
    const help::HelpPage page = help::OddsPage::make(16);
    EXPECT_EQ(page.title, "THE ODDS");
    std::string text;
    // Joining the lines with spaces lets a sentence that wraps on the page be found whole.
    for (const std::string& line : page.lines)
        text += line + " ";
    const OddsFigures::AtBet& at16 = kOddsFigures.bets[1];
    ASSERT_EQ(at16.bet, 16);
    // Adding 0.5 before the cast rounds a positive share to the nearest whole number: 94.6 becomes
    // 95.1, then 95.
    const std::string share = std::to_string(static_cast<int>(at16.paidBackPercent.value + 0.5));
    EXPECT_NE(
        text.find("At your bet of 16 credits: over many spins this game pays back about " + share),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("credits last " +
                        std::to_string(static_cast<int>(at16.medianSpins.value + 0.5)) + " spins"),
              std::string::npos)
        << text;
    // Width is checked on the separate lines, as the joined text has lost the breaks.
    for (const std::string& line : page.lines)
        EXPECT_LE(line.size(), static_cast<std::size_t>(help::HelpPages::kColumns)) << line;
}

TEST(OddsTableTest, RoughNumbersKeepTwoFiguresAndGroupThousands) {
    EXPECT_EQ(help::OddsPage::roughly(39.03), "39");
    // Two leading figures are kept and the rest become zeros: 511,182 rounds to 51 ten-thousands,
    // 4280.6 to 43 hundreds.
    EXPECT_EQ(help::OddsPage::roughly(511'182.0), "510,000");
    EXPECT_EQ(help::OddsPage::roughly(4280.6), "4,300");
    // A small positive number gives 1, where plain rounding would give 0.
    EXPECT_EQ(help::OddsPage::roughly(0.2), "1");
}

}  // namespace
}  // namespace nf::sim::testing
