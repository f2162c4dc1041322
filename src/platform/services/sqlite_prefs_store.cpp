/*
 * Keeps string and float rows in memory and writes them as a whole to an SQLite file, with the
 * generation before them in a second table and a purchase ledger and settings beside them.
 * Construction opens the file, reads both generations and rebuilds tables of another form; a file
 * SQLite cannot read is copied aside and replaced, with the salvaged rows carried over. Setters
 * change rows_ and mark it dirty; save() goes through writeRows to writeTransaction, where rows,
 * carried data and pending grants commit together. Ledger and settings calls write at once
 * instead. db_, readOnly_ and ownerLost_ decide whether a save is tried.
 */
#include "platform/services/sqlite_prefs_store.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <set>
#include <system_error>
#include <utility>

#include "platform/services/clock.h"
#include "platform/services/log.h"
#include "platform/services/sqlite_statement.h"

namespace nf::services {

namespace {

constexpr std::string_view kKindString = "string";
constexpr std::string_view kKindFloat = "float";

// The two tables as this store makes them; sqlite_master keeps the same text without
// "IF NOT EXISTS".
constexpr std::string_view kColumns =
    "(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind IN ('string','float')), value NOT NULL)";
const std::string kCreatePrefs = "CREATE TABLE IF NOT EXISTS prefs" + std::string(kColumns);
const std::string kCreatePrevious =
    "CREATE TABLE IF NOT EXISTS prefs_previous" + std::string(kColumns);
// hasOwnTables compares this text byte for byte with sqlite_master, so a change to kColumns, even
// in spacing, makes existing files fail that check and go through rebuildTables at their next
// open.
const std::string kSchemaPrefs = "CREATE TABLE prefs" + std::string(kColumns);
const std::string kSchemaPrevious = "CREATE TABLE prefs_previous" + std::string(kColumns);
constexpr const char* kSelectPrefs = "SELECT key, kind, value FROM prefs";
constexpr const char* kSelectPrevious = "SELECT key, kind, value FROM prefs_previous";
constexpr const char* kInsertPrefs = "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)";
constexpr const char* kInsertPrevious =
    "INSERT INTO prefs_previous(key, kind, value) VALUES(?1, ?2, ?3)";
// Copies from the table in the file, not from memory, so it has to run before prefs is emptied in
// the same transaction.
constexpr const char* kCopyToPrevious =
    "INSERT INTO prefs_previous(key, kind, value) SELECT key, kind, value FROM prefs";
// Everything in the file that belongs to the two tables or stands in their place.
constexpr const char* kSelectTableSchema =
    "SELECT type, name, sql FROM sqlite_master WHERE name IN ('prefs', 'prefs_previous') OR "
    "tbl_name IN ('prefs', 'prefs_previous')";

// The purchase ledger of the local test store; sqlite_master keeps it as kSchemaLedger. Its
// states in the order a purchase passes through them.
constexpr std::string_view kLedgerColumns =
    "(token TEXT PRIMARY KEY, product TEXT NOT NULL, state TEXT NOT NULL CHECK(state IN "
    "('purchased','granted','consumed')))";
const std::string kCreateLedger =
    "CREATE TABLE IF NOT EXISTS purchase_ledger" + std::string(kLedgerColumns);
const std::string kSchemaLedger = "CREATE TABLE purchase_ledger" + std::string(kLedgerColumns);
// The position in this array is the rank ledgerRowsThatFit compares, so the order matters: 0 is
// purchased, 2 is consumed, and 3, the size, means the text is no known state.
constexpr std::array<std::string_view, 3> kPurchaseStates = {"purchased", "granted", "consumed"};
constexpr const char* kInsertPurchase =
    "INSERT INTO purchase_ledger(token, product, state) VALUES(?1, ?2, 'purchased')";
// A token already in the ledger keeps its row and state; the carried row is then dropped without
// an error, so carrying cannot fail a save over a duplicate.
constexpr const char* kCarryPurchase =
    "INSERT OR IGNORE INTO purchase_ledger(token, product, state) VALUES(?1, ?2, ?3)";
constexpr const char* kUpdatePurchase = "UPDATE purchase_ledger SET state = ?2 WHERE token = ?1";
// The test on the old state keeps a consumed purchase from going back to granted. When no row
// matches, the update changes nothing and still succeeds, so a repeated grant does not fail the
// save.
constexpr const char* kGrantPurchase =
    "UPDATE purchase_ledger SET state = 'granted' WHERE token = ?1 AND state = 'purchased'";
constexpr const char* kSelectPurchase = "SELECT state FROM purchase_ledger WHERE token = ?1";
constexpr const char* kSelectOpenPurchases =
    "SELECT token, product, state FROM purchase_ledger WHERE state != 'consumed' ORDER BY rowid";
constexpr const char* kSelectLedger =
    "SELECT token, product, state FROM purchase_ledger ORDER BY rowid";
// A view in the ledger's place has no rowid: its rows are taken in the order it gives them.
constexpr const char* kSelectLedgerAsItComes = "SELECT token, product, state FROM purchase_ledger";

// The write-ahead log: folded back into the file once it holds this many pages (about ten saves,
// a quarter of SQLite's default), and after every save while the disk has less than
// kRoomForALongerLog free, so that it then never holds more than one save; cut back to 1 MB
// should it ever have grown longer (a run of an older game, or one that was killed).
constexpr int kLogPagesBeforeFold = 256;
constexpr unsigned long long kRoomForALongerLog = 8ULL * 1024 * 1024;
constexpr const char* kLogSizeLimit = "PRAGMA journal_size_limit=1048576";

// Runs a statement that returns no rows (or whose rows are not wanted); the SQLite code.
int run(sqlite3* db, const char* sql) {
    SqliteStatement st(db, sql);
    if (!st.ok())
        return st.code();
    int rc = SQLITE_ROW;
    while (rc == SQLITE_ROW)
        rc = st.step();
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}
int run(sqlite3* db, const std::string& sql) {
    return run(db, sql.c_str());
}

// The file cannot be read as this store (as opposed to being locked or out of reach).
bool isUnreadable(int code) {
    // SQLite's extended codes keep the primary code in their low byte, and the mask brings them
    // back to it: SQLITE_CORRUPT_VTAB is 267, and 267 & 0xFF is 11, SQLITE_CORRUPT.
    switch (code & 0xFF) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
        case SQLITE_MISMATCH:
        case SQLITE_ERROR:  // after a successful open: foreign tables or columns
            return true;
        default:
            return false;
    }
}

// The suffix is joined to the file name without a separator, as SQLite names its side files:
// "a.db" with "-wal" gives "a.db-wal", where operator/ would give a file in a folder.
std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path p = file;
    p += std::string(suffix);
    return p;
}

// The open failed because the file or its folder refuses writes (or the WAL index beside it
// cannot be made, as on a full disk), as opposed to being locked or damaged.
bool refusesWrites(int code) {
    switch (code & 0xFF) {
        case SQLITE_CANTOPEN:
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_FULL:
        case SQLITE_IOERR:
            return true;
        default:
            return false;
    }
}

