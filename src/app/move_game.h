#pragma once
// MoveGame: MOVE MY GAME without a window, for the flags --export FILE, --import FILE and
// --undo-import: on the store named by --prefs (or the player's own store in the preference
// folder), taken as a running game takes it (a store in use by a running game is left alone, exit
// 3). An export writes the saved game to FILE; an import reads FILE, says what it holds, keeps the
// current game beside the store and puts the file's in its place; an undo brings back the game the
// last import replaced. A file that is refused leaves the store as it was.
//
// Exit codes: 0 done, 1 the store or the file could not be read or written, 2 the file was
// refused (the reason on standard error), 3 the store is in use.
#include "app/command_line.h"

namespace nf::app {

class MoveGame {
  public:
    static constexpr int kExitRefused = 2;
    static constexpr int kExitStoreInUse = 3;

    // Whether the flags ask for a move instead of a game.
    static bool asked(const CommandLine& options) {
        return !options.exportPath.empty() || !options.importPath.empty() || options.undoImport;
    }
    static int run(const CommandLine& options);
};

}  // namespace nf::app
