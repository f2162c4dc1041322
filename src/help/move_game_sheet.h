#pragma once
// MoveGameSheet: MOVE MY GAME over the settings (the object "MoveGameSheet"). Its menu offers
// EXPORT (the saved game as one file, handed out as the platform keeps files: written into the
// preference folder on the desktop, downloaded in the browser), IMPORT (a file handed in: dropped
// on the window, or chosen in the browser's picker) and, while the game an import replaced is
// kept, UNDO IMPORT.
//
// A file handed in is read and checked whole before anything else (SaveTransfer::read: its form,
// its checksum, its record loaded in a scratch launch); a refused one is said in plain words and
// changes nothing. One that reads shows what it holds and waits for REPLACE or KEEP MINE. A
// replace keeps the current game beside the store, writes the file's game and loads it into the
// launch as start-up would (SaveData::reloadAsAtStartup), with its settings; from then on
// replaced() is true, and the play screen runs no more of its round and reloads its scene, so no
// save can write the game that was in memory over the one that came in.
//
// Keys: Up and Down choose a key of the sheet, Enter or Space press it, Esc goes back.
#include <array>
#include <optional>
#include <string>

#include "persistence/save_transfer.h"
#include "platform/engine/component.h"

namespace nf::engine {
class GameObject;
class Image;
class Text;
}  // namespace nf::engine

namespace nf::help {

class MoveGameSheet : public engine::ComponentOf<MoveGameSheet> {
  public:
    enum class Step { Menu, Waiting, Confirm, Message };
    enum KeyId { Export, Import, Undo, Replace, Keep, Back, kKeys };
    // The words of a body line: as many as its box holds.
    static constexpr std::size_t kColumns = 27;

    std::array<engine::GameObject*, kKeys> keys{};
    std::array<engine::Image*, kKeys> faces{};
    std::array<engine::Text*, kKeys> labels{};
    engine::Text* title = nullptr;
    engine::Text* body = nullptr;

    void open();
    void close();
    bool isOpen() const;
    Step step() const { return step_; }
    // What the body says now (the words unwrapped), for the player's screen reader and tests.
    const std::string& saying() const { return saying_; }

    void exportGame();
    void importGame();
    void undoImport();
    void replace();
    void keep();
    // Esc and BACK: from a step back to the menu; from the menu the sheet closes.
    void back();
    // A file handed in (dropped, or chosen in the picker), taken while the menu or the wait for a
    // file is shown; ignored otherwise.
    void fileArrived(const std::string& path);
    // True once the launch holds the game that came in: the play scene must be loaded again.
    bool replaced() const { return replaced_; }

    void moveCursor(int keys);
    // Presses the key the cursor is on.
    void pressCursor();

    // "1,234 CREDITS, SAVED 2027/01/02 13:05" for a file's contents.
    static std::string holds(const persistence::SaveTransfer::Contents& contents);
    // The words cut into lines of at most kColumns (a word longer than that, a path, is cut too).
    static std::string wrap(const std::string& words);
    // "ninefold-YYYYMMDD-HHMMSS.ninefold", the name an export is given.
    static std::string fileName(const services::DateTime& now);

  private:
    void show(Step step, const std::string& heading, const std::string& words);
    void refresh();
    bool undoPossible() const;
    void takeIn(bool undo, const std::optional<std::string>& bytes);
    void swapIn();

    Step step_ = Step::Menu;
    std::string saying_;
    int cursor_ = 0;
    // The file read and checked, waiting for REPLACE; whether it is the kept game (an undo).
    std::optional<persistence::SaveTransfer::Contents> pending_;
    bool pendingUndo_ = false;
    bool replaced_ = false;
};

}  // namespace nf::help
