// ninefold-sim: parses the flags, plays the spins on every thread asked for, and prints the
// report (also when Ctrl-C ends the run early: the report so far). It plays the rules only and
// links nothing of the game's presentation; a full-mode run is handed, flags and all, to
// ninefold-sim-full beside it.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "sim_front.h"

namespace {

constexpr const char* kFullProgram = "ninefold-sim-full";

// Runs ninefold-sim-full from this program's own folder with the same flags; returns only when
// it cannot be run.
int handToFullMode(const nf::sim::SimOptions&, char** argv) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        std::cerr << "ninefold-sim: cannot find this program's folder for full mode: "
                  << ec.message() << "\n";
        return 1;
    }
    const std::string full = (self.parent_path() / kFullProgram).string();
    argv[0] = const_cast<char*>(full.c_str());
    execv(full.c_str(), argv);
    std::cerr << "ninefold-sim: full mode needs " << full << ": " << std::strerror(errno) << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    return nf::sim::SimFront::main(argc, argv, handToFullMode);
}
