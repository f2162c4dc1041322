#pragma once
// SimFront: what both simulator programs do once their launches are chosen: play the run on its
// threads (Ctrl-C ends it early with the report so far), draw the progress bar on a terminal, and
// print the report (and write its JSON).
#include "sim/sim_options.h"
#include "sim/sim_runner.h"

namespace nf::sim {

class SimFront {
  public:
    // A rules-only launch for each chunk.
    static SimRunner::LaunchFactory rulesLaunches(const SimOptions& o);
    // Plays the run and prints its report; the program's exit code.
    static int runAndReport(const SimOptions& o, const SimRunner::LaunchFactory& factory);

    // How a program plays a full-mode run: its exit code.
    using FullMode = int (*)(const SimOptions& o, char** argv);
    // A simulator program's main: parses the flags, then plays a rules run or hands a full one
    // to `full`.
    static int main(int argc, char** argv, FullMode full);
};

}  // namespace nf::sim
