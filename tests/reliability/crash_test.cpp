// A player's phone may kill the game at any instant, in the middle of a save too. These tests
// kill a process that saves the real record in a tight loop with SIGKILL at random moments and
// reload the store after every kill: the record is always whole, always the last save the process
// confirmed or the one it was writing, never a fresh game and never set aside as damaged.
//
// The same with a process that buys credit packs one after another: whenever the kill lands
// (between the buy and the save that credits it, inside that save, or before the store hears the
// purchase completed), the next launch credits every pack bought exactly once, never twice and
// never not at all.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "persistence/save_data.h"
#include "persistence/temp_dir.h"
#include "platform/engine/launch.h"
#include "platform/services/capture_log.h"
#include "platform/services/sqlite_prefs_store.h"
#include "platform/services/system_clock.h"
#include "record_generation.h"
#include "shop/consts.h"
#include "shop_launch.h"

extern char** environ;

namespace nf::reliability {
namespace {

using persistence::testing::TempDir;

// One run of a helper process: its pid and the read end of its standard output.
struct Child {
    pid_t pid = -1;
    int out = -1;
};

// Starts helper `exe` on the store; its standard error is appended to `errFile`.
Child spawnChild(std::string exe, const std::string& store, const std::string& errFile) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    std::string arg = store;
    char* argv[] = {exe.data(), arg.data(), nullptr};
    Child child;
    if (posix_spawn(&child.pid, exe.c_str(), &actions, nullptr, argv, environ) != 0)
        child.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    child.out = pipeFds[0];
    return child;
}

// Reads one line (without its end) from `fd`; false at the end of the stream.
bool readLine(int fd, std::string& line) {
    line.clear();
    char c = 0;
    while (::read(fd, &c, 1) == 1) {
        if (c == '\n')
            return true;
        line += c;
    }
    return false;
}

// The store as the next launch finds it: the generation it loads, or -1 when it does not load.
int reloadGeneration(const std::string& store, std::string& problem) {
    services::CaptureLog log;
    services::SystemClock clock;
    services::SqlitePrefsStore prefs(store, clock, log);
    engine::Launch launch(services::Services{.clock = &clock, .log = &log, .prefs = &prefs});
    persistence::SaveData save(launch);
    if (!save.loadGamePlay(true)) {
        problem = "the record does not load";
        return -1;
    }
    return RecordGeneration::read(launch, problem);
}

// One round: starts helper `exe` on the store, checks that its first line is `ready`, kills it
// with SIGKILL after `delayMicros` and gives back the lines it wrote after that one.
void killRound(const char* exe, const std::string& store, const std::string& errFile,
               const std::string& ready, int delayMicros, std::vector<std::string>& confirmed) {
    const Child child = spawnChild(exe, store, errFile);
    ASSERT_GT(child.pid, 0);
    std::string line;
    ASSERT_TRUE(readLine(child.out, line)) << TempDir::read(errFile);
    ASSERT_EQ(line, ready) << TempDir::read(errFile);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros));
    ::kill(child.pid, SIGKILL);
    confirmed.clear();
    while (readLine(child.out, line))
        confirmed.push_back(line);
    ::close(child.out);
    int status = 0;
    ::waitpid(child.pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << exe << " stopped by itself: " << TempDir::read(errFile);
}

void writeFirstRecord(const std::string& store, int generation) {
    services::CaptureLog log;
    services::SystemClock clock;
    services::SqlitePrefsStore prefs(store, clock, log);
    engine::Launch launch(services::Services{.clock = &clock, .log = &log, .prefs = &prefs});
    RecordGeneration::stamp(launch, generation);
    ASSERT_TRUE(persistence::SaveData(launch).saveGamePlay());
}

TEST(CrashTest, AKilledSaveLeavesTheLastConfirmedRecordOrTheNextOne) {
    constexpr int kRounds = 200;
    constexpr int kFirstGeneration = 1000;
    // Kills land up to this long after the loop starts saving: several saves per round, and the
    // kill anywhere inside one of them.
    constexpr int kMaxDelayMicros = 12000;

    TempDir dir;
    const std::string store = (dir / "prefs.sqlite").string();
    const std::string errFile = (dir / "child-stderr.txt").string();
    writeFirstRecord(store, kFirstGeneration);

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("kill timing seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delay(0, kMaxDelayMicros);

    int expected = kFirstGeneration;
    int killedMidSave = 0;
    long confirmedSaves = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<std::string> lines;
        ASSERT_NO_FATAL_FAILURE(killRound(SAVE_LOOP_CHILD, store, errFile,
                                          "ready " + std::to_string(expected), delay(rng), lines));
        int confirmed = expected;
        for (const std::string& line : lines)
            confirmed = std::stoi(line);
        confirmedSaves += static_cast<long>(lines.size());

        std::string problem;
        const int loaded = reloadGeneration(store, problem);
        ASSERT_TRUE(problem.empty()) << problem << " (generation " << loaded << ")";
        ASSERT_TRUE(loaded == confirmed || loaded == confirmed + 1)
            << "loaded " << loaded << ", last confirmed " << confirmed;
        killedMidSave += loaded == confirmed + 1 ? 1 : 0;
        expected = loaded;
    }
    EXPECT_EQ(dir.countStartingWith("prefs.sqlite.corrupt-"), 0);
    // The figures of the run, for the reliability page.
    std::printf(
        "crash test: %d rounds killed, %ld saves confirmed, %d kills after an unconfirmed "
        "save had reached the disk\n",
        kRounds, confirmedSaves, killedMidSave);
    RecordProperty("rounds", kRounds);
    RecordProperty("confirmedSaves", std::to_string(confirmedSaves));
}

