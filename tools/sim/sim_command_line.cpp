/*
 * Turns the command line into a SimOptions with CLI11. Numbers and paths are bound straight to the
 * options, while mode, double-up policy and clock are held as text, checked by validators and
 * converted only after parsing has succeeded. Rules that join several flags run inside the same
 * try block, so they are reported just like a malformed flag.
 */
#include "sim_command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <map>
#include <string>
#include <thread>

namespace nf::sim {

std::optional<SimOptions> SimCommandLine::parse(int argc, const char* const* argv, int& exitCode) {
    SimOptions o;
    // hardware_concurrency may return 0 when the count is unknown.
    o.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    CLI::App app{"Plays Ninefold for many spins and reports payout, hit and feature rates.",
                 "ninefold-sim"};
    std::string modeText = "rules", doubleText = "never", clockText;
    app.add_option("--mode", modeText,
                   "rules: the game's rules without presentation; full: the real game headless")
        ->check(CLI::IsMember({"rules", "full"}));
    app.add_option("--spins", o.spins, "Charged spins to play (default 100000)")
        ->check(CLI::Range(std::int64_t{1}, std::int64_t{1} << 50));
    app.add_option("--threads", o.threads,
                   "Independent launches played at once (default: all cores)")
        ->check(CLI::Range(1, 1024));
    app.add_option("--bet", o.bet, "Bet per spin: 8 to 80 in steps of 8 (default 8)")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                try {
                    const int b = std::stoi(text);
                    // stoi stops at the first character that is not a digit, so the number is
                    // turned back into text and compared: "16x" and "016" are refused although
                    // both read as 16.
                    if (b >= 8 && b <= 80 && b % 8 == 0 && std::to_string(b) == text)
                        return "";
                } catch (const std::exception&) {
                }
                return "a bet is 8, 16, 24, ... or 80";
            },
            "BET"));
    app.add_option("--double", doubleText,
                   "Double-up policy: never (collect every win) or N (challenge up to N times)")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                if (text == "never")
                    return "";
                try {
                    std::size_t used = 0;
                    const int n = std::stoi(text, &used);
                    // The used count refuses trailing characters, as in "3x". Zero is refused as
                    // well; collecting every win is spelled "never".
                    if (used == text.size() && n >= 1 && n <= 1000)
                        return "";
                } catch (const std::exception&) {
                }
                return "expected never or a number of tries 1..1000";
            },
            "POLICY"));
    app.add_option("--seed", o.seed, "Seed of the run: the same seed gives the same report");
    app.add_option("--clock", clockText,
                   "Local time the launches start at, \"YYYY-MM-DD HH:MM:SS\"")
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                return services::DateTime::parseIso(text) ? "" : "expected \"YYYY-MM-DD HH:MM:SS\"";
            },
            "DATETIME"));
    app.add_option("--retire-after", o.retireAfter,
                   "Spins of one launch: the run is played in chunks of this many, each on a "
                   "fresh launch with its own seed (default 50000 in rules mode, 250 in full)")
        ->check(CLI::Range(std::int64_t{1}, std::int64_t{100'000'000}));
    app.add_option("--json", o.jsonPath, "Also write the report as JSON to this file");
    auto* prefs = app.add_option(
        "--prefs", o.prefsPath,
        "Full mode, one thread: the game's preference store, continued when it exists "
        "and left holding the final game");
    bool quiet = false;
    app.add_flag("--quiet", quiet, "No progress bar");

    try {
        app.parse(argc, argv);
        if (prefs->count() > 0 && modeText != "full")
            throw CLI::ValidationError("--prefs", "needs --mode full");
        // The default is one thread per core, so on a multi-core machine --prefs needs an explicit
        // --threads 1. This runs before threads are cut to the spin count, so a small --spins does
        // not replace the flag.
        if (prefs->count() > 0 && o.threads != 1)
            throw CLI::ValidationError("--prefs", "needs --threads 1 (one launch's store)");
    } catch (const CLI::ParseError& e) {
        // exit prints the help or the error message and returns 0 for help; CLI11's various error
        // codes are folded into kBadArguments.
        exitCode = app.exit(e);
        if (exitCode != 0)
            exitCode = kBadArguments;
        return std::nullopt;
    }
    o.mode = modeText == "full" ? SimOptions::Mode::Full : SimOptions::Mode::Rules;
    // A limit of 0 stands for "never". The validator has already accepted the text, so stoi cannot
    // throw here.
    o.doubleLimit = doubleText == "never" ? 0 : std::stoi(doubleText);
    if (!clockText.empty())
        o.clockStart = *services::DateTime::parseIso(clockText);
    o.progress = !quiet;
    // No more threads than spins: --spins 3 on eight cores runs 3 threads. The cast cannot
    // overflow, since spins is below an int here.
    if (o.threads > o.spins)
        o.threads = static_cast<int>(o.spins);
    exitCode = 0;
    return o;
}

}  // namespace nf::sim
