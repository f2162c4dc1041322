// Stores the game cannot write for a while: a store locked by another process, a full or nearly
// full disk, and a read-only folder or file (small tmpfs and bind mounts, where this machine lets
// the test mount them). Each time the save says it failed, what was saved before still loads, the
// running game keeps its store and its play, and the next save once the fault is gone succeeds. A
// store that can only be read (or a disk full at launch) is still played from: the player keeps
// their credits while nothing is saved. And stores damaged in ways SQLite reads without complaint
// or only in part: the game goes on from what can be saved, never from a fresh game when an
// earlier generation is there, and every later save succeeds.
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "persistence/save_data.h"
#include "persistence/temp_dir.h"
#include "platform/engine/launch.h"
#include "platform/services/capture_log.h"
#include "platform/services/sqlite_prefs_store.h"
#include "platform/services/system_clock.h"
#include "record_generation.h"
#include "shop_launch.h"

namespace nf::reliability {
namespace {

namespace fs = std::filesystem;
using persistence::testing::TempDir;

// One launch of the game on a store file: its log, store and saved-game front.
class Game {
  public:
    explicit Game(const fs::path& store)
        : prefs_(store, clock_, log_),
          launch_(services::Services{.clock = &clock_, .log = &log_, .prefs = &prefs_}),
          save_(launch_) {}

    bool saveGeneration(int generation) {
        RecordGeneration::stamp(launch_, generation);
        return save_.saveGamePlay();
    }
    // The generation of the saved game this launch finds, or -1 when it finds none.
    int loadedGeneration() {
        if (!save_.loadGamePlay(true))
            return -1;
        std::string problem;
        const int generation = RecordGeneration::read(launch_, problem);
        return problem.empty() ? generation : -2;
    }
    // The game's own start-up: load, else recover, else a fresh game.
    void startup() { save_.startupLoad({}); }
    // The generation of the game this launch plays (-2 when its record is torn).
    int generationInPlay() {
        std::string problem;
        const int generation = RecordGeneration::read(launch_, problem);
        return problem.empty() ? generation : -2;
    }
    const services::SqlitePrefsStore& prefs() const { return prefs_; }
    services::CaptureLog& log() { return log_; }

  private:
    services::CaptureLog log_;
    services::SystemClock clock_;
    services::SqlitePrefsStore prefs_;
    engine::Launch launch_;
    persistence::SaveData save_;
};

// Copies of a store set aside as damaged in `folder`: a refused save must never make one.
int asideCopies(const fs::path& folder) {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        n += entry.path().filename().string().rfind("prefs.sqlite.corrupt-", 0) == 0 ? 1 : 0;
    return n;
}

int generationOnDisk(const fs::path& store) {
    return Game(store).loadedGeneration();
}

bool saveFailedLine(services::CaptureLog& log) {
    for (const auto& line : log.lines()) {
        if (line.level == services::LogLevel::Warning &&
            line.text.rfind("SaveData.SaveGamePlay : Failed (", 0) == 0)
            return true;
    }
    return false;
}

int linesWith(services::CaptureLog& log, std::string_view fragment) {
    int n = 0;
    for (const auto& line : log.lines())
        n += line.text.find(fragment) != std::string::npos ? 1 : 0;
    return n;
}

std::string allLines(services::CaptureLog& log) {
    std::string text;
    for (const auto& line : log.lines())
        text += line.text + "\n";
    return text;
}

// Another process that holds the store's write lock until it is told to let go.
class LockingProcess {
  public:
    explicit LockingProcess(const fs::path& store) {
        int ready[2], release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            sqlite3* db = nullptr;
            const bool locked =
                sqlite3_open(store.c_str(), &db) == SQLITE_OK &&
                sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
            const char answer = locked ? 'L' : 'F';
            (void)!::write(ready[1], &answer, 1);
            char c;
            (void)!::read(release[0], &c, 1);  // returns when the parent closes its end
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        release_ = release[1];
        char answer = 0;
        locked_ = ::read(ready[0], &answer, 1) == 1 && answer == 'L';
        ::close(ready[0]);
    }
    ~LockingProcess() { letGo(); }
    bool locked() const { return locked_; }
    void letGo() {
        if (release_ >= 0) {
            ::close(release_);
            release_ = -1;
        }
        if (pid_ > 0) {
            int status = 0;
            ::waitpid(pid_, &status, 0);
            pid_ = -1;
        }
    }

