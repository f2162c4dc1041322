#pragma once
// ProgramRun: runs the game's executable the way a player's shell would, for tests of the whole
// program: its standard error is kept in a file of the test's own folder and read back with the
// exit code. `prefix` goes before the command (environment settings such as NAME='value' or
// `env -u DISPLAY`); `args` are already quoted.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace nf::testing {

struct ProgramRun {
    int code = -1;    // exit code; -1 when the program did not exit normally
    std::string err;  // everything it wrote to standard error

    static ProgramRun of(const std::string& prefix, const std::string& exe, const std::string& args,
                         const std::filesystem::path& errFile) {
        const std::string command =
            prefix + " '" + exe + "' " + args + " >/dev/null 2>'" + errFile.string() + "'";
        const int status = std::system(command.c_str());
        ProgramRun r;
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(errFile);
        std::ostringstream text;
        text << in.rdbuf();
        r.err = text.str();
        return r;
    }
};

}  // namespace nf::testing
