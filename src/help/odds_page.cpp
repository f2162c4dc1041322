/*
 * Builds the text of a help page from a precomputed table of odds, without playing any game
 * itself. The page is put together from top to bottom: the row for one bet is looked up first,
 * then each paragraph turns table figures into words through small formatting helpers, and a
 * closing list repeats the main figures for every row. No state is kept between calls.
 */
#include "help/odds_page.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "help/odds_table.h"

namespace nf::help {

namespace {

// Used only in the wording: the median spins beside it come from the table, so changing this
// number alone would make the page pair it with figures that do not follow it.
constexpr int kFreshCredit = 300;
// Between a number and its unit, so that a line never ends on "25.4" with "%" below it.
constexpr const char* kPercent = "\u00a0%";

std::string fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Commas go in from the right, so an insertion never shifts the places still to come: 1234567
// becomes 1234,567 and then 1,234,567.
std::string grouped(long long n) {
    std::string digits = std::to_string(n);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return digits;
}

// "once in 39 spins" from series per million spins.
std::string onceIn(const record::OddsFigures::Figure& perMillion) {
    // A feature never seen has no rate to invert, so the spins played over all bets together are
    // given as the bound.
    if (perMillion.value <= 0)
        return "less than once in " +
               grouped(kOddsFigures.spinsPerBet * record::OddsFigures::kBets) + " spins";
    return "about once in " + OddsPage::roughly(1e6 / perMillion.value) + " spins";
}

// A bet with no row gets the first row, which is why the page prints the bet of the row and not
// the one asked for. The table needs at least one row.
const record::OddsFigures::AtBet& atBet(int bet) {
    for (const auto& row : kOddsFigures.bets) {
        if (row.bet == bet)
            return row;
    }
    return kOddsFigures.bets.front();
}

}  // namespace

// For 447812 the magnitude is 10000, so 44.78 rounds to 45 and gives "450,000". Below 10 the
// result still ends as a whole number: 7.26 becomes 7.3, then "7".
std::string OddsPage::roughly(double n) {
    if (n < 1)
        return "1";
    const double magnitude = std::pow(10.0, std::floor(std::log10(n)) - 1);
    return grouped(std::llround(std::round(n / magnitude) * magnitude));
}

HelpPage OddsPage::make(int bet) {
    using F = record::OddsFigures;
    const F::AtBet& mine = atBet(bet);
    PageWriter w("THE ODDS");
    w.say("What this game pays back, found by playing its own rules for " +
          grouped(kOddsFigures.spinsPerBet) + " spins at each bet, every win collected.");
    w.say("");
    w.say("At your bet of " + std::to_string(mine.bet) +
          " credits: over many spins this game pays back about " +
          std::to_string(std::lround(mine.paidBackPercent.value)) + " of every 100 credits bet (" +
          fixed(mine.paidBackPercent.value, 1) + ", surely between " +
          fixed(mine.paidBackPercent.low, 1) + " and " + fixed(mine.paidBackPercent.high, 1) +
          ").");
    w.say("A fresh game's " + std::to_string(kFreshCredit) + " credits last " +
          std::to_string(std::lround(mine.medianSpins.value)) +
          " spins at the median: half of fresh games last longer, half end sooner.");
    w.say("");
    // Must be above zero, as it divides below: 25.4 gives 3.94, said as 1 spin in 4.
    const double hit = kOddsFigures.hitPercent.value;
    w.say("About 1 spin in " + std::to_string(std::lround(100 / hit)) + " wins something (" +
          fixed(hit, 1) + kPercent + "); the other " + fixed(100 - hit, 1) + kPercent +
          " win nothing.");
    w.say("The butterfly bonus starts " +
          onceIn(kOddsFigures.featurePerMillion[F::kButterflyBonus]) + ", butterfly bingo " +
          onceIn(kOddsFigures.featurePerMillion[F::kButterflyBingo]) + ", the complete bonus " +
          onceIn(kOddsFigures.featurePerMillion[F::kCompleteBonus]) + ".");
    w.say("A double-up duel is won " + fixed(kOddsFigures.duelWinPercent.value, 1) + kPercent +
          " of the time, drawn " + fixed(kOddsFigures.duelDrawPercent.value, 1) + kPercent +
          " and lost " + fixed(kOddsFigures.duelLosePercent.value, 1) + kPercent + ".");
    w.say("");
    w.say("At every bet: paid back of every 100 credits, and the spins " +
          std::to_string(kFreshCredit) + " credits last at the median:");
    for (const F::AtBet& row : kOddsFigures.bets) {
        w.say("BET " + std::to_string(row.bet) + ": " + fixed(row.paidBackPercent.value, 1) + " (" +
                  fixed(row.paidBackPercent.low, 1) + " to " + fixed(row.paidBackPercent.high, 1) +
                  "), " + std::to_string(std::lround(row.medianSpins.value)) + " spins",
              "   ");
    }
    w.say("");
    w.say(
        "Every spin is drawn at random: these are shares over many spins, not a promise for one "
        "game.");
    return w.done();
}

}  // namespace nf::help