// The file as an SQLite URI: the absolute path, every byte outside the plain path characters
// percent-encoded, so that no character of the path can be read as a URI option.
std::string fileUri(const std::filesystem::path& file, bool immutable) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(file, ec);
    const std::string path = (ec ? file : absolute).generic_string();
    std::string uri = "file://";
    if (path.empty() || path.front() != '/')
        uri += '/';
    for (const char ch : path) {
        // Plain char may be signed, and a negative value shifted right would index outside kHex.
        // As unsigned, the byte 0xC3 gives kHex[12] and kHex[3], so "%C3"; a question mark, 0x3F,
        // gives "%3F" and cannot start the options.
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += ch;
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xF];
        }
    }
    // immutable=1 tells SQLite that the file cannot change, so it takes no locks and does not look
    // at the write-ahead log. That is why openReadOnly tries the plain read-only form first.
    uri += immutable ? "?mode=ro&immutable=1" : "?mode=ro";
    return uri;
}

// A name counts as taken by anything there, a link to nowhere included, or when it cannot be
// told.
bool isTaken(const std::filesystem::path& p) {
    // symlink_status does not follow a link, and on an error other than a name that does not exist
    // its type is none, which also differs from not_found. Both cases therefore come out as taken,
    // and asidePath moves on to another name.
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(p, ec);
    return status.type() != std::filesystem::file_type::not_found;
}

// A refused write worth one more try once the log has been folded back: the disk was full, or
// the device failed to take it.
bool worthRetry(int code) {
    return (code & 0xFF) == SQLITE_FULL || (code & 0xFF) == SQLITE_IOERR;
}

const char* kindOf(std::filesystem::file_type type) {
    switch (type) {
        case std::filesystem::file_type::directory:
            return "a folder";
        case std::filesystem::file_type::symlink:
            return "a link";
        case std::filesystem::file_type::block:
        case std::filesystem::file_type::character:
            return "a device";
        case std::filesystem::file_type::fifo:
            return "a pipe";
        case std::filesystem::file_type::socket:
            return "a socket";
        // Reached through pathIsPlain, which passes the type of a link's target here; a path with
        // nothing at it is accepted there before this is asked.
        case std::filesystem::file_type::not_found:
            return "a link to nothing";
        default:
            return "not a regular file";
    }
}

void removeQuietly(const std::filesystem::path& p) {
    std::error_code ec;
    std::filesystem::remove(p, ec);
}

// Binds one row (key, kind, value) to a statement of three parameters.
template <typename Statement, typename Value>
bool bindRow(Statement& st, const std::string& key, const Value& value) {
    return st.bindText(1, key) &&
           (std::holds_alternative<std::string>(value)
                ? st.bindText(2, kKindString) && st.bindText(3, std::get<std::string>(value))
                : st.bindText(2, kKindFloat) && st.bindDouble(3, double(std::get<float>(value))));
}

}  // namespace

// owner_ is worked out from the path_ member, as the parameter has been moved from by then, so
// path_ has to stay declared before it. An in-memory store gets no owner, and ownsFile then says
// yes without asking for a lock.
SqlitePrefsStore::SqlitePrefsStore(std::filesystem::path path, const Clock& clock, Log& log,
                                   std::string vfs, JournalMode journal, StoreOwner* owner)
    : path_(std::move(path)),
      clock_(clock),
      log_(log),
      vfs_(std::move(vfs)),
      journal_(journal),
      owner_(path_ == kInMemory ? nullptr : owner) {
    // After Unavailable or Refused the object still works on rows_ in memory with db_ null;
    // writeRows then refuses each save with a warning.
    switch (openFile()) {
        case OpenResult::Open:
            return;
        case OpenResult::Unreadable:
            setUnreadableFileAside();
            return;
        case OpenResult::Unavailable:
        case OpenResult::Refused:
            return;
    }
}

// Closing does not save: changes made since the last successful save() are dropped.
SqlitePrefsStore::~SqlitePrefsStore() {
    closeFile();
}

bool SqlitePrefsStore::pathIsPlain() {
    namespace fs = std::filesystem;
    if (path_ == kInMemory)
        return true;
    auto refuse = [this](const fs::path& what, const char* kind) {
        log_.warning(
            "PrefsStore.Open : " + what.string() + " is " + kind +
            ", not a store file; it is left as it is and nothing can be saved in this run");
        return false;
    };
    std::error_code ec;
    // symlink_status tells the link itself from its target. A path with nothing there passes,
    // since openFile may create the file, but a link must lead to an existing regular file.
    const fs::file_type type = fs::symlink_status(path_, ec).type();
    fs::path file = path_;
    if (type == fs::file_type::symlink) {
        // A link to a store file is followed (SQLite keeps its side files beside the target).
        const fs::file_type target = fs::status(path_, ec).type();
        if (target != fs::file_type::regular)
            return refuse(path_, kindOf(target));
        // The side files are looked for beside the resolved target: for a link "a.db" to
        // "/data/b.db" the loop below checks "/data/b.db-wal", not "a.db-wal".
        file = fs::canonical(path_, ec);
        if (ec)
            return refuse(path_, "a link that cannot be followed");
    } else if (type != fs::file_type::regular && type != fs::file_type::not_found) {
        return refuse(path_, kindOf(type));
    }
    // SQLite opens its side files without following links, but a pipe there would still hang it.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const fs::path side = withSuffix(file, suffix);
        const fs::file_type sideType = fs::symlink_status(side, ec).type();
        if (sideType != fs::file_type::regular && sideType != fs::file_type::not_found)
            return refuse(side, kindOf(sideType));
    }
    return true;
}

bool SqlitePrefsStore::isNotADatabase() const {
    // Looked at read-only first: a writing connection that gives up on a file removes its -wal
    // when it closes, and that file is part of what must be kept.
    std::error_code ec;
    if (path_ == kInMemory || !std::filesystem::exists(path_, ec))
        return false;
    sqlite3* probe = nullptr;
    int rc = sqlite3_open_v2(path_.string().c_str(), &probe, SQLITE_OPEN_READONLY,
                             vfs_.empty() ? nullptr : vfs_.c_str());
    // sqlite3_open_v2 does not read the file yet, so a query on the schema is needed to make
    // SQLite look at the header.
    if (rc == SQLITE_OK)
        rc = run(probe, "SELECT count(*) FROM sqlite_master");
    // SQLite usually hands back a connection even when the open failed, so it is closed in both
    // cases; closing a null pointer does nothing.
    sqlite3_close_v2(probe);
    // Other failures, such as a lock, give false here and are left for openFile to sort out when
    // it opens the file itself.
    return (rc & 0xFF) == SQLITE_NOTADB;
}

