// MOVE MY GAME from the command line, on the real program: a game played on one store is exported
// and imported on another with every stored field (the record byte for byte, the settings, the
// consumed purchases), one import is undone, and every file that must be refused leaves the store
// it was meant for byte-identical. Purchases are never credited twice on the importing store.
#include <sqlite3.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "persistence/save_transfer.h"
#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;
using nf::persistence::SaveTransfer;
using Outcome = nf::testing::ProgramRun;

std::string slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void spit(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// The rows of one query on a store, each row's columns joined by "|".
std::vector<std::string> rows(const fs::path& store, const std::string& query) {
    std::vector<std::string> out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return out;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, query.c_str(), -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::string row;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const auto* text = sqlite3_column_text(st, i);
                row +=
                    (i ? "|" : "") + std::string(text ? reinterpret_cast<const char*>(text) : "");
            }
            out.push_back(row);
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// The tables the game makes when it first keeps a setting or a purchase.
constexpr const char* kSettingsAndLedger =
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY, value);"
    "CREATE TABLE IF NOT EXISTS purchase_ledger(token TEXT PRIMARY KEY, product TEXT NOT NULL, "
    "state TEXT NOT NULL CHECK(state IN ('purchased','granted','consumed')));";

void exec(const fs::path& store, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    char* error = nullptr;
    const std::string all = std::string(kSettingsAndLedger) + sql;
    EXPECT_EQ(sqlite3_exec(db, all.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// A file of the move form with its checksum made right again after a change of its lines.
std::string withChecksum(const std::string& body) {
    char sum[16];
    std::snprintf(sum, sizeof sum, "%08x", static_cast<unsigned>(SaveTransfer::crc32(body)));
    return body + "check " + sum + "\n";
}

std::string bodyOf(const std::string& file) {
    return file.substr(0, file.rfind("check "));
}

class MoveGameTest : public ::testing::Test {
  public:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("ninefold-move-game-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        // Spins at bet 16 and a duel's challenge, so that the record, the statistics and the
        // collections are far from a fresh game's.
        std::ofstream(dir_ / "play.txt") << "1.0 OnClickBetButton\n2.0 OnClickStartButton\n"
                                            "9.0 OnClickStartButton\n16.0 OnClickStartButton\n"
                                            "23.0 OnClickStartButton\n30.0 OnClickStartButton\n";
    }
    void TearDown() override { fs::remove_all(dir_); }

    Outcome run(const std::string& args) {
        return Outcome::of("", NINEFOLD_EXE, args + " --log-level warning", dir_ / "stderr.txt");
    }
    // A store with a game played on it at `seed` from `clock`.
    fs::path played(const std::string& name, int seed, const std::string& clock) {
        const fs::path store = dir_ / name;
        const Outcome o = run("--headless --scene GameScreen --seed " + std::to_string(seed) +
                              " --clock '" + clock + "' --frames 2400 --script '" +
                              (dir_ / "play.txt").string() + "' --prefs '" + store.string() + "'");
        EXPECT_EQ(o.code, 0) << o.err;
        return store;
    }
    static std::vector<std::string> game(const fs::path& store) {
        return rows(store, "SELECT key, value FROM prefs ORDER BY key");
    }
    fs::path dir_;
};

TEST_F(MoveGameTest, AGameMovesWithEveryFieldAndOneImportIsUndone) {
    const fs::path from = played("from.sqlite", 11, "2027-01-02 13:05:09");
    const fs::path to = played("to.sqlite", 12, "2027-01-03 09:00:00");
    exec(from,
         "INSERT INTO settings(key, value) VALUES('volume', '6') "
         "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    exec(from,
         "INSERT INTO purchase_ledger(token, product, state) VALUES('tok-a', 'credit_200', "
         "'consumed')");
    // On the new phone: a pack of its own still on its way, and the same consumed pack half-done.
    exec(to,
         "INSERT INTO purchase_ledger(token, product, state) VALUES('tok-b', 'credit_200', "
         "'purchased')");
    const std::vector<std::string> fromGame = game(from);
    const std::vector<std::string> toGame = game(to);
    ASSERT_FALSE(fromGame.empty());
    ASSERT_NE(fromGame, toGame);

    const fs::path file = dir_ / "moved.ninefold";
    Outcome o = run("--prefs '" + from.string() + "' --export '" + file.string() + "'");
    ASSERT_EQ(o.code, 0) << o.err;
    o = run("--prefs '" + to.string() + "' --import '" + file.string() + "'");
    ASSERT_EQ(o.code, 0) << o.err;

    // Every row of the saved game, byte for byte; the settings; the purchases.
    EXPECT_EQ(game(to), fromGame);
    EXPECT_EQ(rows(to, "SELECT value FROM settings WHERE key = 'volume'"),
              std::vector<std::string>{"6"});
    EXPECT_EQ(rows(to, "SELECT token, state FROM purchase_ledger ORDER BY token"),
              (std::vector<std::string>{"tok-a|consumed", "tok-b|purchased"}));
    // Importing the same file again credits nothing twice and keeps one row per purchase.
    o = run("--prefs '" + to.string() + "' --import '" + file.string() + "'");
    ASSERT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(rows(to, "SELECT count(*) FROM purchase_ledger"), std::vector<std::string>{"2"});
    EXPECT_EQ(game(to), fromGame);

    // An undo brings back the game the last import replaced (here the moved game itself), once.
    o = run("--prefs '" + to.string() + "' --undo-import");
    ASSERT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(game(to), fromGame);
    fs::remove(SaveTransfer::beforeImportPath(to));
    o = run("--prefs '" + to.string() + "' --undo-import");
    EXPECT_EQ(o.code, 1);
    EXPECT_NE(o.err.find("no import to undo"), std::string::npos) << o.err;
}

TEST_F(MoveGameTest, TheImportThatIsUndoneBringsBackTheGameItReplaced) {
    const fs::path from = played("from.sqlite", 21, "2027-01-02 13:05:09");
    const fs::path to = played("to.sqlite", 22, "2027-01-04 20:00:00");
    const std::vector<std::string> toGame = game(to);
    const fs::path file = dir_ / "moved.ninefold";
    ASSERT_EQ(run("--prefs '" + from.string() + "' --export '" + file.string() + "'").code, 0);
    ASSERT_EQ(run("--prefs '" + to.string() + "' --import '" + file.string() + "'").code, 0);
    ASSERT_NE(game(to), toGame);
    const Outcome o = run("--prefs '" + to.string() + "' --undo-import");
    ASSERT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(game(to), toGame);
}

TEST_F(MoveGameTest, EveryRefusedFileLeavesTheStoreByteIdentical) {
    const fs::path from = played("from.sqlite", 31, "2027-01-02 13:05:09");
    const fs::path to = played("to.sqlite", 32, "2027-01-03 09:00:00");
    const fs::path good = dir_ / "good.ninefold";
    ASSERT_EQ(run("--prefs '" + from.string() + "' --export '" + good.string() + "'").code, 0);
    const std::string bytes = slurp(good);
    const std::string body = bodyOf(bytes);
    std::string flipped = bytes;
    flipped[body.find("record ") + 40] ^= 0x01;
    std::string alteredRecord = body;
    {
        // A record that still reads as Base64 but is not the game's (its first entries dropped).
        const std::size_t at = alteredRecord.find("record ") + 7;
        alteredRecord.erase(at, 40);
    }
    std::string nextFormat = body;
    nextFormat.replace(nextFormat.find("format 1"), 8, "format 2");
    const std::string strangeSetting = body + "setting " + "cm9vdA==" + " " + "MQ==" + "\n";
    std::string noRecord = body;
    noRecord.erase(noRecord.find("record "),
                   noRecord.find('\n', noRecord.find("record ")) - noRecord.find("record ") + 1);
    struct Case {
        const char* name;
        std::string file;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"cut short", bytes.substr(0, bytes.size() / 2), "cut short"},
        {"a flipped bit", flipped, "checksum"},
        {"a record that is not the game's", withChecksum(alteredRecord), "does not load"},
        {"a later format", withChecksum(nextFormat), "another format"},
        {"a setting the game lacks", withChecksum(strangeSetting), "setting"},
        {"no record", withChecksum(noRecord), "incomplete"},
        {"a foreign file", "PK\x03\x04 not a saved game at all\n", "not a Ninefold saved game"},
        {"an empty file", "", "not a whole"},
        {"far too large", std::string(SaveTransfer::kMaxFileBytes + 10, 'A'), "larger"},
    };
    const std::string before = slurp(to);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir_ / "bad.ninefold";
        spit(file, c.file);
        const Outcome o = run("--prefs '" + to.string() + "' --import '" + file.string() + "'");
        EXPECT_EQ(o.code, 2) << o.err;
        EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
        EXPECT_EQ(slurp(to), before);
        EXPECT_FALSE(fs::exists(SaveTransfer::beforeImportPath(to)));
    }
    // The good file itself goes through.
    EXPECT_EQ(run("--prefs '" + to.string() + "' --import '" + good.string() + "'").code, 0);
}

}  // namespace
