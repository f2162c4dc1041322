// A player's phone may kill the game at any instant, in the middle of a save too. These tests
// kill a process that saves the real record in a tight loop with SIGKILL at random moments and
// reload the store after every kill: the record is always whole, always the last save the process
// confirmed or the one it was writing, never a fresh game and never set aside as damaged.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "persistence/save_data.h"
#include "persistence/temp_dir.h"
#include "platform/engine/launch.h"
#include "platform/services/capture_log.h"
#include "platform/services/sqlite_prefs_store.h"
#include "platform/services/system_clock.h"
#include "record_generation.h"

extern char** environ;

namespace nf::reliability {
namespace {

using persistence::testing::TempDir;

// One run of the save loop: its pid and the read end of its standard output.
struct Child {
    pid_t pid = -1;
    int out = -1;
};

Child spawnSaveLoop(const std::string& store, const std::string& errFile) {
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
    std::string exe = SAVE_LOOP_CHILD;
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
    if (!save.LoadGamePlay(true)) {
        problem = "the record does not load";
        return -1;
    }
    return RecordGeneration::read(launch, problem);
}

void writeFirstRecord(const std::string& store, int generation) {
    services::CaptureLog log;
    services::SystemClock clock;
    services::SqlitePrefsStore prefs(store, clock, log);
    engine::Launch launch(services::Services{.clock = &clock, .log = &log, .prefs = &prefs});
    RecordGeneration::stamp(launch, generation);
    ASSERT_TRUE(persistence::SaveData(launch).SaveGamePlay());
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
        const Child child = spawnSaveLoop(store, errFile);
        ASSERT_GT(child.pid, 0);
        std::string line;
        ASSERT_TRUE(readLine(child.out, line)) << TempDir::read(errFile);
        ASSERT_EQ(line, "ready " + std::to_string(expected)) << TempDir::read(errFile);

        std::this_thread::sleep_for(std::chrono::microseconds(delay(rng)));
        ::kill(child.pid, SIGKILL);
        int confirmed = expected;
        while (readLine(child.out, line)) {
            confirmed = std::stoi(line);
            ++confirmedSaves;
        }
        ::close(child.out);
        int status = 0;
        ::waitpid(child.pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the save loop stopped by itself: " << TempDir::read(errFile);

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

}  // namespace
}  // namespace nf::reliability