// The purchase ledger of the store file as it stands: product and state of each purchase.
struct LedgerRow {
    std::string product, state;
};

std::vector<LedgerRow> ledger(const std::string& store) {
    std::vector<LedgerRow> rows;
    sqlite3* db = nullptr;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT product, state FROM purchase_ledger", -1, &st, nullptr) ==
            SQLITE_OK) {
        auto text = [st](int column) {
            const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
            return t ? std::string(t) : std::string();
        };
        while (sqlite3_step(st) == SQLITE_ROW)
            rows.push_back({text(0), text(1)});
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

// The credits of a pack by its product identifier; 0 for none of the five.
int packCredits(const std::string& product) {
    for (int i = 0; i < shop::Consts::kPacks; ++i) {
        if (product == shop::Consts::SKU[i])
            return shop::Consts::ITEM[i];
    }
    return 0;
}

// The balance of the game saved in the store, as a launch without its store listener reads it;
// -1 when no record loads.
int savedCredit(const std::string& store) {
    services::CaptureLog log;
    services::SystemClock clock;
    services::SqlitePrefsStore prefs(store, clock, log);
    engine::Launch launch(services::Services{.clock = &clock, .log = &log, .prefs = &prefs});
    if (!persistence::SaveData(launch).loadGamePlay(true))
        return -1;
    return launch.state<record::SaveDataState>().credit;
}

TEST(CrashTest, APurchaseKilledWhileItIsCreditedIsCreditedExactlyOnceByTheNextLaunch) {
    constexpr int kRounds = 200;
    // A purchase is three durable writes (the ledger entry, the save that credits it, the
    // completion); kills land anywhere in the first few purchases of a round.
    constexpr int kMaxDelayMicros = 15000;

    TempDir dir;
    const std::string store = (dir / "prefs.sqlite").string();
    const std::string errFile = (dir / "child-stderr.txt").string();
    int expected = 0;
    {
        services::CaptureLog log;
        ShopLaunch first(store, log);
        ASSERT_TRUE(first.start());
        expected = first.credit();
    }
    const int startCredit = expected;

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("kill timing seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delay(0, kMaxDelayMicros);

    long confirmedPurchases = 0;
    int killedBeforeCredit = 0;  // bought, its crediting save not yet committed
    int killedBeforeAck = 0;     // credited and saved, the store not yet told
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<std::string> lines;
        ASSERT_NO_FATAL_FAILURE(killRound(PURCHASE_LOOP_CHILD, store, errFile,
                                          "ready " + std::to_string(expected), delay(rng), lines));
        int confirmedCredit = expected;  // "bought <pack> <credit>"
        for (const std::string& line : lines)
            confirmedCredit = std::stoi(line.substr(line.rfind(' ') + 1));
        confirmedPurchases += static_cast<long>(lines.size());

        // As the kill left the store: the saved balance holds exactly the purchases the ledger
        // calls granted or consumed (the save and the grant are one write), and at most the one
        // purchase in flight is still open.
        int grantedCredit = startCredit;
        int open = 0;
        for (const LedgerRow& row : ledger(store)) {
            ASSERT_GT(packCredits(row.product), 0) << row.product;
            if (row.state == services::LocalTestStore::kPurchased) {
                ++killedBeforeCredit;
                ++open;
            } else {
                grantedCredit += packCredits(row.product);
                if (row.state == services::LocalTestStore::kGranted) {
                    ++killedBeforeAck;
                    ++open;
                }
            }
        }
        ASSERT_LE(open, 1);
        const int saved = savedCredit(store);
        ASSERT_EQ(saved, grantedCredit);
        ASSERT_GE(saved, confirmedCredit) << "a confirmed purchase was lost";

        // The next launch: its store listener delivers the open purchase again.
        int credit = 0;
        {
            services::CaptureLog log;
            ShopLaunch next(store, log);
            ASSERT_TRUE(next.start());
            credit = next.credit();
        }
        int everyPack = startCredit;
        for (const LedgerRow& row : ledger(store)) {
            ASSERT_EQ(row.state, services::LocalTestStore::kConsumed);
            everyPack += packCredits(row.product);
        }
        ASSERT_EQ(credit, everyPack) << "a pack was credited twice or not at all";
        ASSERT_EQ(savedCredit(store), everyPack);
        expected = credit;
    }
    EXPECT_EQ(dir.countStartingWith("prefs.sqlite.corrupt-"), 0);
    std::printf(
        "purchase crash test: %d rounds killed, %ld purchases confirmed, %d kills between a "
        "buy and its credit, %d between the credit and the store's acknowledgement; every pack "
        "credited once\n",
        kRounds, confirmedPurchases, killedBeforeCredit, killedBeforeAck);
    RecordProperty("rounds", kRounds);
    RecordProperty("confirmedPurchases", std::to_string(confirmedPurchases));
}

}  // namespace
}  // namespace nf::reliability