// Tells whether this run may write the file; without an owner_ it may. A loss is final: ownerLost_
// is not reset by closeFile as readOnly_ is, so a lock that comes free later does not let old rows
// in memory overwrite what another copy may have saved meanwhile. The opening flag changes just
// the wording of the warning.
bool SqlitePrefsStore::ownsFile(bool opening) {
    if (owner_ == nullptr)
        return true;
    if (ownerLost_)
        return false;
    if (owner_->holdsStore())
        return true;
    ownerLost_ = true;
    readOnly_ = true;
    if (opening) {
        log_.warning("PrefsStore.Lock : No lock can be had on " + path_.string() +
                     " (another copy of the game holds it, or the system refuses it); the saved "
                     "game is read from it, but nothing can be saved in this run");
    } else {
        log_.warning("PrefsStore.Lock : " + path_.string() +
                     " is no longer this run's to write (another copy of the game holds it now); "
                     "nothing more is saved in this run");
    }
    return false;
}

// Opens the file and fills rows_, trying the gentlest steps first: the path check, the lock, then
// a read-only look, and after that the writing connection. Open can also mean read-only, so
// callers that need to write check db_ and readOnly_ as well. Unreadable asks the caller to run
// setUnreadableFileAside.
SqlitePrefsStore::OpenResult SqlitePrefsStore::openFile() {
    if (!pathIsPlain())
        return OpenResult::Refused;
    if (!ownsFile(true)) {
        // Read, never written: the saved game still loads.
        closeFile();
        // The result is Open even when nothing could be read: db_ is then null and saving is
        // refused for that reason. Unreadable would make the caller replace a file that another
        // copy of the game may be using.
        if (openReadOnly())
            readOnly_ = true;
        return OpenResult::Open;
    }
    if (isNotADatabase())
        return OpenResult::Unreadable;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int rc =
        sqlite3_open_v2(path_.string().c_str(), &db_, flags, vfs_.empty() ? nullptr : vfs_.c_str());
    auto fail = [this](int code, bool afterOpen) {
        // Taken before closeFile(), because the message belongs to the connection that goes away
        // there.
        const std::string message =
            db_ != nullptr ? sqlite3_errmsg(db_) : std::string(sqlite3_errstr(code));
        closeFile();
        rows_.clear();
        // Before the open has succeeded, a general SQLITE_ERROR says nothing about the content, so
        // just two codes count as damage. Later it can mean foreign tables or columns, and the
        // wider list of isUnreadable applies.
        const bool unreadable =
            afterOpen ? isUnreadable(code)
                      : (code & 0xFF) == SQLITE_NOTADB || (code & 0xFF) == SQLITE_CORRUPT;
        if (!unreadable && refusesWrites(code) && openReadOnly()) {
            log_.warning("PrefsStore.Open : " + path_.string() + " cannot be written (" + message +
                         "); the saved game is read from it, but nothing can be saved in this run");
            return OpenResult::Open;
        }
        if (!unreadable) {
            log_.warning("PrefsStore.Open : Cannot open " + path_.string() + " (" + message +
                         "); nothing can be saved in this run");
        }
        return unreadable ? OpenResult::Unreadable : OpenResult::Unavailable;
    };
    if (rc != SQLITE_OK)
        return fail(rc, false);

    const bool wal = journal_ == JournalMode::Wal;
    {
        SqliteStatement journal(db_,
                                wal ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE");
        rc = journal.ok() ? journal.step() : journal.code();
        if (rc != SQLITE_ROW)
            return fail(rc, true);
        const std::string mode = journal.text(0);
        // SQLite answers with the mode now in force, and a change it could not make comes back as
        // the old mode rather than as an error, hence the comparison of the text. An in-memory
        // database reports "memory" and is left out. A different mode is reported but does not
        // stop the open.
        if (mode != (wal ? "wal" : "delete") && path_ != kInMemory) {
            log_.warning("PrefsStore.Open : Journal mode is " + mode + ", not " +
                         (wal ? "WAL" : "DELETE"));
        }
    }
    // With synchronous=FULL the log is synced at each commit, so in WAL mode a save that has
    // returned outlives a power cut. Without it the newest commits could be lost.
    for (const char* sql : {"PRAGMA synchronous=FULL", kLogSizeLimit}) {
        rc = run(db_, sql);
        if (rc != SQLITE_OK)
            return fail(rc, true);
    }
    // At a page size of 4096 bytes, 256 pages are 1 MB, the same length that kLogSizeLimit cuts
    // the log back to.
    sqlite3_wal_autocheckpoint(db_, kLogPagesBeforeFold);
    // What a run that was killed left in the log goes into the file, and the log is cut, before
    // anything is written.
    foldLog(SQLITE_CHECKPOINT_TRUNCATE);
    // An existing table of another shape passes here untouched, since only the name counts for IF
    // NOT EXISTS; it is caught by the reads below or by hasOwnTables.
    for (const std::string* sql : {&kCreatePrefs, &kCreatePrevious}) {
        rc = run(db_, *sql);
        if (rc != SQLITE_OK)
            return fail(rc, true);
    }
    Rows rows;
    int skipped = 0;
    if (!readTable(kSelectPrefs, rows, rc, skipped)) {
        // Damage in the current rows alone: the previous generation may still be read, and is
        // carried into the new store.
        const int currentCode = rc;
        Rows previous;
        int skippedPrevious = 0;
        if (isUnreadable(currentCode) &&
            readTable(kSelectPrevious, previous, rc, skippedPrevious)) {
            // Read while the connection is still open, because fail() closes it. The members hand
            // the rows to setUnreadableFileAside, which writes them to the new store.
            salvagePrevious_ = std::move(previous);
            salvageLedger_ = ledgerRowsThatFit();
        }
        const OpenResult result = fail(currentCode, true);
        // Where the file is not going to be replaced, the salvaged rows are dropped, so that a
        // later open does not mistake them for its own.
        if (result != OpenResult::Unreadable) {
            salvagePrevious_.clear();
            salvageLedger_.clear();
        }
        return result;
    }
    // A previous generation that SQLite cannot read damages the file; the current rows read
    // above are carried into the new store.
    Rows previous;
    int skippedPrevious = 0;
    if (!readTable(kSelectPrevious, previous, rc, skippedPrevious)) {
        std::vector<Entry> ledger = ledgerRowsThatFit();
        const OpenResult result = fail(rc, true);
        if (result == OpenResult::Unreadable) {
            salvage_ = std::move(rows);
            salvageLedger_ = std::move(ledger);
        }
        return result;
    }
    // A file that refuses writes can still open normally (its -wal and -shm already there).
    if (sqlite3_db_readonly(db_, "main") == 1) {
        readOnly_ = true;
        log_.warning("PrefsStore.Open : " + path_.string() +
                     " is read-only; the saved game is read from it, but nothing can be saved in "
                     "this run");
    } else {
        // The two checks are separate so that a foreign ledger does not cause sound preference
        // tables to be dropped and made again, or the other way round.
        const bool ownTables = hasOwnTables();
        const bool ownLedger = hasOwnLedger();
        if (!ownTables || !ownLedger)
            rebuildTables(rows, previous, !ownTables, !ownLedger);
    }
    hasPrevious_ = !previous.empty();
    adoptRows(std::move(rows), skipped);
    // Taken after the open, which may just have created the file. fileIsAtPath compares against it
    // before each save.
    fileId_ = fileIdAtPath();
    // A commit hook belongs to one connection, so a listener set earlier has to be put on the new
    // one when reopenAtPath comes through here. As it is the last step, the commits made while
    // opening do not reach it.
    if (commitListener_)
        setCommitListener(commitListener_);
    return OpenResult::Open;
}

void SqlitePrefsStore::adoptRows(Rows rows, int skipped) {
    if (skipped > 0) {
        // Rows this store never writes: left out of memory (the record then fails its checks
        // and is kept aside there), but counted, so the store does not pass for empty.
        log_.warning("PrefsStore.Open : " + std::to_string(skipped) + " unreadable rows ignored");
    }
    rows_ = std::move(rows);
    skippedRows_ = skipped;
    dirty_ = false;
}

bool SqlitePrefsStore::hasOwnTables() const {
    SqliteStatement st(db_, kSelectTableSchema);
    int own = 0, other = 0;
    while (st.step() == SQLITE_ROW) {
        const std::string type = st.text(0), name = st.text(1), sql = st.text(2);
        const bool ownTable =
            type == "table" && ((name == "prefs" && sql == kSchemaPrefs) ||
                                (name == "prefs_previous" && sql == kSchemaPrevious));
        // The index SQLite makes itself for each primary key.
        const bool ownIndex =
            type == "index" && sqlite3_column_type(st.get(), 2) == SQLITE_NULL &&
            (name == "sqlite_autoindex_prefs_1" || name == "sqlite_autoindex_prefs_previous_1");
        (ownTable || ownIndex ? own : other) += 1;
    }
    // Four entries are expected: two tables and the automatic index of each. A further index, a
    // trigger or a view on either name counts as other and fails the check, and so does a query
    // that ended in an error.
    return st.code() == SQLITE_DONE && own == 4 && other == 0;
}

bool SqlitePrefsStore::hasOwnLedger() const {
    SqliteStatement st(
        db_,
        "SELECT type, name, sql FROM sqlite_master WHERE name = 'purchase_ledger' OR "
        "tbl_name = 'purchase_ledger'");
    int own = 0, other = 0;
    while (st.step() == SQLITE_ROW) {
        const std::string type = st.text(0), name = st.text(1), sql = st.text(2);
        const bool ownTable = type == "table" && name == "purchase_ledger" && sql == kSchemaLedger;
        const bool ownIndex = type == "index" && sqlite3_column_type(st.get(), 2) == SQLITE_NULL &&
                              name == "sqlite_autoindex_purchase_ledger_1";
        (ownTable || ownIndex ? own : other) += 1;
    }
    // Zero entries are fine, because the ledger is made when it is first needed; two are the table
    // and its automatic index. One alone would mean that the table has some other form.
    return st.code() == SQLITE_DONE && other == 0 && (own == 0 || own == 2);
}

// Collects the ledger rows that this store could have written, from whatever stands under that
// name, and merges rows with the same token. The furthest state wins: a token seen as purchased
// (0) and then as consumed (2) ends as consumed, so a purchase already used up is not opened
// again.
std::vector<PurchaseLedger::Entry> SqlitePrefsStore::ledgerRowsThatFit() const {
    std::vector<Entry> out;
    auto stateRank = [](std::string_view state) {
        return std::find(kPurchaseStates.begin(), kPurchaseStates.end(), state) -
               kPurchaseStates.begin();
    };
    auto take = [&](SqliteStatement& st) {
        while (st.step() == SQLITE_ROW) {
            sqlite3_stmt* s = st.get();
            if (sqlite3_column_type(s, 0) != SQLITE_TEXT ||
                sqlite3_column_type(s, 1) != SQLITE_TEXT ||
                sqlite3_column_type(s, 2) != SQLITE_TEXT)
                continue;
            Entry e{st.text(0), st.text(1), st.text(2)};
            const auto rank = stateRank(e.state);
            if (rank == std::ssize(kPurchaseStates))
                continue;
            const auto seen = std::find_if(out.begin(), out.end(),
                                           [&e](const Entry& o) { return o.token == e.token; });
            if (seen == out.end())
                out.push_back(std::move(e));
            else if (rank > stateRank(seen->state))
                seen->state = std::move(e.state);
        }
    };
    SqliteStatement ordered(db_, kSelectLedger);
    if (ordered.ok()) {
        take(ordered);
    } else {
        SqliteStatement asItComes(db_, kSelectLedgerAsItComes);
        take(asItComes);
    }
    return out;
}

// Replaces tables of a foreign form with this store's own, in one transaction after a copy of the
// file was tried. The preference rows come in from openFile, already read; the ledger rows are
// read here, before the drop. On failure the old tables stay and the store remains open with the
// rows in memory.
void SqlitePrefsStore::rebuildTables(const Rows& current, const Rows& previous, bool tables,
                                     bool ledger) {
    std::string keptAt = "it could not be copied aside";
    const std::filesystem::path aside = asidePath(path_, clock_.now());
    {
        // VACUUM cannot run inside a transaction, so the copy comes before BEGIN. The rebuild goes
        // on without a copy as well, and the warning then says so.
        SqliteStatement vacuum(db_, "VACUUM INTO ?1");
        if (vacuum.bindText(1, aside.string()) && vacuum.done()) {
            keptAt = "copied aside to " + aside.string();
        } else {
            removeQuietly(aside);
        }
    }
    // The kinds of what stands in the tables' places, so that each is dropped as what it is.
    std::map<std::string, std::string> kinds;
    {
        // SQLite refuses DROP TABLE on a view and DROP VIEW on a table. A name that is not in this
        // map has nothing to drop, and drop() counts that as success.
        SqliteStatement st(db_,
                           "SELECT name, type FROM sqlite_master WHERE name IN ('prefs', "
                           "'prefs_previous', 'purchase_ledger')");
        while (st.step() == SQLITE_ROW)
            kinds[st.text(0)] = st.text(1);
    }
    const std::vector<Entry> purchases = ledger ? ledgerRowsThatFit() : std::vector<Entry>{};
    auto drop = [&](const std::string& name, const char* dropTable, const char* dropView) {
        const auto it = kinds.find(name);
        if (it == kinds.end())
            return SQLITE_OK;
        return run(db_, it->second == "view" ? dropView : dropTable);
    };
    bool ok = run(db_, "BEGIN IMMEDIATE") == SQLITE_OK;
    if (tables) {
        ok = ok && drop("prefs", "DROP TABLE prefs", "DROP VIEW prefs") == SQLITE_OK &&
             drop("prefs_previous", "DROP TABLE prefs_previous", "DROP VIEW prefs_previous") ==
                 SQLITE_OK &&
             run(db_, kCreatePrefs) == SQLITE_OK && run(db_, kCreatePrevious) == SQLITE_OK;
        for (const auto& [sql, rows] :
             {std::pair{kInsertPrefs, &current}, std::pair{kInsertPrevious, &previous}}) {
            // Prepared after the CREATE statements, because SQLite checks the table and column
            // names when it prepares a statement.
            SqliteStatement insert(db_, sql);
            for (auto it = rows->begin(); ok && it != rows->end(); ++it)
                ok = bindRow(insert, it->first, it->second) && insert.done() && insert.reset();
        }
    }
    if (ledger) {
        ok = ok &&
             drop("purchase_ledger", "DROP TABLE purchase_ledger", "DROP VIEW purchase_ledger") ==
                 SQLITE_OK &&
             run(db_, kCreateLedger) == SQLITE_OK;
        SqliteStatement insert(db_, kCarryPurchase);
        for (auto it = purchases.begin(); ok && it != purchases.end(); ++it) {
            ok = insert.bindText(1, it->token) && insert.bindText(2, it->product) &&
                 insert.bindText(3, it->state) && insert.done() && insert.reset();
        }
    }
    ok = ok && run(db_, "COMMIT") == SQLITE_OK;
    if (!ok) {
        const std::string message = sqlite3_errmsg(db_);
        // Some errors, such as a full disk, can make SQLite roll back by itself. Autocommit is off
        // only while a transaction is open, so ROLLBACK runs just when there is something to undo;
        // the message is taken first, before ROLLBACK can replace it.
        if (sqlite3_get_autocommit(db_) == 0)
            run(db_, "ROLLBACK");
        log_.warning("PrefsStore.Open : The " +
                     std::string(tables ? "tables of " : "purchase ledger of ") + path_.string() +
                     (tables ? " are" : " is") +
                     " not in the store's form and could not be made again (" + message + ")");
        return;
    }
    if (tables) {
        log_.warning("PrefsStore.Open : The tables of " + path_.string() +
                     " were not in the store's form; " + keptAt +
                     ", and they were made again with the rows that fit");
    }
    if (ledger) {
        log_.warning("PrefsStore.Open : The purchase ledger of " + path_.string() +
                     " was not in the store's form; " + keptAt +
                     ", and it was made again with the purchases that fit (" +
                     std::to_string(purchases.size()) + ")");
    }
}

// Second way into the file, for when it cannot be written: first an ordinary read-only connection,
// then the file alone as immutable. A damaged file is not tried twice, since the second form would
// read the same bytes. On false, db_ is null and rows_ is empty.
bool SqlitePrefsStore::openReadOnly() {
    std::error_code ec;
    if (path_ == kInMemory || !std::filesystem::is_regular_file(path_, ec))
        return false;
    int rc = openUri(false);
    if (rc != SQLITE_OK && !isUnreadable(rc)) {
        // The folder does not let the WAL index be made (or the disk has no room for it): read
        // the file as it stands. A journal left beside it by a run that stopped is then not read
        // (an older save plays), but it stays where it is for the next launch that can write.
        closeFile();
        rc = openUri(true);
        const std::filesystem::path wal = withSuffix(path_, "-wal");
        // For a log that does not exist, file_size returns the largest value and sets ec, so the
        // test of ec after it is what keeps the warning away.
        if (rc == SQLITE_OK && std::filesystem::file_size(wal, ec) > 0 && !ec) {
            log_.warning("PrefsStore.Open : The newest saves in " + wal.string() +
                         " cannot be read until the folder can be written");
        }
    }
    if (rc != SQLITE_OK) {
        closeFile();
        rows_.clear();
        return false;
    }
    // Set last, because closeFile() on the way here resets the flag.
    readOnly_ = true;
    return true;
}

int SqlitePrefsStore::openUri(bool immutable) {
    int rc = sqlite3_open_v2(fileUri(path_, immutable).c_str(), &db_,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                             vfs_.empty() ? nullptr : vfs_.c_str());
    if (rc != SQLITE_OK)
        return rc;
    Rows rows;
    int skipped = 0;
    if (!readTable(kSelectPrefs, rows, rc, skipped))
        return rc;
    Rows previous;
    int skippedPrevious = 0;
    // The current rows alone decide whether the open succeeded; a previous generation that cannot
    // be read just counts as none.
    hasPrevious_ = readTable(kSelectPrevious, previous, rc, skippedPrevious) && !previous.empty();
    adoptRows(std::move(rows), skipped);
    return SQLITE_OK;
}

// sqlite3_close_v2 is needed here: openFile's fail() can close while its journal statement still
// exists, and this form frees the connection once the last statement is gone, where sqlite3_close
// would refuse. rows_ and ownerLost_ are left as they are.
void SqlitePrefsStore::closeFile() {
    if (db_ != nullptr)
        sqlite3_close_v2(db_);
    db_ = nullptr;
    readOnly_ = false;
    fileId_.reset();
}

// Reads one generation. Rows of the wrong types are counted in skipped and passed over, while an
// SQLite error gives false with its code; rows may then hold what was read before the error.
// Should a foreign table hold a key twice, the later row wins.
bool SqlitePrefsStore::readTable(const char* select, Rows& rows, int& sqliteCode,
                                 int& skipped) const {
    sqliteCode = SQLITE_OK;
    skipped = 0;
    SqliteStatement st(db_, select);
    if (!st.ok()) {
        sqliteCode = st.code();
        return false;
    }
    int rc = SQLITE_OK;
    while ((rc = st.step()) == SQLITE_ROW) {
        sqlite3_stmt* s = st.get();
        if (sqlite3_column_type(s, 0) != SQLITE_TEXT || sqlite3_column_type(s, 1) != SQLITE_TEXT) {
            ++skipped;
            continue;
        }
        std::string key = st.text(0);
        const std::string kind = st.text(1);
        // Asked before the value is fetched, since fetching a column as another type can convert
        // it and leave its reported type undefined.
        const int type = sqlite3_column_type(s, 2);
        if (kind == kKindString && type == SQLITE_TEXT) {
            rows.insert_or_assign(std::move(key), Value(st.text(2)));
        } else if (kind == kKindFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            const double value = sqlite3_column_double(s, 2);
            // A finite double outside the range of float must not be cast, as the result is
            // undefined: 1e39 is skipped, 3e38 is kept. Infinity is let through, because float can
            // hold it.
            if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) {
                ++skipped;
                continue;
            }
            rows.insert_or_assign(std::move(key), Value(static_cast<float>(value)));
        } else {
            ++skipped;
        }
    }
    if (rc != SQLITE_DONE) {
        sqliteCode = rc;
        return false;
    }
    return true;
}

