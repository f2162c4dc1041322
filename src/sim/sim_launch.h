#pragma once
// SimLaunch: one independent launch of the game as the simulator's threads see it, whichever mode
// plays it. Each thread owns its launches outright; nothing in one is shared with another.
#include "sim/record_counters.h"

namespace nf::sim {

class SpinTally;

class SimLaunch {
  public:
    virtual ~SimLaunch() = default;
    // One charged spin and its whole round, to rest; what the round did to the record.
    virtual RecordCounters playSpin() = 0;
    // Adds the daily events and wallet refills seen over the launch's life, when it is retired.
    virtual void addEvents(SpinTally& tally) const = 0;
};

}  // namespace nf::sim
