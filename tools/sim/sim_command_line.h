#pragma once
// SimCommandLine: the simulator's flags. Bad arguments give a clear message and exit code 2;
// --help prints the flags and exit code 0.
#include <optional>

#include "sim/sim_options.h"

namespace nf::sim {

class SimCommandLine {
  public:
    static constexpr int kBadArguments = 2;

    // The options, or nothing with `exitCode` set when the program should end at once.
    static std::optional<SimOptions> parse(int argc, const char* const* argv, int& exitCode);
};

}  // namespace nf::sim