// An error ends the loop just as the last row does, so the list holds the rows read up to then.
std::vector<PurchaseLedger::Entry> SqlitePrefsStore::readLedger(const char* select) const {
    std::vector<Entry> out;
    SqliteStatement st(db_, select);
    while (st.step() == SQLITE_ROW)
        out.push_back({st.text(0), st.text(1), st.text(2)});
    return out;
}

// Copies the damaged file and its log aside, removes the originals, opens a new store at the path
// and writes the salvaged rows into it. Nothing is removed before the copy is whole. It calls
// openFile once and does not call itself, so a second failure ends in a run that cannot save
// rather than in a loop.
void SqlitePrefsStore::setUnreadableFileAside() {
    namespace fs = std::filesystem;
    const fs::path aside = asidePath(path_, clock_.now());
    const fs::path wal = withSuffix(path_, "-wal");
    // Named after the copy, so that SQLite finds the log when the copy itself is opened. The -shm
    // file is not copied, as SQLite builds it again from the log.
    const fs::path asideWal = withSuffix(aside, "-wal");
    std::error_code ec, walEc;
    fs::copy_file(path_, aside, fs::copy_options::none, ec);
    if (!ec && fs::symlink_status(wal, walEc).type() == fs::file_type::regular)
        fs::copy_file(wal, asideWal, fs::copy_options::none, ec);
    // Moved out of the members before openFile() below, which fills them itself when it fails. The
    // clear() calls make them surely empty, which a move alone does not promise.
    Rows salvage = std::move(salvage_);
    Rows salvagePrevious = std::move(salvagePrevious_);
    std::vector<Entry> salvageLedger = std::move(salvageLedger_);
    salvage_.clear();
    salvagePrevious_.clear();
    salvageLedger_.clear();
    if (ec) {
        // Without a whole copy nothing may be replaced: what was copied goes, the file stays as
        // it is and nothing is saved.
        removeQuietly(aside);
        removeQuietly(asideWal);
        log_.warning("PrefsStore.Open : Unreadable store " + path_.string() +
                     " could not be copied aside (" + ec.message() +
                     "); it is left as it is and nothing can be saved in this run");
        rows_ = std::move(salvage);
        return;
    }
    log_.warning("PrefsStore.Open : Unreadable store " + path_.string() + " copied aside to " +
                 aside.string());
    // The side files go too: a log left behind would stand beside the new file under the name
    // SQLite expects for it.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::remove(withSuffix(path_, suffix), ec);
    }
    if (openFile() != OpenResult::Open) {
        closeFile();
        log_.warning("PrefsStore.Open : Cannot make a new store at " + path_.string() +
                     "; nothing can be saved in this run");
        rows_ = std::move(salvage);
        return;
    }
    // Remembered so that keepAside can hand out this copy instead of making one of the new store.
    asideAtOpen_ = aside.string();
    if (salvage.empty() && salvagePrevious.empty() && salvageLedger.empty())
        return;
    rows_ = std::move(salvage);
    if (!salvagePrevious.empty())
        carryPrevious_ = std::move(salvagePrevious);
    carryLedger_ = std::move(salvageLedger);
    const bool carriedCurrent = !rows_.empty();
    const bool carriedPrevious = carryPrevious_.has_value();
    // The new store's prefs table is empty, so copying it to the previous generation would be of
    // no use; Leave keeps whatever carryPrevious_ brings.
    if (writeRows(Previous::Leave)) {
        dirty_ = false;
        if (carriedCurrent)
            log_.warning("PrefsStore.Open : The readable rows were carried into the new store");
        if (carriedPrevious) {
            log_.warning(
                "PrefsStore.Open : The previous generation was carried into the new store");
        }
    } else {
        // carryPrevious_ and carryLedger_ also stay set after a failed write, so the next save()
        // tries all of it again.
        dirty_ = true;
    }
}

