/*
 * Turns the tally of a run into a text table and a JSON object, both built on the same estimates.
 * Each estimate is a value with the low and high ends of a 95% interval, taken from the normal
 * approximation as kZ95 standard errors to either side. The methods work from sums and counts
 * already gathered, so no single spin is needed here. An estimate with nothing to divide by comes
 * back empty, which lets a run stopped before its first spin still be reported.
 */
#include "sim/sim_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace nf::sim {

namespace {

// A NaN or an infinity prints as zero, because JSON has no way to write either.
std::string fixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, std::isfinite(v) ? v : 0.0);
    return buf;
}

// 1234567 -> "1,234,567".
std::string grouped(std::int64_t v) {
    std::string digits = std::to_string(v < 0 ? -v : v);
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        // A comma goes in wherever a multiple of three digits is still to come: for 1234567, n is
        // 7, so before i = 1 and i = 4. The sign is kept out of the digits so that it can't upset
        // this count.
        if (i > 0 && (n - i) % 3 == 0)
            out += ',';
        out += digits[static_cast<std::size_t>(i)];
    }
    return v < 0 ? "-" + out : out;
}

std::string interval(const SimReport::Estimate& e, int decimals) {
    return fixed(e.value, decimals) + " [" + fixed(e.low, decimals) + ", " +
           fixed(e.high, decimals) + "]";
}

std::string jsonEstimate(const SimReport::Estimate& e) {
    return "{\"value\": " + fixed(e.value, 6) + ", \"low\": " + fixed(e.low, 6) +
           ", \"high\": " + fixed(e.high, 6) + "}";
}

// From bucket 2 up, bucket b starts at edge b - 2 and ends just under edge b - 1; the last one
// starts at the last edge and is open. The labels therefore join without a gap only while kBuckets
// is two more than the number of edges and the first edge is 1.
std::string bucketLabel(int b) {
    const auto& edges = SpinTally::kEdges;
    if (b == 0)
        return "no win";
    if (b == 1)
        return "under 1x";
    if (b == SpinTally::kBuckets - 1)
        return std::to_string(edges.back()) + "x and more";
    return std::to_string(edges[static_cast<std::size_t>(b - 2)]) + "x to under " +
           std::to_string(edges[static_cast<std::size_t>(b - 1)]) + "x";
}

std::string policy(const SimOptions& o) {
    return o.doubleLimit == 0 ? "collect" : "challenge up to " + std::to_string(o.doubleLimit);
}

}  // namespace

SimReport::SimReport(const SpinTally& tally, const SimOptions& options, double seconds,
                     bool interrupted)
    : t_(tally), o_(options), seconds_(seconds), interrupted_(interrupted) {}

// The share k / n with its interval, cut to the range 0 to 1. For k = 20 and n = 100, p is 0.2 and
// the standard error is sqrt(0.16 / 100) = 0.04, so the ends lie 0.04 * kZ95 from 0.2.
SimReport::Estimate SimReport::proportion(std::int64_t k, std::int64_t n) {
    if (n <= 0)
        return {};
    const double p = static_cast<double>(k) / static_cast<double>(n);
    const double half = kZ95 * std::sqrt(p * (1 - p) / static_cast<double>(n));
    return {p, std::max(0.0, p - half), std::min(1.0, p + half)};
}

SimReport::Estimate SimReport::payoutPercent() const {
    if (t_.totalIn <= 0 || t_.spins <= 0)
        return {};
    const double n = static_cast<double>(t_.spins);
    const double r = static_cast<double>(t_.totalOut) / static_cast<double>(t_.totalIn);
    // Ratio estimator: the spread of out - r * in per spin, over the mean stake.
    double half = 0;
    if (t_.spins > 1) {
        // This is the sum of (out - r * in) squared, multiplied out so that running sums are
        // enough. Two spins at bet 8 returning 0 and 16 give r = 1 and z2 = 256 - 256 + 128 = 128,
        // hence var = 128 and half = kZ95 * 8 / 8. Rounding can leave z2 just below zero when the
        // spread is nil, and the max keeps a NaN out of the square root.
        const double z2 = t_.sumOut2 - 2 * r * t_.sumInOut + r * r * t_.sumIn2;
        const double var = std::max(0.0, z2) / (n - 1);
        half = kZ95 * std::sqrt(var / n) / (t_.sumIn / n);
    }
    // Not cut at 100, since a run can pay out more than it took in.
    return {100 * r, 100 * (r - half), 100 * (r + half)};
}