  private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool locked_ = false;
};

TEST(StoreFaultTest, AStoreLockedByAnotherProcessFailsTheSaveAndKeepsTheRecord) {
    TempDir dir;
    const fs::path store = dir / "prefs.sqlite";
    Game game(store);
    ASSERT_TRUE(game.saveGeneration(10));
    {
        LockingProcess other(store);
        ASSERT_TRUE(other.locked());
        EXPECT_FALSE(game.saveGeneration(11));
        EXPECT_TRUE(saveFailedLine(game.log()));
        // A launch while the lock is held still finds the record saved before it.
        EXPECT_EQ(generationOnDisk(store), 10);
    }
    EXPECT_TRUE(game.saveGeneration(12));
    EXPECT_EQ(generationOnDisk(store), 12);
    EXPECT_EQ(asideCopies(store.parent_path()), 0);
}

// A small tmpfs mounted over a temp folder for one test; not mounted where the machine does not
// allow it (no privilege), and then the test is skipped.
class SmallTmpfs {
  public:
    SmallTmpfs(const fs::path& where, const std::string& size) : where_(where) {
        fs::create_directories(where_);
        const std::string options = "size=" + size;
        if (::mount("tmpfs", where_.c_str(), "tmpfs", 0, options.c_str()) == 0)
            mounted_ = true;
        else
            error_ = std::strerror(errno);
    }
    ~SmallTmpfs() {
        if (mounted_)
            ::umount2(where_.c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    const std::string& error() const { return error_; }
    bool remount(bool readOnly) {
        const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        return ::mount("tmpfs", where_.c_str(), "tmpfs", flags, nullptr) == 0;
    }
    // Writes a filler file until the file system refuses more, or until only `leave` bytes are
    // free.
    void fill(std::uintmax_t leave = 0) {
        std::ofstream filler(where_ / "filler", std::ios::binary);
        const std::vector<char> block(4 * 1024, 'x');
        while (free() > leave + block.size() &&
               filler.write(block.data(), static_cast<std::streamsize>(block.size())))
            filler.flush();
        if (leave == 0) {
            while (filler.write(block.data(), 1))
                filler.flush();
        }
    }
    std::uintmax_t free() const {
        struct statvfs st {};
        return ::statvfs(where_.c_str(), &st) == 0
                   ? static_cast<std::uintmax_t>(st.f_bavail) * st.f_frsize
                   : 0;
    }
    void unfill() { fs::remove(where_ / "filler"); }

  private:
    fs::path where_;
    bool mounted_ = false;
    std::string error_;
};

#define SKIP_UNLESS_MOUNTED(fs)                                   \
    if (!(fs).mounted())                                          \
    GTEST_SKIP() << "cannot mount a tmpfs here (" << (fs).error() \
                 << "); run as root or in a "                     \
                    "container with CAP_SYS_ADMIN to test a full disk and a read-only folder"

TEST(StoreFaultTest, AFullDiskFailsTheSaveKeepsTheRecordAndTheNextSaveSucceeds) {
    TempDir dir;
    SmallTmpfs disk(dir / "disk", "4m");
    SKIP_UNLESS_MOUNTED(disk);
    const fs::path store = dir / "disk" / "prefs.sqlite";
    Game game(store);
    ASSERT_TRUE(game.saveGeneration(10));
    disk.fill();
    EXPECT_FALSE(game.saveGeneration(11));
    EXPECT_TRUE(saveFailedLine(game.log()));
    EXPECT_EQ(generationOnDisk(store), 10);
    disk.unfill();
    EXPECT_TRUE(game.saveGeneration(12));
    EXPECT_EQ(generationOnDisk(store), 12);
    EXPECT_EQ(asideCopies(store.parent_path()), 0);
}

// A file of the store mounted read-only over itself (its folder stays writable); not mounted
// where the machine does not allow it.
class ReadOnlyFile {
  public:
    explicit ReadOnlyFile(const fs::path& file) : file_(file) {
        if (::mount(file_.c_str(), file_.c_str(), nullptr, MS_BIND, nullptr) != 0) {
            error_ = std::strerror(errno);
            return;
        }
        mounted_ = true;
        if (::mount(nullptr, file_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) !=
            0)
            error_ = std::strerror(errno);
    }
    ~ReadOnlyFile() { writable(); }
    bool readOnly() const { return mounted_ && error_.empty(); }
    const std::string& error() const { return error_; }
    void writable() {
        if (mounted_)
            ::umount2(file_.c_str(), MNT_DETACH);
        mounted_ = false;
    }

  private:
    fs::path file_;
    bool mounted_ = false;
    std::string error_;
};

// Saves one more generation in a process that then stops without closing the store, the way a
// killed game does: the save is in the store's -wal, not yet in the file itself.
void saveAndStop(const fs::path& store, int generation) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        auto* game = new Game(store);  // never closed: the process stops with the store open
        ::_exit(game->saveGeneration(generation) ? 0 : 1);
    }
    int status = -1;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_GT(fs::file_size(fs::path(store) += "-wal"), 0u);
}

// The bytes of the store and its journal, to show that nothing touched them.
std::string storeBytes(const fs::path& store) {
    std::string bytes = TempDir::read(store);
    const fs::path wal = fs::path(store) += "-wal";
    if (fs::exists(wal))
        bytes += TempDir::read(wal);
    return bytes;
}

TEST(StoreFaultTest, AStoreThatCanOnlyBeReadIsPlayedFromAndNothingIsSavedOrReplaced) {
    enum class Fault { ReadOnlyFolder, ReadOnlyFolderAfterAStoppedRun, ReadOnlyFile, FullDisk };
    struct Case {
        const char* name;
        Fault fault;
        int playedGeneration;  // the last save that reached the store before it became read-only
    };
    const Case cases[] = {
        // The folder allows no -shm: the file is read as immutable.
        {"read-only folder", Fault::ReadOnlyFolder, 10},
        // The run before was killed: its last save is in the -wal beside its -shm, and is read.
        {"read-only folder after a killed run", Fault::ReadOnlyFolderAfterAStoppedRun, 11},
        {"read-only file in a writable folder", Fault::ReadOnlyFile, 10},
        // No room even for the WAL index: read as for a read-only folder, not a fresh game.
        {"disk already full at launch", Fault::FullDisk, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        SmallTmpfs disk(dir / "disk", "4m");
        SKIP_UNLESS_MOUNTED(disk);
        const fs::path store = dir / "disk" / "prefs.sqlite";
        ASSERT_TRUE(Game(store).saveGeneration(10));
        {
            services::CaptureLog log;  // the store listener makes the purchase ledger
            ASSERT_TRUE(ShopLaunch(store.string(), log).start()) << allLines(log);
        }
        if (c.fault == Fault::ReadOnlyFolderAfterAStoppedRun)
            saveAndStop(store, 11);
        std::unique_ptr<ReadOnlyFile> file;
        if (c.fault == Fault::ReadOnlyFile) {
            file = std::make_unique<ReadOnlyFile>(store);
            if (!file->readOnly())
                GTEST_SKIP() << "cannot bind-mount a file read-only here (" << file->error() << ")";
        } else if (c.fault == Fault::FullDisk) {
            disk.fill();
        } else {
            ASSERT_TRUE(disk.remount(true));
        }
        const std::string before = storeBytes(store);
        {
            Game game(store);
            game.startup();
            EXPECT_TRUE(game.prefs().isReadOnly());
            EXPECT_EQ(game.generationInPlay(), c.playedGeneration) << allLines(game.log());
            EXPECT_EQ(linesWith(game.log(), "nothing can be saved in this run"), 1)
                << allLines(game.log());
            EXPECT_FALSE(game.saveGeneration(c.playedGeneration + 1));
            EXPECT_TRUE(saveFailedLine(game.log())) << allLines(game.log());
            EXPECT_EQ(game.generationInPlay(), c.playedGeneration + 1);  // play goes on
        }
        {
            // A pack that could not be kept is not sold: the purchase is refused, nothing credited.
            services::CaptureLog log;
            ShopLaunch shop(store.string(), log);
            shop.start();
            EXPECT_EQ(shop.credit(), c.playedGeneration);
            EXPECT_FALSE(shop.buy(3));
            EXPECT_TRUE(log.contains("the purchase could not be recorded")) << allLines(log);
            EXPECT_EQ(shop.credit(), c.playedGeneration);
        }
        EXPECT_EQ(storeBytes(store), before);
        EXPECT_EQ(asideCopies(store.parent_path()), 0);

        if (file)
            file->writable();
        else if (c.fault == Fault::FullDisk)
            disk.unfill();
        else
            ASSERT_TRUE(disk.remount(false));
        EXPECT_EQ(generationOnDisk(store), c.playedGeneration);
        EXPECT_TRUE(Game(store).saveGeneration(20));
        EXPECT_EQ(generationOnDisk(store), 20);
    }
}

// The store file and its log together.
std::uintmax_t storeSize(const fs::path& store) {
    std::error_code ec;
    std::uintmax_t size = fs::file_size(store, ec);
    const std::uintmax_t log = fs::file_size(fs::path(store) += "-wal", ec);
    return size + (ec ? 0 : log);
}

TEST(StoreFaultTest, ANearlyFullDiskKeepsTakingSaves) {
    TempDir dir;
    SmallTmpfs disk(dir / "disk", "8m");
    SKIP_UNLESS_MOUNTED(disk);
    const fs::path store = dir / "disk" / "prefs.sqlite";
    ASSERT_TRUE(Game(store).saveGeneration(10));
    const std::uintmax_t size = storeSize(store);
    // Three times the store's size free: room for a save's log, not for a long one.
    disk.fill(3 * size);
    {
        Game game(store);
        int saved = 0;
        for (int generation = 11; generation <= 210; ++generation)
            saved += game.saveGeneration(generation) ? 1 : 0;
        EXPECT_EQ(saved, 200) << "store " << size << " bytes, " << disk.free() << " free\n"
                              << allLines(game.log());
    }
    EXPECT_EQ(generationOnDisk(store), 210);
    // After a run that was killed the next launch still saves.
    saveAndStop(store, 211);
    Game next(store);
    next.startup();
    EXPECT_EQ(next.generationInPlay(), 211);
    EXPECT_TRUE(next.saveGeneration(212)) << allLines(next.log());
    EXPECT_EQ(generationOnDisk(store), 212);
}

TEST(StoreFaultTest, AStoreThatDoesNotReadOnAFullDiskIsLeftWholeWithNoPartialCopy) {
    TempDir dir;
    SmallTmpfs disk(dir / "disk", "4m");
    SKIP_UNLESS_MOUNTED(disk);
    const fs::path store = dir / "disk" / "prefs.sqlite";
    TempDir::write(store, std::string(256 * 1024, 'z'));
    disk.fill();
    {
        Game game(store);
        game.startup();
        EXPECT_EQ(linesWith(game.log(), "could not be copied aside"), 1) << allLines(game.log());
        EXPECT_FALSE(game.saveGeneration(12));
    }
    EXPECT_EQ(TempDir::read(store), std::string(256 * 1024, 'z'));
    EXPECT_EQ(asideCopies(store.parent_path()), 0);
}

// Runs SQL on a store file with a connection of its own.
void runSql(const fs::path& store, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Overwrites the first page of the current rows' table with noise: SQLite reads the file, but not
// that table.
void damageCurrentRows(const fs::path& store) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = 'prefs'", -1, &st,
                       nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    const long page = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    ASSERT_FALSE(fs::exists(fs::path(store) += "-wal"));
    std::fstream file(store, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp((page - 1) * 4096);
    const std::string noise(4096, '\x5a');
    file.write(noise.data(), static_cast<std::streamsize>(noise.size()));
}

// The current rows' table remade without its constraints, with the rows it held; the previous
// generation's keeps them, so copying a row that breaks them there fails.
constexpr const char* kLooseTables =
    "ALTER TABLE prefs RENAME TO old; CREATE TABLE prefs(key, kind, value); INSERT INTO prefs "
    "SELECT * FROM old; DROP TABLE old;";

TEST(StoreFaultTest, AStoreDamagedInPartGoesOnFromWhatCanBeSaved) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
        int played;  // the generation the next launch plays
    };
    const Case cases[] = {
        // No current record, but a good previous generation: not a first launch.
        {"current rows deleted", [](const auto& p) { runSql(p, "DELETE FROM prefs"); }, 10},
        {"current table dropped", [](const auto& p) { runSql(p, "DROP TABLE prefs"); }, 10},
        // Damage SQLite sees, in the current rows alone.
        {"damaged page in the current rows", damageCurrentRows, 10},
        {"current table of another form",
         [](const auto& p) {
             runSql(p,
                    "DROP TABLE prefs; CREATE TABLE prefs(x); INSERT INTO "
                    "prefs VALUES(1)");
         },
         10},
        // Rows and tables the game's own could not take: every save failed after these.
        {"row with no kind in a table without constraints",
         [](const auto& p) {
             runSql(p, std::string(kLooseTables) + "INSERT INTO prefs VALUES('stray', NULL, 'x')");
         },
         11},
        {"key twice in a table without constraints",
         [](const auto& p) {
             runSql(p, std::string(kLooseTables) +
                           "INSERT INTO prefs SELECT key, kind, value FROM prefs WHERE key = "
                           "'SaveDataDate'");
         },
         11},
        {"view in place of the table",
         [](const auto& p) {
             runSql(p, "ALTER TABLE prefs RENAME TO kept; CREATE VIEW prefs AS SELECT * FROM kept");
         },
         11},
        {"trigger that refuses the save",
         [](const auto& p) {
             runSql(p,
                    "CREATE TRIGGER no BEFORE DELETE ON prefs_previous BEGIN SELECT "
                    "RAISE(ABORT, 'no'); END");
         },
         11},
        {"index of another's on a table",
         [](const auto& p) {
             runSql(p,
                    "DELETE FROM prefs_previous; CREATE UNIQUE INDEX one_kind ON "
                    "prefs_previous(kind)");
         },
         11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path store = dir / "prefs.sqlite";
        ASSERT_TRUE(Game(store).saveGeneration(10));
        ASSERT_TRUE(Game(store).saveGeneration(11));
        {
            // A purchase still open in the ledger, which must outlive the damage.
            services::CaptureLog log;
            services::SystemClock clock;
            services::SqlitePrefsStore prefs(store, clock, log);
            ASSERT_TRUE(prefs.openLedger() && prefs.addPurchase("open-purchase", "pack"));
        }
        c.damage(store);
        {
            Game game(store);
            game.startup();
            EXPECT_EQ(game.generationInPlay(), c.played) << allLines(game.log());
            EXPECT_TRUE(game.saveGeneration(20)) << allLines(game.log());
            EXPECT_TRUE(game.saveGeneration(21)) << allLines(game.log());
            EXPECT_EQ(game.prefs().purchaseState("open-purchase"), "purchased");
        }
        EXPECT_EQ(generationOnDisk(store), 21);
        // What the damage held is kept aside, once.
        EXPECT_EQ(asideCopies(dir.path()), 1);
        // The tables work as the game's own again: the previous generation is the save before.
        runSql(store, "DELETE FROM prefs");
        Game recovered(store);
        recovered.startup();
        EXPECT_EQ(recovered.generationInPlay(), 20) << allLines(recovered.log());
    }
}

TEST(StoreFaultTest, APurchaseLedgerOfAnotherFormIsMadeAgainAndEveryPackCreditedOnce) {
    struct Case {
        const char* name;
        const char* damage;
    };
    const Case cases[] = {
        {"trigger that refuses updates",
         "CREATE TRIGGER no BEFORE UPDATE ON purchase_ledger BEGIN SELECT RAISE(ABORT, 'no'); "
         "END"},
        // Rows the game's own ledger could not hold are left out (and kept in the copy aside);
        // a purchase found twice is credited once.
        {"table without constraints",
         "ALTER TABLE purchase_ledger RENAME TO old; CREATE TABLE purchase_ledger(token, product, "
         "state); INSERT INTO purchase_ledger SELECT * FROM old; DROP TABLE old; INSERT INTO "
         "purchase_ledger SELECT * FROM purchase_ledger; INSERT INTO purchase_ledger "
         "VALUES(NULL, 'butterfly_200credits', 'purchased'), ('odd', 'butterfly_200credits', "
         "'pending'), ('number', 7, 'purchased')"},
        {"view in place of the ledger",
         "ALTER TABLE purchase_ledger RENAME TO kept; CREATE VIEW purchase_ledger AS SELECT * FROM "
         "kept"},
        {"index of another's", "CREATE UNIQUE INDEX one_each ON purchase_ledger(product)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path store = dir / "prefs.sqlite";
        services::CaptureLog log;
        int expected = 0;
        {
            ShopLaunch first(store.string(), log);
            ASSERT_TRUE(first.start());
            expected = first.credit() + shop::Consts::ITEM[0];
        }
        {
            // Bought, and the game killed before the save that credits it.
            services::SystemClock clock;
            services::SqlitePrefsStore prefs(store, clock, log);
            ASSERT_TRUE(prefs.openLedger() &&
                        prefs.addPurchase("open-purchase", shop::Consts::SKU[0]));
        }
        runSql(store, c.damage);
        log.clear();
        for (int launch = 1; launch <= 3; ++launch) {
            ShopLaunch game(store.string(), log);
            ASSERT_TRUE(game.start()) << allLines(log);
            EXPECT_EQ(game.credit(), expected) << "launch " << launch << "\n" << allLines(log);
            if (launch == 2) {
                // The same pack once more: a ledger of the game's form takes it.
                EXPECT_TRUE(game.buy(0)) << allLines(log);
                expected += shop::Consts::ITEM[0];
            }
        }
        EXPECT_EQ(linesWith(log, "ProcessPurchase: PENDING"), 0) << allLines(log);
        EXPECT_EQ(linesWith(log, "was not in the store's form"), 1) << allLines(log);
        EXPECT_EQ(asideCopies(dir.path()), 1);
        services::SystemClock clock;
        services::SqlitePrefsStore prefs(store, clock, log);
        EXPECT_EQ(prefs.purchaseState("open-purchase"), "consumed");
        EXPECT_TRUE(prefs.unconsumedPurchases().empty());
    }
}

}  // namespace
}  // namespace nf::reliability