std::filesystem::path SqlitePrefsStore::asidePath(const std::filesystem::path& file, DateTime now) {
    const std::filesystem::path base =
        withSuffix(file, std::string(kAsideSuffix) + now.formatCompact());
    std::filesystem::path candidate = base;
    // The log's name is checked too, because setUnreadableFileAside writes a pair of files. When
    // the base name is taken, "-1" is tried, then "-2", each added to the base and not to the
    // candidate before.
    for (int n = 1; isTaken(candidate) || isTaken(withSuffix(candidate, "-wal")); ++n) {
        std::string suffix = "-";  // appended, not concatenated: g++ 12 misreports the latter
        suffix += std::to_string(n);
        candidate = withSuffix(base, suffix);
    }
    return candidate;
}

// Changes memory alone until the next save. A float under the same key is replaced, and the store
// counts as dirty even when the value is the same as before.
void SqlitePrefsStore::setString(std::string_view key, std::string_view value) {
    rows_.insert_or_assign(std::string(key), Value(std::string(value)));
    dirty_ = true;
}

std::optional<std::string> SqlitePrefsStore::getString(std::string_view key) const {
    auto it = rows_.find(key);
    if (it == rows_.end())
        return std::nullopt;
    // A key that holds a float gives nothing here; values are not converted between the two kinds.
    if (const auto* s = std::get_if<std::string>(&it->second))
        return *s;
    return std::nullopt;
}

