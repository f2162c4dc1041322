#pragma once
// SqlitePrefsStore: the preference store on an SQLite file (WAL journal, synchronous=FULL), the
// one place the saved game lives. All keys sit in memory; sets and deletes change memory only,
// and save() writes the whole set of rows in one transaction, after copying the rows as they
// were into `prefs_previous` in that same transaction. A crash or power cut therefore leaves
// either the old rows or the new ones, and the generation before the latest save stays at hand
// for recovery. A refused write (full disk, read-only folder, I/O error) rolls back: memory and
// file stay as they were and save() says so.
//
// A file that SQLite cannot read as this store (not a database, damaged, foreign tables) is first
// copied aside byte for byte, with its -wal, next to itself, and a new store is made; a file that
// cannot be opened for another reason (locked, no permission) is left alone and the store keeps
// memory only, so every save reports failure instead of destroying what is there.
//
// A store the game may read but not write (a read-only folder or file) is opened read-only, so
// the saved game still loads and plays; every save then reports failure, and nothing is copied
// aside, written back or replaced. When the folder does not even allow the WAL index (-shm) to be
// made, the file is opened as immutable: nothing else writes to it while the game only reads.
//
// The web build keeps the file in the browser's storage, copied there whole after each commit;
// it asks for a rollback journal instead (JournalMode::Delete): between commits the store is then
// one self-contained file, so every copy taken between two frames is a complete save.
//
// Every statement is prepared with bound parameters; no SQL is built from keys or values.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/services/prefs_store.h"

struct sqlite3;

namespace nf::services {

class Clock;
class Log;

class SqlitePrefsStore final : public PrefsStore {
  public:
    // The file name of the store in the game's preference folder.
    static constexpr std::string_view kFileName = "prefs.sqlite";
    static constexpr std::string_view kAsideSuffix = ".corrupt-";
    // The path that keeps the store in memory only (tests and throw-away runs).
    static constexpr std::string_view kInMemory = ":memory:";

    // How a save reaches the file: a write-ahead log beside it (the default), or a rollback
    // journal deleted at each commit, which leaves the file whole between commits.
    enum class JournalMode { Wal, Delete };

    // Opens or creates the store at `path`. `clock` names the copy of an unreadable file, `log`
    // takes the warnings. `vfs` names a registered SQLite VFS to use instead of the default (the
    // seam through which tests make writes and syncs fail); empty for the default.
    SqlitePrefsStore(std::filesystem::path path, const Clock& clock, Log& log, std::string vfs = {},
                     JournalMode journal = JournalMode::Wal);
    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    void setString(std::string_view key, std::string_view value) override;
    std::optional<std::string> getString(std::string_view key) const override;
    void setFloat(std::string_view key, float value) override;
    std::optional<float> getFloat(std::string_view key) const override;
    bool hasKey(std::string_view key) const override;
    void deleteAll() override;
    bool save() override;

    bool isEmpty() const override { return rows_.empty() && skippedRows_ == 0; }
    std::optional<std::string> keepAside(DateTime now) override;
    bool loadPreviousGeneration() override;
    bool writeBackAsCurrent() override;
    // The settings table, settings(key TEXT PRIMARY KEY, value), made by the first write.
    std::optional<std::string> getSetting(std::string_view key) const override;
    bool setSetting(std::string_view key, std::string_view value) override;

    // Another table of this file that must change together with the rows (the test store's
    // purchase ledger): the hook runs inside every save's transaction, after the rows are
    // written and before the commit, and returning false rolls the whole save back. The
    // connection is lent for that table's own statements between saves; null when not open.
    using SaveHook = std::function<bool(sqlite3*)>;
    void setSaveHook(SaveHook hook) { saveHook_ = std::move(hook); }
    // Told of every transaction this connection commits (a save, the ledger's own writes), as
    // the commit is made; it may not touch the store. The web build copies the file to the
    // browser's storage once the frame that committed has ended.
    void setCommitListener(std::function<void()> listener);
    sqlite3* connection() const { return db_; }

    // False when the file could not be opened or made: the store then keeps memory only.
    bool isOpen() const { return db_ != nullptr; }
    // True when the file could only be opened for reading: it loads, but every save fails.
    bool isReadOnly() const { return readOnly_; }
    const std::filesystem::path& path() const { return path_; }
    // The first free name for a copy of `file` set aside at `now` (nothing existing is reused).
    static std::filesystem::path asidePath(const std::filesystem::path& file, DateTime now);

  private:
    using Value = std::variant<std::string, float>;
    using Rows = std::map<std::string, Value, std::less<>>;
    enum class OpenResult { Open, Unreadable, Unavailable };

    OpenResult openFile();
    // Opens an existing file for reading only (the folder or the file refuses writes); false,
    // with the store closed, when even that fails.
    bool openReadOnly();
    // One read-only open of the file (immutable: without a WAL index) and its rows; the SQLite
    // code.
    int openUri(bool immutable);
    bool isNotADatabase() const;
    void closeFile();
    // Reads a whole table into `rows`, leaving out (and counting in `skipped`) rows this store
    // never writes; false, with the SQLite code, when the table cannot be read.
    bool readTable(const char* select, Rows& rows, int& sqliteCode, int& skipped) const;
    // Takes the rows read from the file as the store's memory.
    void adoptRows(Rows rows, int skipped);
    bool writeRows(bool keepPrevious);
    void setUnreadableFileAside();

    std::filesystem::path path_;
    const Clock& clock_;
    Log& log_;
    std::string vfs_;
    JournalMode journal_;
    sqlite3* db_ = nullptr;
    bool readOnly_ = false;
    Rows rows_;
    int skippedRows_ = 0;  // rows of the file left out of memory as unreadable
    Rows salvage_;         // readable rows of a damaged file, carried into the new one
    bool dirty_ = false;
    SaveHook saveHook_;
    std::function<void()> commitListener_;
};

}  // namespace nf::services
