// ninefold: the game. Parses the flags and runs one launch, in a window or headless.
#include "app/command_line.h"
#include "app/game_program.h"

int main(int argc, char** argv) {
    int exitCode = 0;
    const auto options = nf::app::CommandLine::parse(argc, argv, exitCode);
    if (!options)
        return exitCode;
    return nf::app::GameProgram::run(*options);
}
