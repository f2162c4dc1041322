// ninefold-odds: measures the figures of the help's page "THE ODDS" with the rules simulator
// (sim::OddsMeasure) and writes them as the C++ table the help reads (src/help/odds_table.h).
// scripts/regenerate-odds.sh builds and runs it; the same seed gives the same table.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include "sim/odds_measure.h"

namespace {

using nf::sim::OddsMeasure;

// Six fixed decimals make each number a floating literal even when it is whole: value 3, low 2.5,
// high 3.5 gives {3.000000, 2.500000, 3.500000}. The output is cut at 95 characters plus the
// terminator.
std::string figure(const OddsMeasure::Figure& f) {
    char text[96];
    std::snprintf(text, sizeof text, "{%.6f, %.6f, %.6f}", f.value, f.low, f.high);
    return text;
}

// Builds the whole header as text. The initialiser is positional, so the order written here must
// match what record::OddsFigures expects; reordering one side alone would put figures under the
// wrong meaning.
std::string table(const OddsMeasure::Odds& o) {
    std::ostringstream s;
    s << "#pragma once\n"
      << "// The figures of the help's page \"THE ODDS\", measured by the rules simulator\n"
      << "// (scripts/regenerate-odds.sh: seed " << o.seed << ", " << o.spinsPerBet << " spins and "
      << o.gamesPerBet << " fresh games\n"
      << "// per bet, " << o.duelSpins
      << " spins of duels). Written by that script, never by hand: "
         "when a change of\n"
      << "// the rules moves a figure out of its interval, OddsTableTest fails until it is run "
         "again.\n"
      << "#include \"record/odds_figures.h\"\n\n"
      << "namespace nf::help {\n\n"
      << "inline constexpr record::OddsFigures kOddsFigures{\n"
      << "    " << o.seed << "u,\n    " << o.spinsPerBet << ",\n    " << o.gamesPerBet << ",\n    "
      << o.duelSpins << ",\n    {{\n";
    // One row per bet, in the order measured: the bet, then its paid-back and median-spins
    // triples.
    for (const auto& b : o.bets)
        s << "        {" << b.bet << ", " << figure(b.paidBackPercent) << ", "
          << figure(b.medianSpins) << "},\n";
    s << "    }},\n    " << figure(o.hitPercent) << ",\n    {{" << figure(o.featurePerMillion[0])
      << ", " << figure(o.featurePerMillion[1]) << ",\n      " << figure(o.featurePerMillion[2])
      << "}},\n    " << figure(o.duelWinPercent) << ",\n    " << figure(o.duelDrawPercent)
      << ",\n    " << figure(o.duelLosePercent) << "};\n\n}  // namespace nf::help\n";
    return s.str();
}

}  // namespace

int main(int argc, char** argv) {
    OddsMeasure::Setup setup;
    // hardware_concurrency() may return 0 when the count is unknown, so the floor of 1 keeps a
    // worker. Set before parsing, it stays unless --threads replaces it.
    setup.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::string out;
    CLI::App app{"Measures the odds the help states and writes them as its C++ table.",
                 "ninefold-odds"};
    app.add_option("--seed", setup.seed, "Seed of the measurement (default 1)");
    app.add_option("--threads", setup.threads, "Threads (default: all cores)")
        ->check(CLI::Range(1, 1024));
    // Both bounds are 64-bit because 1 << 40 (1,099,511,627,776) does not fit a 32-bit int.
    app.add_option("--spins-per-bet", setup.spinsPerBet, "Spins at each bet (default 80000000)")
        ->check(CLI::Range(std::int64_t{1000}, std::int64_t{1} << 40));
    app.add_option("--games-per-bet", setup.gamesPerBet, "Fresh games at each bet (default 20001)")
        ->check(CLI::Range(11, 10'000'001));
    app.add_option("--duel-spins", setup.duelSpins, "Spins of duels (default 20000000)")
        ->check(CLI::Range(std::int64_t{1000}, std::int64_t{1} << 40));
    app.add_option("--out", out, "The table to write (default: standard output)");
    // On bad flags or --help this macro returns from main with CLI11's exit code, so nothing is
    // measured.
    CLI11_PARSE(app, argc, argv);

    // Measuring finishes before the output is opened, so a run stopped during it leaves an
    // existing table untouched.
    const std::string text = table(OddsMeasure::measure(setup));
    if (out.empty()) {
        std::cout << text;
        return 0;
    }
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file << text;
    // Flushing here brings out a failed open or write while it can still be reported; the
    // destructor would drop the error silently.
    if (!file.flush()) {
        std::cerr << "ninefold-odds: could not write " << out << "\n";
        return 1;
    }
    return 0;
}
