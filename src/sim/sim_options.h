#pragma once
// SimOptions: what one simulator run is asked to do, as parsed from its command line.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/services/date_time.h"

namespace nf::sim {

struct SimOptions {
    enum class Mode { Rules, Full };

    // Spins of one launch: the run is played in chunks of this many, each on a fresh launch with
    // its own seed (short enough that the record's 32-bit statistics, which steer the stop rules,
    // never wrap, and small enough that threads share the run's end evenly). 0: the mode's own.
    static constexpr std::int64_t kRulesLaunchSpins = 50'000;
    static constexpr std::int64_t kFullLaunchSpins = 250;
    // 2027-01-02 13:05:09 local, the fake clock's start unless --clock says otherwise.
    static constexpr std::int64_t kDefaultClockMillis = 63934491909000LL;

    Mode mode = Mode::Rules;
    std::int64_t spins = 100'000;
    int threads = 1;
    int bet = 8;
    // Double-up policy: 0 collects every win; N > 0 stakes each win and challenges up to N times.
    int doubleLimit = 0;
    std::uint32_t seed = 1;
    services::DateTime clockStart = services::DateTime::fromMillis(kDefaultClockMillis);
    std::int64_t retireAfter = 0;
    std::string jsonPath;   // empty: no JSON file
    std::string prefsPath;  // full mode, one thread: the final store
    bool progress = true;   // drawn only when stderr is a terminal

    std::int64_t launchSpins() const {
        if (retireAfter > 0)
            return retireAfter;
        return mode == Mode::Rules ? kRulesLaunchSpins : kFullLaunchSpins;
    }
};

}  // namespace nf::sim
