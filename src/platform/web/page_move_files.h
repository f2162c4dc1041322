#pragma once
// PageMoveFiles: MOVE MY GAME's files in the browser, through the page's script
// (web/site/move.js, Module.ninefoldMove). An export is handed to the page, which downloads it
// (a Blob saved under the file's name); an import comes from the page's file picker, which the
// page opens from the tap on IMPORT itself (browsers open a picker only from a tap), and whose
// file the page hands back through ninefold_move_chosen (app/web_main.cpp). Each call is made on a
// press only, never per frame.
#include "platform/services/move_files.h"

namespace nf::web {

class PageMoveFiles : public services::MoveFiles {
  public:
    // The file in which an import keeps the game it replaces (in the save folder, so it reaches
    // the browser's storage with the store).
    explicit PageMoveFiles(std::filesystem::path keptGame) : keptGame_(std::move(keptGame)) {}
    Intake intake() const override { return Intake::Picker; }
    std::optional<std::string> give(const std::string& name, const std::string& bytes) override;
    void choose() override;
    std::filesystem::path keptGame() const override { return keptGame_; }

    // Where the page's chosen file is put for the game to read, in the page's memory (not the
    // save folder: it is not kept).
    static constexpr const char* kChosenFile = "/tmp/chosen.ninefold";

  private:
    std::filesystem::path keptGame_;
};

}  // namespace nf::web
