#pragma once
// SqlitePrefsStore: the preference store on an SQLite file (WAL journal, synchronous=FULL), the
// one place the saved game lives. All keys sit in memory; sets and deletes change memory only,
// and save() writes the whole set of rows in one transaction, after copying the rows as they
// were into `prefs_previous` in that same transaction. A crash or power cut therefore leaves
// either the old rows or the new ones, and the generation before the latest save stays at hand
// for recovery. A refused write (full disk, read-only folder, I/O error) rolls back: memory and
// file stay as they were and save() says so.
//
// The write-ahead log is kept small (folded back into the file every ten saves or so, after every
// save when the disk has little room left, at launch, and at once when a write is refused, before
// one more try; and cut back to 1 MB), so a disk with a few times the store's size free keeps
// taking saves, and a killed run leaves little behind.
//
// A file that SQLite cannot read as this store (not a database, damaged, foreign tables) is first
// copied aside byte for byte, with its -wal, next to itself, and a new store is made; what could
// still be read of it (the current rows, or the previous generation when only the current rows
// are damaged, and the purchase ledger) is carried into the new one. A store whose two tables are
// readable but not in the store's own form (no constraints, a view, a trigger, an index of its
// own) is copied aside and its tables are made again in the store's form with the rows that fit.
// A file that cannot be opened for another reason (locked, no permission) is left alone and the
// store keeps memory only, so every save reports failure instead of destroying what is there.
// A path that holds anything but a regular file (a FIFO, a device, a folder, a link to one of
// those), or side files that are not regular files, is refused the same way, before it is opened.
//
// A store the game may read but not write (a read-only folder or file, a disk already full) is
// opened read-only, so the saved game still loads and plays; every save then reports failure,
// and nothing is copied aside, written back or replaced. When the folder does not even allow the
// WAL index (-shm) to be made, the file is opened as immutable: nothing else writes to it while
// the game only reads.
//
// Before each save the store checks that the file it has open is still the one at its path; a
// store deleted or moved away while the game runs is made again at its path, with the game as it
// is now, its previous generation and its purchase ledger.
//
// Given a StoreOwner (the desktop game's lock), the store writes only while this run owns the
// file at its path: it asks before it opens or makes a file to write, before every save and
// before every purchase it records. A store whose lock cannot be had is opened read-only; one
// that another copy of the game has come to own (its file made again there while this run went
// on) is written no more in this run, with one warning.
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
#include <vector>

#include "platform/services/prefs_store.h"
#include "platform/services/purchase_ledger.h"
#include "platform/services/store_owner.h"

struct sqlite3;

namespace nf::services {

class Clock;
class Log;

class SqlitePrefsStore final : public PrefsStore, public PurchaseLedger {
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
    // seam through which tests make writes and syncs fail); empty for the default. `owner`, when
    // given, must outlive the store.
    SqlitePrefsStore(std::filesystem::path path, const Clock& clock, Log& log, std::string vfs = {},
                     JournalMode journal = JournalMode::Wal, StoreOwner* owner = nullptr);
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

    // A file with a previous generation but no current rows is not a first launch.
    bool isEmpty() const override { return rows_.empty() && skippedRows_ == 0 && !hasPrevious_; }
    std::optional<std::string> keepAside(DateTime now) override;
    bool loadPreviousGeneration() override;
    bool writeBackAsCurrent() override;
    // The settings table, settings(key TEXT PRIMARY KEY, value), made by the first write.
    std::optional<std::string> getSetting(std::string_view key) const override;
    bool setSetting(std::string_view key, std::string_view value) override;

    // PurchaseLedger: the table `purchase_ledger` of this file.
    bool openLedger() override;
    bool addPurchase(std::string_view token, std::string_view product) override;
    bool setPurchaseState(std::string_view token, std::string_view state) override;
    std::optional<std::string> purchaseState(std::string_view token) const override;
    std::vector<Entry> unconsumedPurchases() const override;
    std::vector<Entry> allPurchases() const override;
    void grantWithNextSave(std::string_view token) override;
    void withdrawFromNextSave(std::string_view token) override;

