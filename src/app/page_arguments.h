#pragma once
// PageArguments: the flags a page address carries (?seed=7&scene=GameScreen, passed to the web
// build's main as --seed=7 --scene=GameScreen), taken one at a time. A flag the game refuses
// (a seed of -1, a clock that is no date, an unknown log level) is left out with what was wrong
// with it, and the game starts with the others, instead of not at all: the page says what was
// left out. The scene is checked later, against the registered scenes (GameProgram).
#include <string>
#include <vector>

#include "app/command_line.h"

namespace nf::app {

struct PageArguments {
    struct Refused {
        std::string flag;    // "seed"
        std::string value;   // "-1" (empty for a flag without a value)
        std::string reason;  // the parser's one line on it
    };

    CommandLine options;
    std::vector<Refused> refused;

    // `flags`: the arguments after the program's name, each "--name=value" or "--name" (a
    // "--name" followed by values that are no flags of their own is taken with them).
    static PageArguments parse(const std::vector<std::string>& flags);
};

}  // namespace nf::app
