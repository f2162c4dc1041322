// The SQLite preference store: durable all-or-nothing saves, the previous generation, refused
// writes that change nothing, and unreadable files kept aside instead of replaced.
#include "platform/services/sqlite_prefs_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "faulty_vfs.h"
#include "platform/services/capture_log.h"
#include "platform/services/fake_clock.h"
#include "temp_dir.h"

namespace nf::services {
namespace {

using persistence::testing::FaultyVfs;
using persistence::testing::TempDir;

// Reads a table of the file with a connection of its own, as the next launch would.
std::map<std::string, std::string> tableOf(const std::filesystem::path& file, const char* table) {
    // The file is opened read-only, so a check can neither create a missing file nor alter the one
    // under test. If opening or preparing fails, the expectation reports it and stepping the null
    // statement yields no row, so the caller gets an empty map.
    sqlite3* db = nullptr;
    std::map<std::string, std::string> rows;
    EXPECT_EQ(sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // The table name is spliced in because SQLite can bind values but not identifiers. Joining
    // kind and value puts both into one comparable text, so a string "1" reads as "string:1".
    const std::string sql = std::string("SELECT key, kind || ':' || value FROM ") + table;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), SQLITE_OK);
    while (sqlite3_step(st) == SQLITE_ROW) {
        rows[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
            reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

// Joins the captured lines into one text, used as the message of a failed expectation so that the
// store's own reports show up beside it.
std::string textOf(const CaptureLog& log) {
    std::string text;
    for (const auto& line : log.lines())
        text += line.text + "\n";
    return text;
}

class SqliteStore : public ::testing::Test {
  protected:
    // Stores opened here share one path, clock and log, so closing one and calling this again acts
    // as the next launch. Tests that need device failures pass the name of the faulty VFS.
    std::unique_ptr<SqlitePrefsStore> open(std::string vfs = {}) {
        return std::make_unique<SqlitePrefsStore>(file, clock, log, std::move(vfs));
    }

    // Must stay declared before `file`, which is built from it. Members are initialised in
    // declaration order.
    TempDir dir;
    std::filesystem::path file = dir / "prefs.sqlite";
    // The fixed time makes the names of copies predictable: 2027-01-02 13:05:09 becomes the suffix
    // 20270102-130509.
    FakeClock clock{DateTime::fromCivil({2027, 1, 2, 13, 5, 9})};
    CaptureLog log;
};

TEST_F(SqliteStore, SavesDurablyWithTheExactSchemaAndBoundValues) {
    {
        auto store = open();
        ASSERT_TRUE(store->isOpen());
        EXPECT_TRUE(store->isEmpty());
        store->setFloat("SaveDataVersion", 0.3f);
        store->setString("SaveDataDate", "01/02/2027 13:05:09");
        // The quotes in this key and value would end an SQL literal if they were pasted into a
        // statement. They come back unchanged only when they travel as bound values.
        store->setString("it's'; DROP TABLE prefs;--", "x'y\"z");
        EXPECT_TRUE(tableOf(file, "prefs").empty());  // sets stay in memory until save
        ASSERT_TRUE(store->save());
    }
    // The inner scope has closed the store, so this reads what reached the file. 0.3f is not
    // exactly 0.3: widened to a double and printed by SQLite with 15 significant digits, it
    // becomes 0.300000011920929.
    EXPECT_EQ(tableOf(file, "prefs"), (std::map<std::string, std::string>{
                                          {"SaveDataDate", "string:01/02/2027 13:05:09"},
                                          {"SaveDataVersion", "float:0.300000011920929"},
                                          {"it's'; DROP TABLE prefs;--", "string:x'y\"z"}}));
    auto store = open();
    EXPECT_FALSE(store->isEmpty());
    // Exact comparison works here because a double holds any float without loss, so narrowing the
    // stored number gives back the same 0.3f.
    EXPECT_EQ(store->getFloat("SaveDataVersion"), 0.3f);
    EXPECT_EQ(store->getString("it's'; DROP TABLE prefs;--"), "x'y\"z");
    EXPECT_EQ(store->getString("SaveDataVersion"), std::nullopt);  // a float is not a text
    EXPECT_EQ(store->getFloat("SaveDataDate"), std::nullopt);

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // sqlite_master keeps the text of the CREATE statement, so the comparisons below fail on a
    // changed constraint and even on changed spacing inside the parentheses.
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "SELECT name, sql FROM sqlite_master WHERE type='table' "
                                 "ORDER BY name",
                                 -1, &st, nullptr),
              SQLITE_OK);
    std::map<std::string, std::string> schema;
    while (sqlite3_step(st) == SQLITE_ROW) {
        schema[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
            reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    }
    sqlite3_finalize(st);
    // WAL mode is recorded in the database file itself, which is why a separate connection can ask
    // for it and get the store's choice.
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal");
    sqlite3_finalize(st);
    sqlite3_close(db);
    EXPECT_EQ(schema["prefs"],
              "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind IN "
              "('string','float')), value NOT NULL)");
    EXPECT_EQ(schema["prefs_previous"],
              "CREATE TABLE prefs_previous(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind IN "
              "('string','float')), value NOT NULL)");
}

TEST_F(SqliteStore, EachSaveKeepsTheRowsItReplacedAsThePreviousGeneration) {
    auto store = open();
    store->setString("a", "1");
    store->setString("b", "1");
    ASSERT_TRUE(store->save());
    // The first save replaced an empty set of rows, so there is nothing to keep as the previous
    // generation yet.
    EXPECT_TRUE(tableOf(file, "prefs_previous").empty());
    // This empties memory; the file still holds a and b until the save. That save has to write the
    // whole set rather than merge it, otherwise b would survive in prefs.
    store->deleteAll();
    EXPECT_FALSE(store->hasKey("a"));
    store->setString("a", "2");
    ASSERT_TRUE(store->save());
    EXPECT_EQ(tableOf(file, "prefs"), (std::map<std::string, std::string>{{"a", "string:2"}}));
    EXPECT_EQ(tableOf(file, "prefs_previous"),
              (std::map<std::string, std::string>{{"a", "string:1"}, {"b", "string:1"}}));

    // Going back: memory takes the older rows, and writing them back leaves that generation be.
    ASSERT_TRUE(store->loadPreviousGeneration());
    EXPECT_EQ(store->getString("b"), "1");
    // An ordinary save would first move the current row a=2 into prefs_previous and lose the older
    // generation. This call replaces prefs alone, so both tables end with a=1 and b=1.
    ASSERT_TRUE(store->writeBackAsCurrent());
    EXPECT_EQ(tableOf(file, "prefs"),
              (std::map<std::string, std::string>{{"a", "string:1"}, {"b", "string:1"}}));
    EXPECT_EQ(tableOf(file, "prefs_previous"), tableOf(file, "prefs"));
}

TEST_F(SqliteStore, NoPreviousGenerationBeforeTheSecondSave) {
    auto store = open();
    EXPECT_FALSE(store->loadPreviousGeneration());
    store->setString("a", "1");
    ASSERT_TRUE(store->save());
    // One save has happened, but the rows it replaced were none, and an empty previous generation
    // counts as no generation. The refusal must also leave memory as it was, which the next line
    // checks.
    EXPECT_FALSE(store->loadPreviousGeneration());
    EXPECT_EQ(store->getString("a"), "1");
}

// One way for the device to fail. SQLITE_OK in a field means that this operation keeps working,
// and the name becomes part of the test's name, so it may hold only letters, digits and
// underscores.
struct Fault {
    const char* name;
    int writeCode;
    int syncCode;
};

class RefusedSave : public SqliteStore, public ::testing::WithParamInterface<Fault> {};

TEST_P(RefusedSave, ChangesNeitherFileNorMemoryAndIsReported) {
    // The VFS has to be registered before the store is opened, because SQLite looks it up by name
    // at that moment.
    FaultyVfs::install();
    auto store = open(FaultyVfs::kName);
    store->setString("credit", "300");
    ASSERT_TRUE(store->save());
    const auto before = tableOf(file, "prefs");
    const auto previousBefore = tableOf(file, "prefs_previous");

    // One row is changed and one is added, so a save applied in part would show up as either a
    // wrong credit or a stray key.
    store->setString("credit", "999");
    store->setString("extra", "x");
    FaultyVfs::failWrites(GetParam().writeCode);
    FaultyVfs::failSyncs(GetParam().syncCode);
    // Cleared here so that the count of one warning below covers the refused save and nothing from
    // opening or the first save.
    log.clear();
    EXPECT_FALSE(store->save());
    FaultyVfs::heal();
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.contains("PrefsStore.Save : Failed ("));
    EXPECT_EQ(store->getString("credit"), "999");  // memory keeps what was set
    EXPECT_EQ(tableOf(file, "prefs"), before);
    EXPECT_EQ(tableOf(file, "prefs_previous"), previousBefore);

    // Once the device works again the same changes go through.
    EXPECT_TRUE(store->save());
    // Closing the store first makes the next check read the value from the file through a new
    // store, not from the memory that held it all along.
    store.reset();
    EXPECT_EQ(open()->getString("credit"), "999");
}

// The first three faults refuse the write itself. The last one accepts the writes and fails the
// sync, so the bytes may be there but cannot be called durable, and the save must still count as
// failed.
INSTANTIATE_TEST_SUITE_P(SqliteStore, RefusedSave,
                         ::testing::Values(Fault{"DiskFull", SQLITE_FULL, SQLITE_OK},
                                           Fault{"WriteError", SQLITE_IOERR_WRITE, SQLITE_OK},
                                           Fault{"ReadOnly", SQLITE_READONLY, SQLITE_OK},
                                           Fault{"SyncError", SQLITE_OK, SQLITE_IOERR_FSYNC}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(SqliteStore, AnUnreadableFileIsCopiedAsideByteForByteAndANewStoreMade) {
    const std::string garbage = "this is not a database, but it may be the player's only save";
    TempDir::write(file, garbage);
    // The log beside the store can hold changes the main file lacks, so it has to be kept along
    // with it.
    TempDir::write(dir / "prefs.sqlite-wal", "wal bytes");
    // This is the name the clock's time would give the copy. Occupying it beforehand forces the
    // store to pick another.
    const std::filesystem::path taken = dir / "prefs.sqlite.corrupt-20270102-130509";
    TempDir::write(taken, "an older copy");

    auto store = open();
    EXPECT_TRUE(store->isOpen());
    EXPECT_TRUE(store->isEmpty());
    const std::filesystem::path aside = dir / "prefs.sqlite.corrupt-20270102-130509-1";
    EXPECT_EQ(TempDir::read(aside), garbage);
    // The log's suffix comes after the whole new name, number included, since SQLite finds a log
    // by adding -wal to the database's full name.
    EXPECT_EQ(TempDir::read(dir / "prefs.sqlite.corrupt-20270102-130509-1-wal"), "wal bytes");
    EXPECT_EQ(TempDir::read(taken), "an older copy");  // never overwritten
    EXPECT_TRUE(log.has(LogLevel::Warning, "PrefsStore.Open : Unreadable store " + file.string() +
                                               " copied aside to " + aside.string()));
    store->setString("a", "1");
    EXPECT_TRUE(store->save());
}

TEST_F(SqliteStore, AForeignDatabaseIsKeptAsideToo) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    // This is a valid SQLite file, so it passes any check of the file format. What rules it out is
    // its prefs table, which has no key, kind or value column.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs(name TEXT); INSERT INTO prefs VALUES('x')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    auto store = open();
    EXPECT_TRUE(store->isOpen());
    EXPECT_TRUE(store->isEmpty());
    EXPECT_EQ(dir.countStartingWith("prefs.sqlite.corrupt-"), 1);
}

TEST_F(SqliteStore, AFileOutOfReachIsLeftAloneAndEverySaveReportsFailure) {
    // SQLite creates a missing database file but not a missing folder, so this path cannot be
    // opened.
    SqlitePrefsStore store(dir / "no such folder" / "prefs.sqlite", clock, log);
    EXPECT_FALSE(store.isOpen());
    EXPECT_TRUE(log.contains("PrefsStore.Open : Cannot open "));
    store.setString("a", "1");
    // Memory works without a file, so the game can go on reading what it set during the run; just
    // the saving is refused.
    EXPECT_EQ(store.getString("a"), "1");
    EXPECT_FALSE(store.save());
    EXPECT_TRUE(
        log.has(LogLevel::Warning, "PrefsStore.Save : Failed (the store file is not open)"));
    EXPECT_EQ(store.keepAside(clock.now()), std::nullopt);
    EXPECT_EQ(dir.countStartingWith("prefs.sqlite"), 0);
}

TEST_F(SqliteStore, AnUnreadablePreviousGenerationCostsNotTheCurrentRows) {
    open()->setString("credit", "300");
    {
        auto store = open();
        store->setString("credit", "777");
        ASSERT_TRUE(store->save());
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    // The prefs table stays intact while prefs_previous loses the columns the store reads, so the
    // damage is limited to the older generation.
    ASSERT_EQ(sqlite3_exec(db, "DROP TABLE prefs_previous; CREATE TABLE prefs_previous(x)", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    auto store = open();
    // The damaged file is still copied aside, but the new store starts with the readable current
    // rows instead of starting empty.
    EXPECT_EQ(dir.countStartingWith("prefs.sqlite.corrupt-"), 1);
    EXPECT_EQ(store->getString("credit"), "777");
    store.reset();
    EXPECT_EQ(tableOf(file, "prefs"),
              (std::map<std::string, std::string>{{"credit", "string:777"}}));
}

TEST_F(SqliteStore, TheCopyAsideHoldsEveryCommittedChange) {
    auto store = open();
    store->setString("a", "1");
    ASSERT_TRUE(store->save());
    store->setString("a", "2");
    ASSERT_TRUE(store->save());  // still in the -wal file while the store is open
    const auto aside = store->keepAside(clock.now());
    ASSERT_TRUE(aside.has_value());
    EXPECT_EQ(*aside, (dir / "prefs.sqlite.corrupt-20270102-130509").string());
    // The copy is opened as a database on its own. A copy of the main file alone could miss a=2,
    // because that commit may still sit in the log.
    EXPECT_EQ(tableOf(*aside, "prefs"), (std::map<std::string, std::string>{{"a", "string:2"}}));
    EXPECT_EQ(tableOf(*aside, "prefs_previous"),
              (std::map<std::string, std::string>{{"a", "string:1"}}));
    // The clock has not moved, so the second copy would get the same name. The number keeps the
    // first copy from being overwritten.
    const auto second = store->keepAside(clock.now());
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(*second, *aside + "-1");
}

// A value of the size the saved record has (tens of kilobytes), different for each `n`.
std::string recordOfSize(int n, std::size_t bytes = 40000) {
    std::string text = std::to_string(n) + ":";
    while (text.size() < bytes)
        text += static_cast<char>('a' + (text.size() * 7 + static_cast<std::size_t>(n)) % 26);
    return text;
}

TEST_F(SqliteStore, ANearlyFullDiskKeepsTakingSaves) {
    // Room for the log of about four saves of the record: every save must still go through.
    FaultyVfs::install();
    auto store = open(FaultyVfs::kName);
    store->setString("record", recordOfSize(0));
    ASSERT_TRUE(store->save());
    // 409600 bytes. A save writes the new record and the one it replaces, about 80000 bytes before
    // page overhead, so 200 saves would need far more than this. They fit only if the log is
    // folded into the main file and its space used again.
    FaultyVfs::limitLog(4 * 100 * 1024);
    int saved = 0;
    for (int n = 1; n <= 200; ++n) {
        store->setString("record", recordOfSize(n));
        saved += store->save() ? 1 : 0;
    }
    FaultyVfs::heal();
    EXPECT_EQ(saved, 200) << textOf(log);
    store.reset();
    // Compared inside EXPECT_TRUE so that a failure does not print two texts of 40000 characters.
    EXPECT_TRUE(open()->getString("record") == recordOfSize(200));
}

TEST_F(SqliteStore, TheLogALongRunLeftIsFoldedAtTheNextLaunch) {
    // A run that never folded its log left it long; the next launch must save on a disk that has
    // no room for more log.
    open()->setString("record", recordOfSize(0));
    // This connection stays open until the store has done its work. SQLite folds and removes the
    // log when the last connection closes, so closing it early would take away the long log the
    // test needs.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &other), SQLITE_OK);
    // Automatic folding is switched off for this connection, then 300 rows of 4000 random bytes
    // add about 1.2 million bytes to the log, enough to pass the size check below.
    ASSERT_EQ(
        sqlite3_exec(other,
                     "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; CREATE TABLE "
                     "filler(x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                     "FROM n WHERE i < 300) INSERT INTO filler SELECT randomblob(4000) FROM n",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    const auto logSize = std::filesystem::file_size(std::filesystem::path(file) += "-wal");
    ASSERT_GT(logSize, 1000000u);
    FaultyVfs::install();
    // The limit equals the log's present length, so it cannot grow at all. The save can succeed
    // only after the log has been folded and is written again from its start.
    FaultyVfs::limitLog(static_cast<long long>(logSize));
    {
        auto store = open(FaultyVfs::kName);
        store->setString("record", recordOfSize(1));
        EXPECT_TRUE(store->save()) << textOf(log);
    }
    FaultyVfs::heal();
    sqlite3_close(other);
    EXPECT_TRUE(open()->getString("record") == recordOfSize(1));
}

TEST_F(SqliteStore, AStoreDeletedWhileTheGameRunsIsMadeAgainAtItsPath) {
    for (const bool withItsFolder : {false, true}) {
        SCOPED_TRACE(withItsFolder ? "folder deleted" : "file deleted");
        const std::filesystem::path folder = dir / (withItsFolder ? "gone" : "kept");
        std::filesystem::create_directories(folder);
        const std::filesystem::path store = folder / "prefs.sqlite";
        SqlitePrefsStore prefs(store, clock, log);
        // The ledger is opened before the purchase is added, and its contents must survive the
        // loss of the file as the preferences do.
        ASSERT_TRUE(prefs.openLedger());
        prefs.setString("credit", "100");
        ASSERT_TRUE(prefs.save());
        ASSERT_TRUE(prefs.addPurchase("token-1", "pack"));
        prefs.setString("credit", "200");
        ASSERT_TRUE(prefs.save());
        if (withItsFolder) {
            std::filesystem::remove_all(folder);
        } else {
            // Only the main file is removed here; a log left beside it belongs to the deleted file
            // and must not disturb the new one.
            std::filesystem::remove(store);
        }
        log.clear();
        prefs.setString("credit", "300");
        EXPECT_TRUE(prefs.save());
        EXPECT_TRUE(log.contains("is no longer the file the game opened")) << textOf(log);
        ASSERT_TRUE(std::filesystem::exists(store));
        EXPECT_EQ(tableOf(store, "prefs"),
                  (std::map<std::string, std::string>{{"credit", "string:300"}}));
        // The saves were 100, 200 and 300. The new file has to carry 200 as the previous
        // generation although that row was saved to the deleted file.
        EXPECT_EQ(tableOf(store, "prefs_previous"),
                  (std::map<std::string, std::string>{{"credit", "string:200"}}));
        // The purchase was not added again after the deletion, so it can be in the ledger only if
        // it was carried over.
        EXPECT_EQ(prefs.purchaseState("token-1"), "purchased");
        // Later saves go to the new file as usual, with nothing more said.
        log.clear();
        prefs.setString("credit", "400");
        EXPECT_TRUE(prefs.save());
        EXPECT_EQ(log.count(LogLevel::Warning), 0) << textOf(log);
        EXPECT_EQ(SqlitePrefsStore(store, clock, log).getString("credit"), "400");
    }
}

TEST_F(SqliteStore, APathThatIsNoStoreFileIsRefusedAndLeftAsItIs) {
    // `make` puts something other than a plain store at the path or at its log's path, and `says`
    // is the wording the log must then contain.
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path& store)> make;
        const char* says;
    };
    // Link targets live outside the folder under test, so the count of entries there sees the link
    // and not what it points to.
    const std::filesystem::path elsewhere = dir / "elsewhere";
    const Case cases[] = {
        {"pipe", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "is a pipe"},
        {"folder", [](const auto& p) { std::filesystem::create_directory(p); }, "is a folder"},
        {"link to a device", [](const auto& p) { std::filesystem::create_symlink("/dev/null", p); },
         "is a device"},
        {"link to a pipe",
         [&](const auto& p) {
             ASSERT_EQ(::mkfifo(elsewhere.c_str(), 0600), 0);
             std::filesystem::create_symlink(elsewhere, p);
         },
         "is a pipe"},
        {"log that is a link",
         [&](const auto& p) {
             TempDir::write(elsewhere, "someone else's file");
             std::filesystem::create_symlink(elsewhere, std::filesystem::path(p) += "-wal");
         },
         "-wal is a link"},
        {"log that is a pipe",
         [](const auto& p) {
             ASSERT_EQ(::mkfifo((std::filesystem::path(p) += "-wal").c_str(), 0600), 0);
         },
         "-wal is a pipe"},
    };
    // A store opened through the link to /dev/null could leave side files in /dev. Noting
    // beforehand whether they exist keeps files that were already there from failing the test.
    const bool devHadSideFiles =
        std::filesystem::exists("/dev/null-wal") || std::filesystem::exists("/dev/null-journal");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir folder;
        // The path is shared by several cases, and both mkfifo and the expected contents need it
        // to start out absent.
        std::filesystem::remove_all(elsewhere);
        const std::filesystem::path store = folder / "prefs.sqlite";
        c.make(store);
        log.clear();
        SqlitePrefsStore prefs(store, clock, log);
        EXPECT_FALSE(prefs.isOpen());
        EXPECT_TRUE(log.contains(c.says)) << textOf(log);
        EXPECT_TRUE(
            log.contains("not a store file; it is left as it is and nothing can be saved "
                         "in this run"))
            << textOf(log);
        prefs.setString("a", "1");
        EXPECT_FALSE(prefs.save());
        // The single entry allowed is the one `make` created. In the two cases about the log that
        // is the -wal entry, so even the store file itself must not have been made.
        int entries = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.path()))
            ++entries;
        EXPECT_EQ(entries, 1);  // nothing made beside it
        // Just the case with the linked log leaves a regular file here. The check keeps the read
        // away from the pipe, where it could wait without end.
        if (std::filesystem::is_regular_file(elsewhere)) {
            EXPECT_EQ(TempDir::read(elsewhere), "someone else's file");
        }
    }
    std::filesystem::remove_all(elsewhere);
    if (!devHadSideFiles) {
        EXPECT_FALSE(std::filesystem::exists("/dev/null-wal"));
        EXPECT_FALSE(std::filesystem::exists("/dev/null-journal"));
    }
}

TEST_F(SqliteStore, ACopyAsideCutShortLeavesNoFileBehind) {
    FaultyVfs::install();
    auto store = open(FaultyVfs::kName);
    store->setString("record", recordOfSize(1));
    ASSERT_TRUE(store->save());
    // The store is already open and saved, so this fault strikes the writing of the copy. A
    // half-written copy must be removed, or it could later pass for a complete one.
    FaultyVfs::failWrites(SQLITE_FULL);
    EXPECT_EQ(store->keepAside(clock.now()), std::nullopt);
    FaultyVfs::heal();
    EXPECT_EQ(dir.countStartingWith("prefs.sqlite.corrupt-"), 0);
}

// The player's settings: their own table, written at once, untouched by the game's saves.
TEST_F(SqliteStore, SettingsLiveInATableOfTheirOwnApartFromTheSavedGame) {
    {
        auto store = open();
        EXPECT_EQ(store->getSetting("music"), std::nullopt);  // no table yet: the defaults
        store->setString("SDG_GamePlay", "record");
        ASSERT_TRUE(store->save());
        EXPECT_EQ(store->getSetting("music"), std::nullopt);
        // No save follows these calls before the settings are read back, and the value must not
        // land in prefs either, which the count below confirms.
        ASSERT_TRUE(store->setSetting("music", "0"));
        ASSERT_TRUE(store->setSetting("volume", "7"));
        ASSERT_TRUE(store->setSetting("volume", "4"));  // replaced, not added
        // A fresh game (every key deleted, then saved) leaves the settings alone.
        store->deleteAll();
        ASSERT_TRUE(store->save());
        EXPECT_EQ(tableOf(file, "prefs").count("music"), 0u);
    }
    auto again = open();
    EXPECT_FALSE(again->hasKey("music"));
    EXPECT_EQ(again->getSetting("music"), "0");
    EXPECT_EQ(again->getSetting("volume"), "4");
    // Looking up and then writing this key would damage the table if the text were run as SQL. The
    // volume read afterwards shows that the table and its rows are still there.
    EXPECT_EQ(again->getSetting("it's'; DROP TABLE settings;--"), std::nullopt);
    EXPECT_TRUE(again->setSetting("it's'; DROP TABLE settings;--", "x'y"));
    EXPECT_EQ(again->getSetting("it's'; DROP TABLE settings;--"), "x'y");
    EXPECT_EQ(again->getSetting("volume"), "4");
}

TEST_F(SqliteStore, AStoreWithoutItsFileRefusesSettingsAndAnswersNone) {
    SqlitePrefsStore store(dir / "no such folder" / "prefs.sqlite", clock, log);
    ASSERT_FALSE(store.isOpen());
    // Unlike setString, which keeps a value in memory without a file, a setting that cannot be
    // written is refused and is not remembered.
    EXPECT_FALSE(store.setSetting("music", "0"));
    EXPECT_EQ(store.getSetting("music"), std::nullopt);
}

}  // namespace
}  // namespace nf::services
