/*
 * Walks the player through exporting, importing and undoing an import of the saved game, as a
 * small state machine over step_. Each change of step goes through show(), which sets the words
 * and has refresh() choose, place and colour the keys. A file from outside and the game kept for
 * undo both pass through takeIn(), which parses them into pending_ and asks for confirmation.
 * Nothing is written to the store until replace() calls swapIn(). On success that leaves words for
 * the next scene's notice and sets replaced_.
 */
#include "help/move_game_sheet.h"

#include <cstdio>
#include <variant>
#include <vector>

#include "help/move_game_notice.h"
#include "kit/app_sound.h"
#include "kit/game_settings.h"
#include "persistence/save_data.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/launch.h"
#include "platform/engine/text.h"
#include "platform/services/clock.h"
#include "platform/services/log.h"
#include "platform/services/move_files.h"
#include "platform/services/prefs_store.h"
#include "platform/services/purchase_ledger.h"
#include "presentation/lower_panels_state.h"
#include "presentation/sound_cue.h"
#include "record/save_data_state.h"

namespace nf::help {

using persistence::SaveTransfer;
using presentation::SoundCue;

namespace {

const engine::Color kKeyFace{0.30f, 0.20f, 0.58f, 1};
const engine::Color kKeyChosen{0.42f, 0.30f, 0.70f, 1};
// Where the first key of a step stands, and how far apart the keys stand.
constexpr float kFirstKeyY = -10;
// Places 0, 1 and 2 come out at y -10, -115 and -220, and BACK at -10 - 315 - 20 = -345, below
// them all.
constexpr float kKeyPitch = 105;

std::string credits(int n) {
    // Widened before the sign is dropped, because the lowest int has no positive counterpart in an
    // int.
    std::string digits = std::to_string(n < 0 ? -static_cast<long long>(n) : n);
    // Commas go in from the right, so earlier positions stay valid: 1234567 becomes 1234,567 and
    // then 1,234,567. The sign is added afterwards, so -123 never gets a comma behind its minus.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return (n < 0 ? "-" : "") + digits + " CREDITS";
}

// Changes only the ASCII letters a to z; other bytes, such as those of UTF-8 characters, pass
// through unchanged.
std::string upper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

// The purchase ledger, where there is one, is the same object as the prefs store. The result is
// null when the store is of another kind or there is no store, and callers hand that null on to
// SaveTransfer.
services::PurchaseLedger* ledgerOf(engine::Launch& launch) {
    return dynamic_cast<services::PurchaseLedger*>(launch.services().prefs);
}

}  // namespace

std::string MoveGameSheet::holds(const SaveTransfer::Contents& contents) {
    std::string saved = contents.dateSaved;
    // A date that does not parse is shown just as the file has it, rather than making the file
    // unusable.
    if (const auto when = services::DateTime::parseRecord(contents.dateSaved)) {
        const services::CivilTime c = when->civil();
        char text[32];
        std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d", c.year, c.month, c.day, c.hour,
                      c.minute);
        saved = text;
    }
    return credits(contents.credit) + ", SAVED " + saved;
}

// Breaks words into lines of at most kColumns characters, filling each line as far as it goes.
// Line breaks in the text are kept, runs of spaces shrink to one, and the result has no line break
// at its end.
std::string MoveGameSheet::wrap(const std::string& words) {
    std::string out, line;
    auto endLine = [&] {
        if (!out.empty())
            out += '\n';
        out += line;
        line.clear();
    };
    std::size_t at = 0;
    while (at <= words.size()) {
        // With no separator left, find_first_of gives npos; the min turns that into the end of the
        // text, so the last word is taken like the others.
        const std::size_t end = std::min(words.find_first_of(" \n", at), words.size());
        std::string word = words.substr(at, end - at);
        const bool lineBreak = end < words.size() && words[end] == '\n';
        at = end + 1;
        while (!word.empty()) {
            const std::size_t room = line.empty() ? kColumns : kColumns - line.size() - 1;
            // The room counts the joining space: if the width were 10, a line of 6 would take a
            // word of 3. On a full line the unsigned subtraction wraps round to a huge number, so
            // the second test is what stops the word there.
            if (word.size() <= room && line.size() < kColumns) {
                line += (line.empty() ? "" : " ") + word;
                word.clear();
            } else if (line.empty()) {
                line = word.substr(0, kColumns);  // a path longer than a line goes on the next
                word.erase(0, kColumns);
                endLine();
            } else {
                // The word is kept and tried again on the empty line, where it either fits or is
                // cut into pieces.
                endLine();
            }
        }
        if (lineBreak)
            endLine();
    }
    if (!line.empty())
        endLine();
    return out;
}

