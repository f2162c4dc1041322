// One writer per store: whatever happens to the lock file's path or to the store's folder while a
// game runs, a second game on the same store never writes it beside the first. Two locks taken
// in one process exclude each other as two processes' do (flock belongs to the open file).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/capture_log.h"
#include "platform/services/fake_clock.h"
#include "platform/services/sqlite_prefs_store.h"
#include "platform/services/store_lock.h"
#include "temp_dir.h"

namespace nf::services {
namespace {

namespace fs = std::filesystem;
using persistence::testing::TempDir;

// One running game: the lock it takes before anything else, then its store.
struct RunningGame {
    RunningGame(const fs::path& store, const Clock& clock, Log& log)
        : lock(store), prefs(store, clock, log, {}, SqlitePrefsStore::JournalMode::Wal, &lock) {}
    bool save(const std::string& credit) {
        prefs.setString("credit", credit);
        return prefs.save();
    }
    StoreLock lock;
    SqlitePrefsStore prefs;
};

int linesWith(const CaptureLog& log, std::string_view fragment) {
    int n = 0;
    for (const auto& line : log.lines())
        n += line.text.find(fragment) != std::string::npos ? 1 : 0;
    return n;
}

std::optional<std::string> creditIn(const fs::path& store, const Clock& clock) {
    CaptureLog quiet;
    return SqlitePrefsStore(store, clock, quiet).getString("credit");
}

class OneWriter : public ::testing::Test {
  protected:
    TempDir dir;
    fs::path store = dir / "prefs.sqlite";
    fs::path lockPath = dir / "prefs.sqlite.lock";
    FakeClock clock{DateTime::fromCivil({2027, 1, 2, 13, 5, 9})};
    CaptureLog log;
};

TEST_F(OneWriter, WhateverIsAtTheLockFilesPathASecondGameIsRefused) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> before, whileRunning;
    };
    const auto nothing = [](const fs::path&) {};
    const Case cases[] = {
        {"lock file as made", nothing, nothing},
        {"lock file deleted while the game runs", nothing,
         [](const fs::path& p) { fs::remove(p); }},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, nothing},
        {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, nothing},
        {"a link to /dev/null", [](const fs::path& p) { fs::create_symlink("/dev/null", p); },
         nothing},
        {"a link to nothing",
         [](const fs::path& p) { fs::create_symlink(p.parent_path() / "nowhere", p); }, nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(lockPath);
        fs::remove(store);
        c.before(lockPath);
        RunningGame first(store, clock, log);
        ASSERT_EQ(first.lock.state(), StoreLock::State::Held) << first.lock.problem();
        ASSERT_TRUE(first.save("100"));
        c.whileRunning(lockPath);

        EXPECT_EQ(StoreLock(store).state(), StoreLock::State::Taken);
        EXPECT_TRUE(first.save("200"));
        EXPECT_EQ(creditIn(store, clock), "200");
        // Nothing was made through a link, and a lock file that went is there again.
        EXPECT_FALSE(fs::exists(dir / "nowhere"));
        EXPECT_EQ(StoreLock(store).state(), StoreLock::State::Taken);
    }
    // The lock file deleted while the game ran was made again and locked by its next save.
    fs::remove_all(lockPath);
    fs::remove(store);
    RunningGame first(store, clock, log);
    fs::remove(lockPath);
    ASSERT_TRUE(first.save("300"));
    EXPECT_TRUE(fs::is_regular_file(lockPath));
    EXPECT_TRUE(first.lock.lockFileHeld());
}

TEST_F(OneWriter, AStoreMadeAgainByASecondGameIsNotWrittenByTheFirstAgain) {
    const fs::path folder = dir / "saves";
    fs::create_directories(folder);
    const fs::path at = folder / "prefs.sqlite";
    RunningGame first(at, clock, log);
    ASSERT_TRUE(first.prefs.openLedger());
    ASSERT_TRUE(first.save("100"));

    // The folder deleted and made again empty while the first plays, and a second game started
    // there: it finds no lock and a fresh store, and owns it.
    fs::remove_all(folder);
    fs::create_directories(folder);
    RunningGame second(at, clock, log);
    ASSERT_EQ(second.lock.state(), StoreLock::State::Held);
    ASSERT_TRUE(second.save("second"));

    log.clear();
    EXPECT_FALSE(first.save("300"));
    EXPECT_EQ(linesWith(log, "PrefsStore.Lock : "), 1);
    EXPECT_FALSE(first.prefs.addPurchase("token", "pack"));
    EXPECT_FALSE(first.prefs.setSetting("music", "off"));
    EXPECT_TRUE(second.save("second, later"));
    EXPECT_FALSE(first.save("400"));
    EXPECT_EQ(linesWith(log, "PrefsStore.Lock : "), 1);
    EXPECT_EQ(creditIn(at, clock), "second, later");
}

TEST_F(OneWriter, AStoreMadeAgainByItsOwnGameIsLockedAgain) {
    const fs::path folder = dir / "saves";
    fs::create_directories(folder);
    const fs::path at = folder / "prefs.sqlite";
    RunningGame first(at, clock, log);
    ASSERT_TRUE(first.save("100"));
    fs::remove_all(folder);
    ASSERT_TRUE(first.save("200"));  // made again, with its lock file
    EXPECT_EQ(StoreLock(at).state(), StoreLock::State::Taken);
    EXPECT_TRUE(first.save("300"));
    EXPECT_EQ(creditIn(at, clock), "300");
}

// An owner that never lets the store write: a lock that cannot be had.
struct NoLock final : StoreOwner {
    bool holdsStore() override { return false; }
};

TEST_F(OneWriter, AStoreWhoseLockCannotBeHadIsReadButNeverWritten) {
    {
        SqlitePrefsStore prefs(store, clock, log);
        prefs.setString("credit", "100");
        ASSERT_TRUE(prefs.save());
    }
    const std::string bytes = TempDir::read(store);
    NoLock noLock;
    SqlitePrefsStore prefs(store, clock, log, {}, SqlitePrefsStore::JournalMode::Wal, &noLock);
    EXPECT_EQ(prefs.getString("credit"), "100");
    EXPECT_TRUE(prefs.isReadOnly());
    prefs.setString("credit", "200");
    EXPECT_FALSE(prefs.save());
    EXPECT_FALSE(prefs.openLedger() && prefs.addPurchase("token", "pack"));
    EXPECT_EQ(TempDir::read(store), bytes);
}

}  // namespace
}  // namespace nf::services