void SqlitePrefsStore::setFloat(std::string_view key, float value) {
    rows_.insert_or_assign(std::string(key), Value(value));
    dirty_ = true;
}

std::optional<float> SqlitePrefsStore::getFloat(std::string_view key) const {
    auto it = rows_.find(key);
    if (it == rows_.end())
        return std::nullopt;
    if (const auto* f = std::get_if<float>(&it->second))
        return *f;
    return std::nullopt;
}

bool SqlitePrefsStore::hasKey(std::string_view key) const {
    return rows_.find(key) != rows_.end();
}

// Empties memory alone. The next save() writes the empty set and moves the file's rows to the
// previous generation, from where they can still be loaded; the ledger is not touched.
void SqlitePrefsStore::deleteAll() {
    rows_.clear();
    dirty_ = true;
}

bool SqlitePrefsStore::save() {
    // Unchanged rows are still written when grants wait for a commit, or when the file was deleted
    // or replaced under the running game.
    if (!dirty_ && grants_.empty() && fileIsAtPath())
        return true;
    if (!writeRows(Previous::CopyCurrent))
        return false;
    dirty_ = false;
    // From here on the file holds newer rows than that copy, so keepAside has to make a fresh one.
    asideAtOpen_.reset();
    return true;
}

// Writes the rows without touching prefs_previous. After loadPreviousGeneration() both tables then
// hold the older rows, whereas save() would copy the file's current rows over the previous
// generation.
bool SqlitePrefsStore::writeBackAsCurrent() {
    if (!writeRows(Previous::Leave))
        return false;
    dirty_ = false;
    return true;
}

std::optional<SqlitePrefsStore::FileId> SqlitePrefsStore::fileIdAtPath() const {
    struct stat st {};
    if (path_ == kInMemory || ::stat(path_.c_str(), &st) != 0)
        return std::nullopt;
    // An inode number is unique on its own device only, so the two are kept as a pair. stat
    // follows links, so for a linked store this identifies the target.
    return FileId{static_cast<unsigned long long>(st.st_dev),
                  static_cast<unsigned long long>(st.st_ino)};
}

bool SqlitePrefsStore::fileIsAtPath() const {
    if (!fileId_ || db_ == nullptr)
        return true;  // nothing open that could have gone
    const std::optional<FileId> now = fileIdAtPath();
    return now && now->device == fileId_->device && now->inode == fileId_->inode;
}

