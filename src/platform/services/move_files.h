#pragma once
// MoveFiles: where MOVE MY GAME's files leave the device and come in. A file goes out as the
// platform lets a player keep it: the desktop writes it into a folder of its own (the preference
// folder, beside the store), the browser downloads it. A file comes in as the platform lets a
// player hand one over: dropped on the desktop's window, chosen in the browser's file picker; it
// reaches the game as an input event (engine::InputEvent::Type::Drop) with the path to read it
// at. The game an import replaces is kept beside the store (keptGame), so one import can be undone.
#include <filesystem>
#include <optional>
#include <string>

namespace nf::services {

class MoveFiles {
  public:
    // How a file is handed in: dropped on the window, or chosen in a picker the game opens.
    enum class Intake { Drop, Picker };

    virtual ~MoveFiles() = default;
    virtual Intake intake() const = 0;
    // Hands a file out under `name`: where it went, in words for the player (a path, or the
    // browser's downloads), or nothing when it could not be written.
    virtual std::optional<std::string> give(const std::string& name, const std::string& bytes) = 0;
    // Opens the picker where there is one (the page opens it from a tap itself; this serves a key,
    // or a browser that let the tap pass).
    virtual void choose() {}
    // Where an import keeps the game it replaces; empty: nowhere (then no import can be undone).
    virtual std::filesystem::path keptGame() const = 0;
};

// Files written into a folder (the desktop's preference folder, a test's folder); no picker: a
// file comes in dropped on the window.
class FolderMoveFiles : public MoveFiles {
  public:
    FolderMoveFiles(std::filesystem::path folder, std::filesystem::path keptGame)
        : folder_(std::move(folder)), keptGame_(std::move(keptGame)) {}
    Intake intake() const override { return Intake::Drop; }
    // Never over a file that is there: "-2", "-3", ... is added to the name instead.
    std::optional<std::string> give(const std::string& name, const std::string& bytes) override;
    std::filesystem::path keptGame() const override { return keptGame_; }

  private:
    std::filesystem::path folder_;
    std::filesystem::path keptGame_;
};

}  // namespace nf::services
