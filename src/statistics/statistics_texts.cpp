/*
 * Turns the record's counters into the multi-line strings and sums that the statistics screen
 * shows. The functions keep no state and only read the record; the total and its percentage are
 * built from totalIn, totalOut and percent.
 */
#include "statistics/statistics_texts.h"

#include "record/game_screen_state.h"

namespace nf::statistics {

namespace {

std::string num(std::int64_t v) {
    return std::to_string(v);
}

}  // namespace

// Multiplying comes first because 761 / 800 in integers is already 0. The result may exceed 100
// when more was paid out than staked.
std::int64_t StatisticsTexts::percent(std::int64_t out, std::int64_t in) {
    return in == 0 ? 0 : out * 100 / in;
}

std::int64_t StatisticsTexts::totalIn(const record::GameScreenState& s) {
    // The braces make the first operand 64 bits wide, so the addition itself is done in 64 bits.
    return std::int64_t{s.datasNormal[1]} + s.datasDouble[7];
}

std::int64_t StatisticsTexts::totalOut(const record::GameScreenState& s) {
    return std::int64_t{s.datasNormal[2]} + s.datasDouble[8] + s.datasBonusGame[1] +
           s.datasFreeGame[1] + s.datasFreeGame2[1] + s.datasScatterGame[1] + s.datasWildGame[1];
}

std::string StatisticsTexts::totalGameText(const record::GameScreenState& s) {
    const std::int64_t in = totalIn(s);
    const std::int64_t out = totalOut(s);
    return "TOTAL IN  : " + num(in) + "\nTOTAL OUT : " + num(out) +
           "\nPAYOUT % : " + num(percent(out, in)) + "%";
}

// The percentage here leaves out the bonus winnings listed below it, unlike the total: with 1000
// in, 800 out and a butterfly bonus of 300, this text says 80 and the total 110.
std::string StatisticsTexts::normalGameText(const record::GameScreenState& s) {
    return "NORMAL GAME : " + num(s.datasNormal[0]) + "\nNORMAL IN : " + num(s.datasNormal[1]) +
           "\nNORMAL OUT : " + num(s.datasNormal[2]) + "\nHIT : " + num(s.datasNormal[3]) +
           "\nPAYOUT % : " + num(percent(s.datasNormal[2], s.datasNormal[1])) +
           "\nBUTTERFLY BNS : " + num(s.datasScatterGame[0]) +
           "\nBUTTERFLY BNSOUT : " + num(s.datasScatterGame[1]) +
           "\nCOMPLETE BONUS : " + num(s.datasFreeGame2[0]) +
           "\nCOMPLETE BNSOUT : " + num(s.datasFreeGame2[1]) +
           "\nBUTTERYLRY BINGO : " + num(s.datasWildGame[0]) +
           "\nBINGO OUT : " + num(s.datasWildGame[1]);
}

std::string StatisticsTexts::doubleGameText(const record::GameScreenState& s) {
    const auto& d = s.datasDouble;
    return "DOUBLE GAME : " + num(d[0]) + "\nTRY : " + num(d[1]) + "\nWIN : " + num(d[2]) +
           "\nLOSE : " + num(d[3]) + "\nDRAW : " + num(d[4]) + "\nEXTRA HIT : " + num(d[5]) +
           "\nLIMIT : " + num(d[6]) + "\nDOUBLE IN : " + num(d[7]) + "\nDOUBLE OUT : " + num(d[8]) +
           "\nDOUBLE % : " + num(percent(d[8], d[7]));
}

// Returns the number, not a string; k indexes the tables unchecked, so the caller must keep it in
// range.
std::int64_t StatisticsTexts::linePrizeTexts(const record::GameScreenState& s, int k) {
    const auto i = static_cast<std::size_t>(k);
    return std::int64_t{s.datasExtraYaku[0][i]} + s.datasExtraYaku[1][i] + s.datasExtraYaku[2][i];
}

}  // namespace nf::statistics