// Makes the store again after its file has gone from the path, and leaves rows_ as the game had
// it. It writes no game rows from memory itself: writeRows goes on with its transaction, which
// picks up carryPrevious_ and carryLedger_.
bool SqlitePrefsStore::reopenAtPath() {
    log_.warning("PrefsStore.Save : " + path_.string() +
                 " is no longer the file the game opened (deleted or moved while the game "
                 "runs); the store is made again there with the game as it is now");
    // What only the old file holds: the rows as last saved, which the save turns into the
    // previous generation, and the purchase ledger.
    Rows lastSaved;
    int code = SQLITE_OK, skipped = 0;
    // An open file stays readable through its connection after it was deleted or moved, but only
    // until closeFile(), so both reads come first.
    readTable(kSelectPrefs, lastSaved, code, skipped);
    std::vector<Entry> ledger = ledgerRowsThatFit();
    // Set aside because openFile() replaces rows_ with whatever it finds at the path.
    Rows memory = std::move(rows_);
    const int skippedInMemory = skippedRows_;
    closeFile();
    std::error_code ec;
    std::filesystem::create_directories(path_.parent_path(), ec);
    const OpenResult result = openFile();
    if (result == OpenResult::Unreadable)
        setUnreadableFileAside();
    // Has to be worked out before the rows are put back. If another store with rows stands at the
    // path, the save copies those to the previous generation as usual; lastSaved is carried only
    // into a store that came up empty.
    const bool madeNew = db_ != nullptr && rows_.empty() && !hasPrevious_;
    rows_ = std::move(memory);
    skippedRows_ = skippedInMemory;
    dirty_ = true;
    if (db_ == nullptr || readOnly_) {
        log_.warning("PrefsStore.Save : No store can be made again at " + path_.string());
        return false;
    }
    if (madeNew)
        carryPrevious_ = std::move(lastSaved);
    carryLedger_ = std::move(ledger);
    return true;
}

bool SqlitePrefsStore::diskIsNearlyFull() const {
    if (journal_ != JournalMode::Wal || path_ == kInMemory)
        return false;
    struct statvfs st {};
    const std::filesystem::path folder = path_.parent_path().empty() ? "." : path_.parent_path();
    // f_bavail counts the blocks open to ordinary users, and the cast comes before the product so
    // that it cannot overflow a narrower type. With blocks of 4096 bytes, 2000 free ones are
    // 8192000 bytes, below the limit of 8388608; 2048 are exactly the limit and count as enough. A
    // failed query counts as enough as well.
    return ::statvfs(folder.c_str(), &st) == 0 &&
           static_cast<unsigned long long>(st.f_bavail) * st.f_frsize < kRoomForALongerLog;
}

// The result is not looked at: pages that could not be folded back stay in the log, where SQLite
// still reads them. TRUNCATE also cuts the log to nothing, while PASSIVE does what it can without
// waiting for others.
void SqlitePrefsStore::foldLog(int mode) {
    if (db_ != nullptr && journal_ == JournalMode::Wal && path_ != kInMemory)
        sqlite3_wal_checkpoint_v2(db_, nullptr, mode, nullptr, nullptr);
}

bool SqlitePrefsStore::writeRows(Previous previous) {
    if (db_ == nullptr) {
        log_.warning("PrefsStore.Save : Failed (the store file is not open)");
        return false;
    }
    // Tested before readOnly_, because ownsFile sets both flags and the warning should name the
    // lost lock.
    if (ownerLost_) {
        log_.warning("PrefsStore.Save : Failed (the store is not this run's to write)");
        return false;
    }
    if (readOnly_) {
        log_.warning("PrefsStore.Save : Failed (the store file is read-only)");
        return false;
    }
    if (!fileIsAtPath() && !reopenAtPath())
        return false;
    if (!ownsFile()) {
        log_.warning("PrefsStore.Save : Failed (the store is not this run's to write)");
        return false;
    }
    std::string message;
    int rc = writeTransaction(previous, message);
    if (rc != SQLITE_OK && worthRetry(rc)) {
        // Room for the write is most likely taken by the log: fold it back, cut it, try again.
        foldLog(SQLITE_CHECKPOINT_TRUNCATE);
        // The failed attempt has been rolled back, so the second starts from the same state and
        // writes nothing twice. Only one retry is made.
        rc = writeTransaction(previous, message);
    }
    if (rc != SQLITE_OK) {
        log_.warning("PrefsStore.Save : Failed (" + message + ", code " + std::to_string(rc) + ")");
        return false;
    }
    if (diskIsNearlyFull())
        foldLog(SQLITE_CHECKPOINT_PASSIVE);
    skippedRows_ = 0;  // the rows left out of memory are gone from the file now
    if (carryPrevious_)
        hasPrevious_ = !carryPrevious_->empty();
    carryPrevious_.reset();
    carryLedger_.clear();
    // The carried data and the grants are cleared only after the commit; a failed save returns
    // earlier and leaves them for the next one.
    grants_.clear();
    return true;
}