std::string MoveGameSheet::fileName(const services::DateTime& now) {
    return "ninefold-" + now.formatCompact() + std::string(SaveTransfer::kFileSuffix);
}

// Also the way back to the menu from keep() and back(), so a game waiting for an answer is dropped
// here.
void MoveGameSheet::open() {
    gameObject().setActive(true);
    pending_.reset();
    show(Step::Menu, "MOVE MY GAME",
         "EXPORT KEEPS YOUR SAVED GAME IN ONE FILE. IMPORT PUTS A FILE'S GAME IN PLACE OF THIS "
         "ONE, ON THIS DEVICE OR A NEW ONE.");
}

void MoveGameSheet::close() {
    pending_.reset();
    gameObject().setActive(false);
}

bool MoveGameSheet::isOpen() const {
    return gameObject().activeSelf();
}

bool MoveGameSheet::undoPossible() const {
    const services::MoveFiles* files = launch().services().moveFiles;
    if (!files || files->keptGame().empty())
        return false;
    std::error_code ec;
    // The form with an error code answers false when the path cannot be examined, where the other
    // form would throw. A directory of that name does not count either.
    return std::filesystem::is_regular_file(files->keptGame(), ec);
}

void MoveGameSheet::show(Step step, const std::string& heading, const std::string& words) {
    // Set before refresh() runs, since the step decides which keys are shown.
    step_ = step;
    saying_ = words;
    if (title)
        title->text = heading;
    if (body)
        body->text = wrap(saying_);
    // The safe key first where a game could be lost: KEEP MINE.
    cursor_ = 0;
    refresh();
    // REPLACE is at place 0 and KEEP at place 1, so one step down moves the choice to KEEP.
    if (step == Step::Confirm)
        moveCursor(1);
}

void MoveGameSheet::refresh() {
    const services::MoveFiles* files = launch().services().moveFiles;
    const bool picker = files && files->intake() == services::MoveFiles::Intake::Picker;
    std::array<bool, kKeys> shown{};
    std::array<std::string, kKeys> words = {"EXPORT",  "IMPORT",    "UNDO IMPORT",
                                            "REPLACE", "KEEP MINE", "BACK"};
    switch (step_) {
        case Step::Menu:
            shown[Export] = shown[Import] = shown[Back] = true;
            shown[Undo] = undoPossible();
            words[Back] = "CLOSE";
            break;
        case Step::Waiting:
            shown[Import] = picker;
            words[Import] = "CHOOSE A FILE";
            shown[Back] = true;
            break;
        case Step::Confirm:
            shown[Replace] = shown[Keep] = true;
            if (pendingUndo_) {
                words[Replace] = "UNDO IMPORT";
                words[Keep] = "KEEP THIS ONE";
            }
            break;
        case Step::Message:
            shown[Back] = true;
            words[Back] = "OK";
            break;
    }
    int place = 0;
    int visible = 0;
    for (int k = 0; k < kKeys; ++k)
        visible += shown[static_cast<std::size_t>(k)] ? 1 : 0;
    // Wraps the cursor round the keys on show, for negative values too: with three keys, -1
    // becomes 2 and 3 becomes 0. It also brings the cursor back in range when a step has fewer
    // keys.
    cursor_ = visible > 0 ? ((cursor_ % visible) + visible) % visible : 0;
    for (int k = 0; k < kKeys; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (!keys[i])
            continue;
        keys[i]->setActive(shown[i]);
        if (!shown[i])
            continue;
        // BACK stands apart, at the foot of the sheet.
        const float y = k == Back ? kFirstKeyY - kKeyPitch * 3 - 20
                                  : kFirstKeyY - kKeyPitch * static_cast<float>(place);
        keys[i]->transform().localPosition = {0, y, 0};
        if (labels[i])
            labels[i]->text = words[i];
        // The place counts only shown keys, so the cursor passes over hidden ones.
        if (faces[i])
            faces[i]->color = place == cursor_ ? kKeyChosen : kKeyFace;
        ++place;
    }
}

void MoveGameSheet::moveCursor(int by) {
    cursor_ += by;
    refresh();
}