SimReport::Estimate SimReport::hitFrequency() const {
    return proportion(t_.hits, t_.spins);
}

SimReport::Estimate SimReport::featurePer1000(int k) const {
    Estimate e = proportion(t_.features[static_cast<std::size_t>(k)].count, t_.spins);
    // Scaled only after proportion() has cut the ends, so they stay within 0 and 1000.
    return {1000 * e.value, 1000 * e.low, 1000 * e.high};
}

SimReport::Estimate SimReport::featureMeanWin(int k) const {
    const auto& f = t_.features[static_cast<std::size_t>(k)];
    if (f.count <= 0)
        return {};
    const double n = static_cast<double>(f.count);
    const double mean = static_cast<double>(f.won) / n;
    double half = 0;
    if (f.count > 1) {
        // The sample variance from the sum and the sum of squares: wins of 10 and 30 give a mean
        // of 20 and 1000 - 2 * 400 = 200, so half is kZ95 * 10. A single win has no spread to
        // measure and keeps a zero-width interval.
        const double var = std::max(0.0, f.wonSquares - n * mean * mean) / (n - 1);
        half = kZ95 * std::sqrt(var / n);
    }
    return {mean, mean - half, mean + half};
}

std::string SimReport::table() const {
    std::ostringstream s;
    const char* mode = o_.mode == SimOptions::Mode::Rules ? "rules" : "full";
    s << "Ninefold simulation: " << mode << " mode, bet " << o_.bet << ", double-up " << policy(o_)
      << ", seed " << o_.seed << ", " << o_.threads << " thread" << (o_.threads == 1 ? "" : "s")
      << (interrupted_ ? " (interrupted: the report so far)" : "") << "\n\n";
    // A run timed at zero seconds shows a rate of 0 instead of dividing by zero.
    const double rate = seconds_ > 0 ? static_cast<double>(t_.spins) / seconds_ : 0;
    s << "  spins              " << grouped(t_.spins) << "  (" << fixed(seconds_, 1) << " s, "
      << grouped(static_cast<std::int64_t>(rate)) << " spins/s)\n";
    s << "  total in           " << grouped(t_.totalIn) << "\n";
    s << "  total out          " << grouped(t_.totalOut) << "\n";
    s << "  payout             " << interval(payoutPercent(), 2) << " %\n";
    const Estimate hit = hitFrequency();
    s << "  hit frequency      " << interval({100 * hit.value, 100 * hit.low, 100 * hit.high}, 2)
      << " %\n";
    s << "  largest win        " << grouped(t_.largestWin) << " credits\n\n";

    // The headings are spaced for the widths used in the loop below, 19, 12 and 25 characters;
    // change them together.
    s << "  feature            series      per 1,000 spins          mean win (credits)\n";
    for (int k = 0; k < SpinTally::kFeatures; ++k) {
        std::string name = kFeatureTitles[static_cast<std::size_t>(k)];
        // resize pads a short text with blanks but also cuts a longer one, so a title over 19
        // characters loses its end.
        name.resize(19, ' ');
        std::string count = grouped(t_.features[static_cast<std::size_t>(k)].count);
        count.resize(12, ' ');
        std::string per = interval(featurePer1000(k), 3);
        per.resize(25, ' ');
        s << "  " << name << count << per << interval(featureMeanWin(k), 1) << "\n";
    }

    const RecordCounters& d = t_.doubleUp;
    s << "\n  double-up          duels " << grouped(d.duels) << ", tries " << grouped(d.tries)
      << ", won " << grouped(d.doubleWins) << ", lost " << grouped(d.doubleLosses) << ", drawn "
      << grouped(d.doubleDraws) << ", limit reached " << grouped(d.doubleLimits) << "\n";
    s << "                     staked " << grouped(d.doubleStaked) << ", returned "
      << grouped(d.doubleReturned) << "\n";

    s << "\n  round win (x bet)    spins            share\n";
    for (int b = 0; b < SpinTally::kBuckets; ++b) {
        std::string label = bucketLabel(b);
        label.resize(21, ' ');
        const std::int64_t c = t_.histogram[static_cast<std::size_t>(b)];
        std::string count = grouped(c);
        count.resize(17, ' ');
        const double share =
            t_.spins > 0 ? 100.0 * static_cast<double>(c) / static_cast<double>(t_.spins) : 0;
        s << "  " << label << count << fixed(share, 3) << " %\n";
    }
    // The table shows daily events in rules mode only, while json() writes them in both modes.
    if (o_.mode == SimOptions::Mode::Rules)
        s << "\n  daily events       numbers drawn " << grouped(t_.bingoDraws) << ", bingo lines "
          << grouped(t_.bingoLines) << ", day bonuses " << grouped(t_.dayBonuses) << "\n";
    if (t_.topUps > 0)
        s << "  wallet refills     " << grouped(t_.topUps) << "\n";
    return s.str();
}