// Writes everything as one transaction, so that the file holds either the old state or the new
// one, whatever step fails. On failure it rolls back, puts SQLite's text in message and returns a
// code other than SQLITE_OK.
int SqlitePrefsStore::writeTransaction(Previous previous, std::string& message) {
    auto fail = [this, &message](int code) {
        message = sqlite3_errmsg(db_);
        if (sqlite3_get_autocommit(db_) == 0)
            run(db_, "ROLLBACK");
        // A failed bind can leave a statement code of SQLITE_OK, which the caller would take for
        // success.
        return code == SQLITE_OK ? SQLITE_ERROR : code;
    };
    // IMMEDIATE takes the write lock at the start, so a lock held by someone else shows up before
    // any row is touched.
    int rc = run(db_, "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK)
        return fail(rc);
    auto insertAll = [this](const char* sql, const Rows& rows) {
        SqliteStatement insert(db_, sql);
        if (!insert.ok())
            return insert.code();
        for (const auto& [key, value] : rows) {
            // SQLite does not let a statement be bound again until it has been reset, so the reset
            // belongs to each row.
            if (!bindRow(insert, key, value) || insert.step() != SQLITE_DONE || !insert.reset())
                return insert.code() == SQLITE_OK ? SQLITE_ERROR : insert.code();
        }
        return SQLITE_OK;
    };
    // Carried rows take the place of the copy whatever the caller asked for: they come from a file
    // that is no longer in use, and the new file's prefs table does not hold them.
    if (carryPrevious_) {
        rc = run(db_, "DELETE FROM prefs_previous");
        if (rc != SQLITE_OK || (rc = insertAll(kInsertPrevious, *carryPrevious_)) != SQLITE_OK)
            return fail(rc);
    } else if (previous == Previous::CopyCurrent) {
        // Has to come before prefs is emptied below. With A in prefs, Z in prefs_previous and B in
        // memory, the file ends up with B in prefs and A in prefs_previous, and Z is gone.
        for (const char* sql : {"DELETE FROM prefs_previous", kCopyToPrevious}) {
            rc = run(db_, sql);
            if (rc != SQLITE_OK)
                return fail(rc);
        }
    }
    rc = run(db_, "DELETE FROM prefs");
    if (rc != SQLITE_OK || (rc = insertAll(kInsertPrefs, rows_)) != SQLITE_OK)
        return fail(rc);
    if (!carryLedger_.empty() || !grants_.empty()) {
        rc = run(db_, kCreateLedger);
        if (rc != SQLITE_OK)
            return fail(rc);
    }
    // Carried purchases go in before the grants, so that a grant for one of them finds its row.
    for (const Entry& e : carryLedger_) {
        SqliteStatement carry(db_, kCarryPurchase);
        if (!(carry.bindText(1, e.token) && carry.bindText(2, e.product) &&
              carry.bindText(3, e.state) && carry.done()))
            return fail(carry.code());
    }
    // Marked in the same transaction as the rows, so the saved game and the granted mark reach the
    // disk together. Were they apart, a crash between them could give a purchase twice or lose it.
    for (const std::string& token : grants_) {
        SqliteStatement grant(db_, kGrantPurchase);
        if (!(grant.bindText(1, token) && grant.done()))
            return fail(grant.code());
    }
    rc = run(db_, "COMMIT");
    if (rc != SQLITE_OK)
        return fail(rc);
    return SQLITE_OK;
}

std::optional<std::string> SqlitePrefsStore::keepAside(DateTime now) {
    // The copy an unreadable file got at open is what was on disk: it stands for the record.
    if (asideAtOpen_) {
        std::optional<std::string> aside = std::move(asideAtOpen_);
        // The copy is handed out once; a second call makes its own copy of the file as it is then.
        asideAtOpen_.reset();
        return aside;
    }
    // A store that cannot be written is left exactly as it is, copies beside it included.
    if (db_ == nullptr || path_ == kInMemory || readOnly_)
        return std::nullopt;
    const std::filesystem::path aside = asidePath(path_, now);
    // VACUUM INTO writes the committed content, log included, as one complete file. Changes in
    // rows_ that have not been saved are not part of it.
    SqliteStatement vacuum(db_, "VACUUM INTO ?1");
    if (!vacuum.ok() || !vacuum.bindText(1, aside.string()) || vacuum.step() != SQLITE_DONE) {
        log_.warning("PrefsStore.KeepAside : Failed (" + std::string(sqlite3_errmsg(db_)) + ")");
        // A copy cut short is no copy: nothing partial is left to pass for one.
        for (const char* suffix : {"", "-journal", "-wal"})
            removeQuietly(withSuffix(aside, suffix));
        return std::nullopt;
    }
    return aside.string();
}

// Swaps the older rows into memory and leaves the file as it is until the next write. They are
// read into a local first, so on false rows_ is unchanged.
bool SqlitePrefsStore::loadPreviousGeneration() {
    if (db_ == nullptr)
        return false;
    Rows previous;
    int rc = SQLITE_OK;
    int skipped = 0;
    if (!readTable(kSelectPrevious, previous, rc, skipped)) {
        log_.warning("PrefsStore.LoadPrevious : Failed (" + std::string(sqlite3_errmsg(db_)) + ")");
        return false;
    }
    if (previous.empty())
        return false;
    rows_ = std::move(previous);
    dirty_ = true;
    return true;
}

// Makes the ledger table if there is none yet. addPurchase does not make it, so this has to have
// succeeded before the first purchase is added.
bool SqlitePrefsStore::openLedger() {
    return db_ != nullptr && run(db_, kCreateLedger) == SQLITE_OK;
}

// Commits at once instead of waiting for save(), so a purchase is on record before the game is
// next saved. A token already there breaks the primary key, and the call fails without changing
// the row.
bool SqlitePrefsStore::addPurchase(std::string_view token, std::string_view product) {
    if (!ownsFile())
        return false;
    SqliteStatement insert(db_, kInsertPurchase);
    return insert.bindText(1, token) && insert.bindText(2, product) && insert.done();
}

// An unknown token matches no row, which SQLite does not treat as an error. A state outside the
// three breaks the table's CHECK and fails, but the order of the states is not checked here.
bool SqlitePrefsStore::setPurchaseState(std::string_view token, std::string_view state) {
    if (!ownsFile())
        return false;
    SqliteStatement update(db_, kUpdatePurchase);
    return update.bindText(1, token) && update.bindText(2, state) && update.done();
}

std::optional<std::string> SqlitePrefsStore::purchaseState(std::string_view token) const {
    SqliteStatement select(db_, kSelectPurchase);
    if (select.bindText(1, token) && select.step() == SQLITE_ROW)
        return select.text(0);
    return std::nullopt;
}

std::vector<PurchaseLedger::Entry> SqlitePrefsStore::unconsumedPurchases() const {
    return readLedger(kSelectOpenPurchases);
}

std::vector<PurchaseLedger::Entry> SqlitePrefsStore::allPurchases() const {
    return readLedger(kSelectLedger);
}

// Only queues the token; writeTransaction marks it. A waiting grant makes save() write even when
// no row has changed, and a token queued twice does no harm, since the second update finds it
// already granted.
void SqlitePrefsStore::grantWithNextSave(std::string_view token) {
    grants_.emplace_back(token);
}

// Removes each copy of the token from the queue. Once a save has committed, the queue is empty and
// this changes nothing in the ledger.
void SqlitePrefsStore::withdrawFromNextSave(std::string_view token) {
    grants_.erase(std::remove(grants_.begin(), grants_.end(), token), grants_.end());
}

// Keeps the listener in a member, because the hook is a plain function that reaches it through the
// object, and openFile has to set it again on a new connection. It runs for each commit on the
// connection, ledger and settings writes included. SQLite calls it before the commit is finished
// and forbids using the connection from inside it. An empty listener removes the hook.
void SqlitePrefsStore::setCommitListener(std::function<void()> listener) {
    commitListener_ = std::move(listener);
    if (db_ == nullptr)
        return;
    sqlite3_commit_hook(
        db_,
        commitListener_ ? +[](void* store) {
            static_cast<SqlitePrefsStore*>(store)->commitListener_();
            return 0;  // the commit goes ahead
        } : nullptr,
        this);
}

// ---------------------------------------------------------------- settings

std::optional<std::string> SqlitePrefsStore::getSetting(std::string_view key) const {
    // A file without the table (every store before the first setting) prepares nothing: the
    // caller's default stands.
    SqliteStatement st(db_, "SELECT value FROM settings WHERE key = ?1");
    if (!st.ok() || !st.bindText(1, key) || st.step() != SQLITE_ROW)
        return std::nullopt;
    return st.text(0);
}

// Commits at once and apart from save(), so a setting is kept even when the game's rows are not.
// The table is made with the first setting, and a key already there gets the new value.
bool SqlitePrefsStore::setSetting(std::string_view key, std::string_view value) {
    if (db_ == nullptr || readOnly_ || !ownsFile())
        return false;
    if (run(db_, "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value)") != SQLITE_OK)
        return false;
    SqliteStatement st(db_,
                       "INSERT INTO settings(key, value) VALUES(?1, ?2) "
                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    if (st.bindText(1, key) && st.bindText(2, value) && st.done())
        return true;
    log_.warning("Settings: " + std::string(key) + " not written (SQLite " +
                 std::to_string(st.code()) + ")");
    return false;
}

}  // namespace nf::services
