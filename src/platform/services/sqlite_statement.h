#pragma once
// SqliteStatement: one prepared statement of the preference file, finalised when it goes out of
// scope, with bound parameters only (no SQL is ever built from keys or values). Shared by the
// preference store and the test store's purchase ledger, which live in the same file. A statement
// that could not be prepared (or has no connection) does nothing: every bind and step fails, and
// code() says why.
#include <sqlite3.h>

#include <string>
#include <string_view>

namespace nf::services {

class SqliteStatement {
  public:
    SqliteStatement(sqlite3* db, const char* sql) {
        rc_ = db != nullptr ? sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) : SQLITE_MISUSE;
        if (rc_ != SQLITE_OK) {
            sqlite3_finalize(stmt_);
            stmt_ = nullptr;
        }
    }
    ~SqliteStatement() { sqlite3_finalize(stmt_); }
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool ok() const { return stmt_ != nullptr && rc_ == SQLITE_OK; }
    int code() const { return rc_; }
    sqlite3_stmt* get() const { return stmt_; }

    bool bindText(int index, std::string_view text) {
        if (stmt_ == nullptr)
            return false;
        rc_ = sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                                SQLITE_TRANSIENT);
        return rc_ == SQLITE_OK;
    }
    bool bindDouble(int index, double value) {
        if (stmt_ == nullptr)
            return false;
        rc_ = sqlite3_bind_double(stmt_, index, value);
        return rc_ == SQLITE_OK;
    }
    // One step; SQLITE_ROW or SQLITE_DONE are success, anything else is kept in code().
    int step() {
        rc_ = stmt_ != nullptr ? sqlite3_step(stmt_) : SQLITE_MISUSE;
        return rc_;
    }
    // One step that must finish the statement.
    bool done() { return step() == SQLITE_DONE; }
    bool reset() {
        if (stmt_ == nullptr)
            return false;
        rc_ = sqlite3_reset(stmt_);
        if (rc_ == SQLITE_OK)
            rc_ = sqlite3_clear_bindings(stmt_);
        return rc_ == SQLITE_OK;
    }
    // A column of the current row as text ("" for NULL).
    std::string text(int column) const {
        if (stmt_ == nullptr)
            return {};
        const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return chars ? std::string(chars,
                                   static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                     : std::string();
    }

  private:
    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
};

}  // namespace nf::services