// Names and labels go between the quotes unescaped, so the feature names must hold no quote or
// backslash. Counts are written without grouping, as a comma would end the number.
std::string SimReport::json() const {
    std::ostringstream s;
    const Estimate pay = payoutPercent();
    const Estimate hit = hitFrequency();
    s << "{\n";
    s << "  \"mode\": \"" << (o_.mode == SimOptions::Mode::Rules ? "rules" : "full") << "\",\n";
    s << "  \"seed\": " << o_.seed << ",\n";
    s << "  \"threads\": " << o_.threads << ",\n";
    s << "  \"bet\": " << o_.bet << ",\n";
    s << "  \"double_limit\": " << o_.doubleLimit << ",\n";
    s << "  \"interrupted\": " << (interrupted_ ? "true" : "false") << ",\n";
    s << "  \"seconds\": " << fixed(seconds_, 3) << ",\n";
    s << "  \"spins\": " << t_.spins << ",\n";
    s << "  \"total_in\": " << t_.totalIn << ",\n";
    s << "  \"total_out\": " << t_.totalOut << ",\n";
    s << "  \"payout_percent\": " << fixed(pay.value, 6) << ",\n";
    s << "  \"payout_percent_ci\": [" << fixed(pay.low, 6) << ", " << fixed(pay.high, 6) << "],\n";
    // A fraction from 0 to 1 here, unlike payout_percent above; the table shows it times 100.
    s << "  \"hit_frequency\": " << fixed(hit.value, 6) << ",\n";
    s << "  \"hit_frequency_ci\": [" << fixed(hit.low, 6) << ", " << fixed(hit.high, 6) << "],\n";
    s << "  \"largest_win\": " << t_.largestWin << ",\n";
    s << "  \"features\": {\n";
    for (int k = 0; k < SpinTally::kFeatures; ++k) {
        const auto& f = t_.features[static_cast<std::size_t>(k)];
        s << "    \"" << kFeatureNames[static_cast<std::size_t>(k)] << "\": {\"count\": " << f.count
          << ", \"won\": " << f.won << ", \"per_1000\": " << jsonEstimate(featurePer1000(k))
          << ", \"mean_win\": " << jsonEstimate(featureMeanWin(k)) << "}"
          << (k + 1 < SpinTally::kFeatures ? "," : "") << "\n";
    }
    s << "  },\n";
    const RecordCounters& d = t_.doubleUp;
    s << "  \"double_up\": {\"duels\": " << d.duels << ", \"tries\": " << d.tries
      << ", \"won\": " << d.doubleWins << ", \"lost\": " << d.doubleLosses
      << ", \"drawn\": " << d.doubleDraws << ", \"limit_reached\": " << d.doubleLimits
      << ", \"staked\": " << d.doubleStaked << ", \"returned\": " << d.doubleReturned << "},\n";
    s << "  \"histogram\": [";
    for (int b = 0; b < SpinTally::kBuckets; ++b) {
        // Buckets 0 and 1 both start from 0, so only the label tells a spin without a win from one
        // that won less than its bet.
        const double from = b < 2 ? 0 : SpinTally::kEdges[static_cast<std::size_t>(b - 2)];
        s << (b ? ", " : "") << "{\"label\": \"" << bucketLabel(b)
          << "\", \"from_bet\": " << fixed(from, 0)
          << ", \"spins\": " << t_.histogram[static_cast<std::size_t>(b)] << "}";
    }
    s << "],\n";
    s << "  \"daily_events\": {\"numbers_drawn\": " << t_.bingoDraws
      << ", \"bingo_lines\": " << t_.bingoLines << ", \"day_bonuses\": " << t_.dayBonuses << "},\n";
    // Written even when it is 0, so a reader of the JSON finds the same keys after any run.
    s << "  \"wallet_refills\": " << t_.topUps << "\n";
    s << "}\n";
    return s.str();
}

}  // namespace nf::sim
