#include "platform/services/sqlite_prefs_store.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/services/clock.h"
#include "platform/services/log.h"
#include "platform/services/sqlite_statement.h"

namespace nf::services {

namespace {

constexpr std::string_view kKindString = "string";
constexpr std::string_view kKindFloat = "float";

constexpr const char* kCreatePrefs =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind IN "
    "('string','float')), value NOT NULL)";
constexpr const char* kCreatePrevious =
    "CREATE TABLE IF NOT EXISTS prefs_previous(key TEXT PRIMARY KEY, kind TEXT NOT NULL "
    "CHECK(kind IN ('string','float')), value NOT NULL)";
constexpr const char* kSelectPrefs = "SELECT key, kind, value FROM prefs";
constexpr const char* kSelectPrevious = "SELECT key, kind, value FROM prefs_previous";
constexpr const char* kInsertPrefs = "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)";
constexpr const char* kCopyToPrevious =
    "INSERT INTO prefs_previous(key, kind, value) SELECT key, kind, value FROM prefs";

// One prepared statement, finalised when it goes out of scope.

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

// The file cannot be read as this store (as opposed to being locked or out of reach).
bool isUnreadable(int code) {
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

std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path p = file;
    p += std::string(suffix);
    return p;
}

// The open failed because the file or its folder refuses writes (or the WAL index beside it
// cannot be made), as opposed to being locked or damaged.
bool refusesWrites(int code) {
    switch (code & 0xFF) {
        case SQLITE_CANTOPEN:
        case SQLITE_READONLY:
        case SQLITE_PERM:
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
    uri += immutable ? "?mode=ro&immutable=1" : "?mode=ro";
    return uri;
}

bool isTaken(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::exists(p, ec) || ec;  // an unknown state counts as taken
}

}  // namespace

SqlitePrefsStore::SqlitePrefsStore(std::filesystem::path path, const Clock& clock, Log& log,
                                   std::string vfs, JournalMode journal)
    : path_(std::move(path)), clock_(clock), log_(log), vfs_(std::move(vfs)), journal_(journal) {
    switch (openFile()) {
        case OpenResult::Open:
            return;
        case OpenResult::Unreadable:
            setUnreadableFileAside();
            return;
        case OpenResult::Unavailable:
            return;
    }
}

SqlitePrefsStore::~SqlitePrefsStore() {
    closeFile();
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
    if (rc == SQLITE_OK)
        rc = run(probe, "SELECT count(*) FROM sqlite_master");
    sqlite3_close_v2(probe);
    return (rc & 0xFF) == SQLITE_NOTADB;
}

SqlitePrefsStore::OpenResult SqlitePrefsStore::openFile() {
    if (isNotADatabase())
        return OpenResult::Unreadable;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int rc =
        sqlite3_open_v2(path_.string().c_str(), &db_, flags, vfs_.empty() ? nullptr : vfs_.c_str());
    auto fail = [this](int code, bool afterOpen) {
        const std::string message =
            db_ != nullptr ? sqlite3_errmsg(db_) : std::string(sqlite3_errstr(code));
        closeFile();
        rows_.clear();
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

    {
        const bool wal = journal_ == JournalMode::Wal;
        SqliteStatement journal(db_,
                                wal ? "PRAGMA journal_mode=WAL" : "PRAGMA journal_mode=DELETE");
        rc = journal.ok() ? journal.step() : journal.code();
        if (rc != SQLITE_ROW)
            return fail(rc, true);
        const std::string mode = journal.text(0);
        if (mode != (wal ? "wal" : "delete") && path_ != kInMemory) {
            log_.warning("PrefsStore.Open : Journal mode is " + mode + ", not " +
                         (wal ? "WAL" : "DELETE"));
        }
    }
    for (const char* sql : {"PRAGMA synchronous=FULL", kCreatePrefs, kCreatePrevious}) {
        rc = run(db_, sql);
        if (rc != SQLITE_OK)
            return fail(rc, true);
    }
    Rows rows;
    int skipped = 0;
    if (!readTable(kSelectPrefs, rows, rc, skipped))
        return fail(rc, true);
    // A previous generation that SQLite cannot read damages the file; the current rows read
    // above are carried into the new store.
    Rows previous;
    int skippedPrevious = 0;
    if (!readTable(kSelectPrevious, previous, rc, skippedPrevious)) {
        const OpenResult result = fail(rc, true);
        if (result == OpenResult::Unreadable)
            salvage_ = std::move(rows);
        return result;
    }
    adoptRows(std::move(rows), skipped);
    // A file that refuses writes can still open normally (its -wal and -shm already there).
    if (sqlite3_db_readonly(db_, "main") == 1) {
        readOnly_ = true;
        log_.warning("PrefsStore.Open : " + path_.string() +
                     " is read-only; the saved game is read from it, but nothing can be saved in "
                     "this run");
    }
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

bool SqlitePrefsStore::openReadOnly() {
    std::error_code ec;
    if (path_ == kInMemory || !std::filesystem::is_regular_file(path_, ec))
        return false;
    int rc = openUri(false);
    if ((rc & 0xFF) == SQLITE_CANTOPEN) {
        // The folder does not let the WAL index be made: read the file as it stands. A journal
        // left beside it by a run that stopped is then not read (an older save plays), but it
        // stays where it is for the next launch that can write.
        closeFile();
        rc = openUri(true);
        const std::filesystem::path wal = withSuffix(path_, "-wal");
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
    adoptRows(std::move(rows), skipped);
    return SQLITE_OK;
}

void SqlitePrefsStore::closeFile() {
    if (db_ != nullptr)
        sqlite3_close_v2(db_);
    db_ = nullptr;
    readOnly_ = false;
}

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
        const int type = sqlite3_column_type(s, 2);
        if (kind == kKindString && type == SQLITE_TEXT) {
            rows.insert_or_assign(std::move(key), Value(st.text(2)));
        } else if (kind == kKindFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            const double value = sqlite3_column_double(s, 2);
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

void SqlitePrefsStore::setUnreadableFileAside() {
    const std::filesystem::path aside = asidePath(path_, clock_.now());
    std::error_code ec;
    std::filesystem::copy_file(path_, aside, std::filesystem::copy_options::none, ec);
    const std::filesystem::path wal = withSuffix(path_, "-wal");
    if (!ec && std::filesystem::exists(wal)) {
        std::filesystem::copy_file(wal, withSuffix(aside, "-wal"),
                                   std::filesystem::copy_options::none, ec);
    }
    if (ec) {
        // Without a copy nothing may be replaced: keep the file as it is and save nothing.
        log_.warning("PrefsStore.Open : Unreadable store " + path_.string() +
                     " could not be copied aside (" + ec.message() +
                     "); it is left as it is and nothing can be saved in this run");
        rows_ = std::move(salvage_);
        salvage_.clear();
        return;
    }
    log_.warning("PrefsStore.Open : Unreadable store " + path_.string() + " copied aside to " +
                 aside.string());
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::remove(withSuffix(path_, suffix), ec);
    }
    Rows salvage = std::move(salvage_);
    salvage_.clear();
    if (openFile() != OpenResult::Open) {
        closeFile();
        log_.warning("PrefsStore.Open : Cannot make a new store at " + path_.string() +
                     "; nothing can be saved in this run");
        rows_ = std::move(salvage);
        return;
    }
    if (!salvage.empty()) {
        rows_ = std::move(salvage);
        dirty_ = true;
        if (writeBackAsCurrent()) {
            log_.warning("PrefsStore.Open : The readable rows were carried into the new store");
        }
    }
}

std::filesystem::path SqlitePrefsStore::asidePath(const std::filesystem::path& file, DateTime now) {
    const std::filesystem::path base =
        withSuffix(file, std::string(kAsideSuffix) + now.formatCompact());
    std::filesystem::path candidate = base;
    for (int n = 1; isTaken(candidate) || isTaken(withSuffix(candidate, "-wal")); ++n) {
        std::string suffix = "-";  // appended, not concatenated: g++ 12 misreports the latter
        suffix += std::to_string(n);
        candidate = withSuffix(base, suffix);
    }
    return candidate;
}

void SqlitePrefsStore::setString(std::string_view key, std::string_view value) {
    rows_.insert_or_assign(std::string(key), Value(std::string(value)));
    dirty_ = true;
}

std::optional<std::string> SqlitePrefsStore::getString(std::string_view key) const {
    auto it = rows_.find(key);
    if (it == rows_.end())
        return std::nullopt;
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

void SqlitePrefsStore::deleteAll() {
    rows_.clear();
    dirty_ = true;
}

bool SqlitePrefsStore::save() {
    if (!dirty_)
        return true;
    if (!writeRows(true))
        return false;
    dirty_ = false;
    return true;
}

bool SqlitePrefsStore::writeBackAsCurrent() {
    if (!writeRows(false))
        return false;
    dirty_ = false;
    return true;
}

bool SqlitePrefsStore::writeRows(bool keepPrevious) {
    if (db_ == nullptr) {
        log_.warning("PrefsStore.Save : Failed (the store file is not open)");
        return false;
    }
    if (readOnly_) {
        log_.warning("PrefsStore.Save : Failed (the store file is read-only)");
        return false;
    }
    auto fail = [this](int code) {
        const std::string message = sqlite3_errmsg(db_);
        if (sqlite3_get_autocommit(db_) == 0)
            run(db_, "ROLLBACK");
        log_.warning("PrefsStore.Save : Failed (" + message + ", code " + std::to_string(code) +
                     ")");
        return false;
    };
    int rc = run(db_, "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK)
        return fail(rc);
    if (keepPrevious) {
        for (const char* sql : {"DELETE FROM prefs_previous", kCopyToPrevious}) {
            rc = run(db_, sql);
            if (rc != SQLITE_OK)
                return fail(rc);
        }
    }
    rc = run(db_, "DELETE FROM prefs");
    if (rc != SQLITE_OK)
        return fail(rc);
    {
        SqliteStatement insert(db_, kInsertPrefs);
        if (!insert.ok())
            return fail(insert.code());
        for (const auto& [key, value] : rows_) {
            const bool bound = insert.bindText(1, key) &&
                               (std::holds_alternative<std::string>(value)
                                    ? insert.bindText(2, kKindString) &&
                                          insert.bindText(3, std::get<std::string>(value))
                                    : insert.bindText(2, kKindFloat) &&
                                          insert.bindDouble(3, double(std::get<float>(value))));
            if (!bound)
                return fail(insert.code());
            if (insert.step() != SQLITE_DONE)
                return fail(insert.code());
            if (!insert.reset())
                return fail(insert.code());
        }
    }
    if (saveHook_ && !saveHook_(db_))
        return fail(SQLITE_ABORT);
    rc = run(db_, "COMMIT");
    if (rc != SQLITE_OK)
        return fail(rc);
    skippedRows_ = 0;  // the rows left out of memory are gone from the file now
    return true;
}

std::optional<std::string> SqlitePrefsStore::keepAside(DateTime now) {
    // A store that cannot be written is left exactly as it is, copies beside it included.
    if (db_ == nullptr || path_ == kInMemory || readOnly_)
        return std::nullopt;
    const std::filesystem::path aside = asidePath(path_, now);
    SqliteStatement vacuum(db_, "VACUUM INTO ?1");
    if (!vacuum.ok() || !vacuum.bindText(1, aside.string()) || vacuum.step() != SQLITE_DONE) {
        log_.warning("PrefsStore.KeepAside : Failed (" + std::string(sqlite3_errmsg(db_)) + ")");
        return std::nullopt;
    }
    return aside.string();
}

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

bool SqlitePrefsStore::setSetting(std::string_view key, std::string_view value) {
    if (db_ == nullptr || readOnly_)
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