// Counts the active keys in the same order as refresh(), so cursor_ means the key that is
// highlighted. It returns straight after the action, which may have changed the step and the keys.
void MoveGameSheet::pressCursor() {
    int place = 0;
    for (int k = 0; k < kKeys; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (!keys[i] || !keys[i]->activeSelf())
            continue;
        if (place++ != cursor_)
            continue;
        switch (k) {
            case Export:
                return exportGame();
            case Import:
                return importGame();
            case Undo:
                return undoImport();
            case Replace:
                return replace();
            case Keep:
                return keep();
            default:
                return back();
        }
    }
}

void MoveGameSheet::exportGame() {
    if (!isOpen() || step_ != Step::Menu)
        return;
    engine::Launch& run = launch();
    services::MoveFiles* files = run.services().moveFiles;
    const services::PrefsStore* prefs = run.services().prefs;
    const std::optional<std::string> bytes =
        prefs ? SaveTransfer::write(*prefs, ledgerOf(run)) : std::nullopt;
    // No store, nothing to write and no way to hand out files all end here, before any file is
    // made.
    if (!files || !bytes) {
        show(Step::Message, "NOT EXPORTED", "THERE IS NO SAVED GAME HERE TO EXPORT YET.");
        return;
    }
    const std::optional<std::string> where =
        files->give(fileName(run.services().clock->now()), *bytes);
    if (!where) {
        show(Step::Message, "NOT EXPORTED",
             "THE FILE COULD NOT BE WRITTEN. YOUR GAME IS AS IT WAS.");
        return;
    }
    run.services().log->info("SaveTransfer.Export : " + *where);
    SoundCue::play(run, &kit::AppSound::SE_MENU_OK);
    if (files->intake() == services::MoveFiles::Intake::Picker)
        show(Step::Message, "EXPORTED",
             "YOUR GAME IS IN THE FILE " + *where +
                 " IN YOUR DOWNLOADS. IMPORT IT ON THE NEW "
                 "DEVICE.");
    else
        show(Step::Message, "EXPORTED",
             "YOUR GAME IS IN THE FILE " + *where +
                 ". TAKE IT TO THE NEW DEVICE AND IMPORT IT "
                 "THERE.");
}

// Only opens the way for a file; its contents come in through fileArrived(). The Waiting step is
// allowed as well, so that CHOOSE A FILE can bring the picker up again.
void MoveGameSheet::importGame() {
    if (!isOpen() || (step_ != Step::Menu && step_ != Step::Waiting))
        return;
    services::MoveFiles* files = launch().services().moveFiles;
    if (!files) {
        show(Step::Message, "NOT IMPORTED", "THIS DEVICE CANNOT TAKE A FILE IN.");
        return;
    }
    if (files->intake() == services::MoveFiles::Intake::Picker) {
        files->choose();
        show(Step::Waiting, "IMPORT", "CHOOSE THE .NINEFOLD FILE OF YOUR GAME.");
    } else {
        show(Step::Waiting, "IMPORT", "DROP A .NINEFOLD FILE ON THE WINDOW");
    }
}

void MoveGameSheet::fileArrived(const std::string& path) {
    // A file may arrive at the menu without IMPORT being pressed. During Confirm it is ignored, so
    // the game being asked about cannot change under the question.
    if (!isOpen() || (step_ != Step::Menu && step_ != Step::Waiting))
        return;
    takeIn(false, SaveTransfer::readFile(path));
}

void MoveGameSheet::undoImport() {
    // undoPossible() also establishes that moveFiles is not null, which the next statement relies
    // on.
    if (!isOpen() || step_ != Step::Menu || !undoPossible())
        return;
    takeIn(true, SaveTransfer::readFile(launch().services().moveFiles->keptGame()));
}