    // Told of every transaction this connection commits (a save, the ledger's own writes), as
    // the commit is made; it may not touch the store. The web build copies the file to the
    // browser's storage once the frame that committed has ended.
    void setCommitListener(std::function<void()> listener);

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
    // Refused: the path holds something that is not a store file (logged; memory only).
    enum class OpenResult { Open, Unreadable, Unavailable, Refused };
    // What a write does with the previous generation.
    enum class Previous { CopyCurrent, Leave };
    struct FileId {
        unsigned long long device = 0, inode = 0;
    };

    OpenResult openFile();
    // False, with the reason logged, when the path or one of the side files beside it holds
    // anything but a regular file.
    bool pathIsPlain();
    // Opens an existing file for reading only (the folder or the file refuses writes, or the disk
    // is full); false, with the store closed, when even that fails.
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
    // True when the two tables are exactly as this store makes them (no view, trigger or index of
    // another's in their place or on them).
    bool hasOwnTables() const;
    // True when the purchase ledger is missing (it is made at its first use) or exactly as this
    // store makes it.
    bool hasOwnLedger() const;
    // After a copy of the file as it was is set aside, makes again in the store's form the two
    // tables with `current` and `previous` (when `tables`) and the purchase ledger with every
    // purchase of it that fits (when `ledger`), in one transaction.
    void rebuildTables(const Rows& current, const Rows& previous, bool tables, bool ledger);
    // The ledger's purchases that the store's own ledger can hold, oldest first: a text token and
    // product and one of the three states; a token found twice is kept once, in the furthest of
    // its states, so that nothing is credited twice.
    std::vector<Entry> ledgerRowsThatFit() const;
    bool writeRows(Previous previous);
    // One write transaction; the SQLite code, and SQLite's message in `message` on failure.
    int writeTransaction(Previous previous, std::string& message);
    // Folds the write-ahead log back into the file (`mode`: an SQLITE_CHECKPOINT_* mode).
    void foldLog(int mode);
    // True when the store's disk has little room left (the log is then folded after every save).
    bool diskIsNearlyFull() const;
    // False when the file open is no longer the one at the store's path (deleted or moved).
    bool fileIsAtPath() const;
    std::optional<FileId> fileIdAtPath() const;
    // Opens the store again at its path, keeping memory, and carries what only the old file held
    // into the next write; false when no store could be made there.
    bool reopenAtPath();
    // The ledger's rows that `select` (token, product, state) picks.
    std::vector<Entry> readLedger(const char* select) const;
    void setUnreadableFileAside();
    // False, with the store written no more in this run and one warning, when this run does not
    // own the file at the store's path (another copy does, or no lock can be had there).
    // `opening`: asked before a file is opened, which is then read but not written.
    bool ownsFile(bool opening = false);

    std::filesystem::path path_;
    const Clock& clock_;
    Log& log_;
    std::string vfs_;
    JournalMode journal_;
    sqlite3* db_ = nullptr;
    bool readOnly_ = false;
    Rows rows_;
    int skippedRows_ = 0;  // rows of the file left out of memory as unreadable
    bool hasPrevious_ = false;
    Rows salvage_;          // readable current rows of a damaged file, carried into the new one
    Rows salvagePrevious_;  // its readable previous generation when the current rows are damaged
    std::vector<Entry> salvageLedger_;
    // Carried into the next write: the previous generation and the ledger of a file that is gone.
    std::optional<Rows> carryPrevious_;
    std::vector<Entry> carryLedger_;
    std::optional<std::string> asideAtOpen_;  // the copy of an unreadable file made at open
    std::optional<FileId> fileId_;
    bool dirty_ = false;
    std::vector<std::string> grants_;  // ledger marks written with the next save
    std::function<void()> commitListener_;
    StoreOwner* owner_ = nullptr;
    bool ownerLost_ = false;
};

}  // namespace nf::services
