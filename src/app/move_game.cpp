/*
 * Exports, imports or restores a saved game in one pass without a window. It settles the store's
 * path, takes the lock on it and opens it, then carries out one of the three jobs. Import and undo
 * share importFrom, which reads and checks the whole file before it touches the store. A step that
 * fails prints its reason on standard error and ends the run with a nonzero code.
 */
#include "app/move_game.h"

#include <cstdio>
#include <memory>
#include <string>
#include <system_error>

#include "app/game_program.h"
#include "persistence/save_transfer.h"
#include "platform/services/fake_clock.h"
#include "platform/services/spd_log.h"
#include "platform/services/sqlite_prefs_store.h"
#include "platform/services/store_lock.h"
#include "platform/services/system_clock.h"

namespace nf::app {

namespace {

using persistence::SaveTransfer;

// Returns the exit code for run. With keep set, the game being replaced goes to
// beforeImportPath(prefs.path()), so file must not be that same path; the undo branch of run moves
// its file away first for this reason.
int importFrom(const std::filesystem::path& file, services::SqlitePrefsStore& prefs,
               services::Clock& clock, services::Log& log, bool keep) {
    const std::optional<std::string> bytes = SaveTransfer::readFile(file);
    if (!bytes) {
        std::fprintf(stderr, "ninefold: cannot read %s\n", file.string().c_str());
        return 1;
    }
    const SaveTransfer::Read read = SaveTransfer::read(*bytes, clock, log);
    // The result holds either the reason for a refusal, as a string, or the contents. Returning
    // here is what makes the std::get below certain to find contents.
    if (const auto* why = std::get_if<std::string>(&read)) {
        std::fprintf(stderr, "ninefold: %s was refused: %s; your game is as it was\n",
                     file.string().c_str(), why->c_str());
        return MoveGame::kExitRefused;
    }
    const SaveTransfer::Contents& contents = std::get<SaveTransfer::Contents>(read);
    std::string error;
    const std::filesystem::path kept = SaveTransfer::beforeImportPath(prefs.path());
    if (!SaveTransfer::replace(prefs, &prefs, contents, keep ? std::optional(kept) : std::nullopt,
                               error)) {
        std::fprintf(stderr, "ninefold: %s was not imported: %s; your game is as it was\n",
                     file.string().c_str(), error.c_str());
        return 1;
    }
    // The temporary string built for the last argument lives until the whole printf call ends, so
    // its c_str() is valid here; keeping that pointer in a variable beforehand would leave it
    // dangling.
    std::printf("Imported %s: %d credits, saved %s.%s\n", file.string().c_str(), contents.credit,
                contents.dateSaved.c_str(),
                keep ? (" The game it replaced is kept in " + kept.string() +
                        " (--undo-import brings it back).")
                           .c_str()
                     : "");
    log.info("SaveTransfer.Import : " + std::to_string(contents.credit) + " credits, saved " +
             contents.dateSaved);
    return 0;
}

}  // namespace

int MoveGame::run(const CommandLine& options) {
    std::filesystem::path store;
    if (!options.prefs.empty()) {
        store = options.prefs;
    } else {
        const std::filesystem::path folder = GameProgram::preferenceFolder();
        if (folder.empty()) {
            std::fprintf(stderr, "ninefold: no preference folder, so no saved game to move\n");
            return 1;
        }
        store = folder / services::SqlitePrefsStore::kFileName;
    }
    // An in-memory store begins empty in each process, so it is turned away before a lock or a
    // file is tried for it.
    if (store == services::SqlitePrefsStore::kInMemory) {
        std::fprintf(stderr, "ninefold: a store in memory holds no saved game to move\n");
        return 1;
    }
    // Taken before the store is opened, and declared before prefs, which is given its address:
    // locals are destroyed in reverse order, so the lock outlives the store that uses it.
    services::StoreLock lock(store);
    if (lock.state() == services::StoreLock::State::Taken) {
        std::fprintf(stderr,
                     "ninefold: the saved game %s is in use by another copy of the game that is "
                     "running; close that one first (nothing was changed)\n",
                     store.string().c_str());
        return kExitStoreInUse;
    }
    services::SpdLog log(options.logLevel);
    std::unique_ptr<services::Clock> clock;
    if (options.clock)
        clock = std::make_unique<services::FakeClock>(*options.clock);
    else
        clock = std::make_unique<services::SystemClock>();
    services::SqlitePrefsStore prefs(store, *clock, log, std::string{},
                                     services::SqlitePrefsStore::JournalMode::Wal, &lock);
    if (!prefs.isOpen()) {
        std::fprintf(stderr, "ninefold: cannot open the saved game %s\n", store.string().c_str());
        return 1;
    }

    // Export is tested first, then import, and undo is whatever remains, so this order decides if
    // more than one is set.
    if (!options.exportPath.empty()) {
        const std::optional<std::string> bytes = SaveTransfer::write(prefs, &prefs);
        if (!bytes) {
            std::fprintf(stderr, "ninefold: %s holds no saved game to export\n",
                         store.string().c_str());
            return 1;
        }
        if (!SaveTransfer::writeWhole(options.exportPath, *bytes)) {
            std::fprintf(stderr, "ninefold: cannot write %s\n", options.exportPath.c_str());
            return 1;
        }
        std::printf("Exported the saved game to %s\n", options.exportPath.c_str());
        return 0;
    }
    if (!options.importPath.empty()) {
        // Only writing needs this test; an export above works from a read-only store too.
        if (prefs.isReadOnly()) {
            std::fprintf(stderr,
                         "ninefold: the saved game %s cannot be written; nothing imported\n",
                         store.string().c_str());
            return 1;
        }
        return importFrom(options.importPath, prefs, *clock, log, true);
    }
    // Undo: the kept game goes back in place, and the game it replaces is kept in its stead, so an
    // undo can itself be undone.
    const std::filesystem::path kept = SaveTransfer::beforeImportPath(store);
    std::error_code ec;
    // With the error code passed in, a missing file or a failed lookup gives false instead of
    // throwing, and both end as nothing to undo.
    if (!std::filesystem::is_regular_file(kept, ec)) {
        std::fprintf(stderr, "ninefold: no import to undo (%s is not there)\n",
                     kept.string().c_str());
        return 1;
    }
    // The kept file steps aside under its own name plus ".undo", because importFrom is about to
    // write the current game to the path it leaves. Without the move, that write would hit the
    // very file being restored.
    std::filesystem::path held = kept;
    held += ".undo";
    std::filesystem::rename(kept, held, ec);
    if (ec) {
        std::fprintf(stderr, "ninefold: cannot undo the import: %s\n", ec.message().c_str());
        return 1;
    }
    // On success the held copy is spent and removed, as the replaced game now sits at the kept
    // path. On failure it is renamed back, so the undo can be tried again.
    const int code = importFrom(held, prefs, *clock, log, true);
    if (code == 0)
        std::filesystem::remove(held, ec);
    else
        std::filesystem::rename(held, kept, ec);
    return code;
}

}  // namespace nf::app