// Checks the bytes and asks the question; neither the store nor the game in play is changed here.
// Missing bytes mean that the file could not be read.
void MoveGameSheet::takeIn(bool undo, const std::optional<std::string>& bytes) {
    engine::Launch& run = launch();
    if (!bytes) {
        show(Step::Message, "FILE REFUSED",
             "IT COULD NOT BE READ AS A PLAIN FILE. YOUR GAME IS AS IT WAS.");
        return;
    }
    SaveTransfer::Read read =
        SaveTransfer::read(*bytes, *run.services().clock, *run.services().log);
    // The result holds either a reason for refusal, as a string, or the contents of the game.
    if (const auto* why = std::get_if<std::string>(&read)) {
        show(Step::Message, "FILE REFUSED",
             "THIS FILE WAS REFUSED: " + upper(*why) + ". YOUR GAME IS AS IT WAS.");
        return;
    }
    pending_ = std::move(std::get<SaveTransfer::Contents>(read));
    // Remembered until the answer: it selects the words of the keys in refresh() and the operation
    // and notice in swapIn().
    pendingUndo_ = undo;
    const std::string mine = credits(run.state<record::SaveDataState>().credit);
    SoundCue::play(run, &kit::AppSound::SE_MENU_OK);
    if (undo)
        show(Step::Confirm, "UNDO IMPORT?",
             "THE GAME BEFORE THE IMPORT: " + holds(*pending_) +
                 ".\nIT TAKES THE PLACE OF THE GAME OF " + mine +
                 " NOW IN PLAY, WHICH IS KEPT IN ITS STEAD.");
    else
        show(Step::Confirm, "REPLACE YOUR GAME?",
             "THE FILE HOLDS: " + holds(*pending_) + ".\nIT TAKES THE PLACE OF YOUR GAME OF " +
                 mine + ". YOURS IS KEPT: UNDO IMPORT BRINGS IT BACK.");
}

void MoveGameSheet::keep() {
    if (!isOpen() || step_ != Step::Confirm)
        return;
    pending_.reset();
    SoundCue::play(launch(), &kit::AppSound::SE_MENU_CANCEL);
    open();
}

void MoveGameSheet::replace() {
    if (!isOpen() || step_ != Step::Confirm || !pending_)
        return;
    swapIn();
}

void MoveGameSheet::swapIn() {
    engine::Launch& run = launch();
    services::PrefsStore& prefs = *run.services().prefs;
    services::PurchaseLedger* ledger = ledgerOf(run);
    const std::filesystem::path kept =
        run.services().moveFiles ? run.services().moveFiles->keptGame() : std::filesystem::path();
    std::string error;
    const SaveTransfer::Contents contents = std::move(*pending_);
    // Moving the value out leaves the optional engaged, so it has to be reset. The sheet stays at
    // Confirm after a success, and the empty pending_ is what makes a second press of REPLACE do
    // nothing.
    pending_.reset();
    // Undo takes the path of the kept game as it is. Replace takes an optional one, and an empty
    // path becomes nullopt.
    const bool done = pendingUndo_ ? SaveTransfer::undo(prefs, ledger, contents, kept, error)
                                   : SaveTransfer::replace(
                                         prefs, ledger, contents,
                                         kept.empty() ? std::nullopt : std::optional(kept), error);
    if (!done) {
        show(Step::Message, "NOT IMPORTED", error + ". YOUR GAME IS AS IT WAS.");
        return;
    }
    // The launch takes the game the store now holds, as a start-up takes it.
    if (!persistence::SaveData(run).reloadAsAtStartup()) {
        // Never left with one game in memory and another in the store: the game in memory
        // goes back into the store.
        persistence::SaveData(run).saveGamePlay();
        run.services().log->warning("SaveTransfer.Import : the imported game did not load");
        show(Step::Message, "NOT IMPORTED",
             "THE FILE'S GAME DID NOT LOAD. YOUR GAME IS AS IT WAS.");
        return;
    }
    // From here the new game is loaded. The lower panels go back to their initial state and the
    // sound settings are read again from the store, so neither carries over from the game before.
    run.state<presentation::LowerPanelsState>() = {};
    kit::SoundSettings::change(run, kit::GameSettings::read(&prefs));
    run.services().log->info("SaveTransfer.Import : " + std::to_string(contents.credit) +
                             " credits, saved " + contents.dateSaved);
    // Wrapped here because MoveGameNotice::start() puts the words on its banner unchanged.
    run.state<MoveGameNoticeState>().words =
        wrap(std::string(pendingUndo_ ? "BACK IN PLAY: " : "YOUR MOVED GAME IS IN PLAY: ") +
             holds(contents));
    // Reached only after both the swap and the reload have succeeded; each failure returns
    // earlier.
    replaced_ = true;
    SoundCue::play(run, &kit::AppSound::SE_MENU_OK);
}

void MoveGameSheet::back() {
    if (!isOpen())
        return;
    SoundCue::play(launch(), &kit::AppSound::SE_MENU_CANCEL);
    // The menu closes the sheet, and any other step returns to the menu. At Confirm that drops the
    // pending game, just as keep() does.
    if (step_ == Step::Menu)
        close();
    else
        open();
}

}  // namespace nf::help
