// Bad input to the whole program, one table: broken or missing pictures, sheets, fonts and
// sounds in a copy of the resources folder, damaged stores and a record of another version, a
// preference folder that cannot be written, and bad flags and scripts. The real `ninefold
// --headless` plays from the logo into the play screen and draws a screenshot (so the fonts are
// used); it must go on, silent or without that picture, saying so once.
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/picture_check.h"
#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;

using Outcome = nf::testing::ProgramRun;

// The search resumes one character after each hit, so overlapping matches count separately: "aa"
// is found twice in "aaa". An empty fragment matches at every position, the end included, which is
// why the caller skips an empty `never`.
int occurrences(const std::string& text, const std::string& fragment) {
    int n = 0;
    for (auto at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1))
        ++n;
    return n;
}

// Holds one scratch folder with the script, the resource copy, the store, the screenshot and the
// captured standard error. The members are public because the damage functions get a plain
// BadInputTest&, and a test body, being a derived class, could not reach protected members through
// it.
class BadInputTest : public ::testing::Test {
  public:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        dir_ = fs::temp_directory_path() / ("ninefold-bad-input-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        // The temporary stream closes at the end of the statement, so the script is complete on
        // disk before a run reads it. Each line is a time and a handler name.
        std::ofstream(dir_ / "title-start.txt") << "4.0 OnClickButton2\n";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // A fresh copy of the built resources for one case.
    fs::path resources() {
        // The old copy goes first, so the damage done by one case cannot leak into the next.
        const fs::path copy = dir_ / "resources";
        fs::remove_all(copy);
        fs::copy(std::getenv("NINEFOLD_RESOURCES"), copy, fs::copy_options::recursive);
        return copy;
    }
    fs::path store() const { return dir_ / "store.sqlite"; }

    // The arguments travel as one string with shell quoting in it; the cases that build a value
    // with $(printf ...) depend on that. Paths put into it are wrapped in single quotes.
    Outcome run(const std::string& args, const fs::path& resourceFolder) {
        return Outcome::of("NINEFOLD_RESOURCES='" + resourceFolder.string() + "'", NINEFOLD_EXE,
                           args, dir_ / "stderr.txt");
    }
    // From the logo into the play screen, a screenshot on the way.
    std::string playArgs() const {
        // Seed and clock are fixed so that runs can be compared. The screenshot is due at frame
        // 650 of 700, and the preferences go to store(), so a second run finds what the first one
        // saved.
        return "--headless --seed 3 --clock '2027-01-02 13:05:09' --frames 700 --script '" +
               (dir_ / "title-start.txt").string() +
               "' --screenshot '650:" + (dir_ / "shot.png").string() + "' --prefs '" +
               store().string() + "'";
    }

    fs::path dir_;
};

// Opening for output empties an existing file or creates a missing one. The tests use the second
// effect too, to put an ordinary file where a folder is expected.
void garble(const fs::path& file) {
    std::ofstream(file, std::ios::binary) << "this is not what the name says";
}

// Lines of standard error that the log did not write (a library talking by itself).
int linesNotOfTheLog(const std::string& err) {
    // A log line is recognised by its leading '['. An empty line counts as foreign, and is tested
    // first because front() needs at least one character. "[info] a", an empty line and "decoder:
    // bad data" give 2.
    std::istringstream in(err);
    int n = 0;
    for (std::string line; std::getline(in, line);)
        n += line.empty() || line.front() != '[' ? 1 : 0;
    return n;
}

// The first half stays as it was, so the file still begins like a proper one and the damage shows
// further in, unlike with garble().
void cutInHalf(const fs::path& file) {
    fs::resize_file(file, fs::file_size(file) / 2);
}

// The picture's header claims 65535 x 65535 pixels, with a checksum to match.
void claimSize(const fs::path& file) {
    // Opening for both reading and writing keeps the rest of the picture; output alone would empty
    // the file.
    std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
    // Room for the PNG header chunk's four type bytes and its 13 data bytes, the part its checksum
    // covers.
    std::vector<unsigned char> header(4 + 13);
    // Skips the 8-byte PNG signature and the chunk's 4-byte length: 8 + 4 = 12.
    f.seekg(12);
    f.read(reinterpret_cast<char*>(header.data()), std::streamsize(header.size()));
    // After the type come the width at index 4 and the height at 8, high byte first, so 00 00 FF
    // FF reads as 65535.
    for (std::size_t i : {4u, 8u}) {
        header[i] = 0, header[i + 1] = 0, header[i + 2] = 0xFF, header[i + 3] = 0xFF;
    }
    // Computed after the change; with the old checksum the picture could be refused for that
    // instead of for its size.
    const std::uint32_t sum = nf::sdl::PictureCheck::chunkChecksum(header);
    const unsigned char stored[4] = {
        static_cast<unsigned char>(sum >> 24), static_cast<unsigned char>(sum >> 16),
        static_cast<unsigned char>(sum >> 8), static_cast<unsigned char>(sum)};
    // A file stream needs a seek between reading and writing. The 17 bytes go back to offsets 12
    // to 28, and the checksum follows at 29 to 32, high byte first.
    f.seekp(12);
    f.write(reinterpret_cast<const char*>(header.data()), std::streamsize(header.size()));
    f.write(reinterpret_cast<const char*>(stored), 4);
}

// Needs a store that a run has already filled: sqlite3_open creates a missing file, but the update
// could not be prepared without its table and the step check would fail. The file stays a readable
// database, so the next run gets as far as the version in the record.
void setVersion(const fs::path& store, double version) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "UPDATE prefs SET value = ?1 WHERE key = 'SaveDataVersion'", -1, &st,
                       nullptr);
    sqlite3_bind_double(st, 1, version);
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// Each case starts from a fresh copy of the resources and no store, applies its damage, runs the
// program once and checks the exit code and standard error. Damage to a store sometimes needs a
// run of its own first, to have something to damage.
TEST_F(BadInputTest, TheGameGoesOnAndSaysWhatIsWrongOnce) {
    struct Case {
        std::string name;
        // Null where the fault lies in the arguments alone. An ASSERT inside it leaves just the
        // damage function, and the case still runs.
        std::function<void(BadInputTest&, const fs::path& res)> damage;
        std::string args;  // empty: the play run
        // In this table 0 means the game played on, 2 that a flag, script or scene name was
        // refused, and 1 that the screenshot could not be written.
        int code;
        std::string says;  // a line that must appear exactly once
        // Set for a faulty resource file: the run's only warning, with nothing else on standard
        // error beside the log (a decoder's own message).
        bool onlyWarning = false;
        std::string never = {};  // text that must not reach standard error
    };
    const fs::path title = fs::path("Sprites") / "title" / "background.png";
    const Case cases[] = {
        {"missing sprite", [&](BadInputTest&, const fs::path& r) { fs::remove(r / title); }, "", 0,
         "missing sprite Sprites/title/background", true},
        {"truncated picture",
         [](BadInputTest&, const fs::path& r) { cutInHalf(r / "Sprites/ui/button_bet.png"); }, "",
         0, "cannot read picture", true},
        {"picture claiming 65535 x 65535 pixels",
         [](BadInputTest&, const fs::path& r) { claimSize(r / "Sprites/ui/button_bet.png"); }, "",
         0, "65535 x 65535 pixels is more than a picture of the game may have", true},
        {"truncated music",
         [](BadInputTest&, const fs::path& r) {
             cutInHalf(r / "Sounds/BGM/BoxyKu Future City Loop 8.ogg");
         },
         "", 0, "Future City Loop 8.ogg is cut short", true},
        {"damaged base sheet",
         [](BadInputTest&, const fs::path& r) { cutInHalf(r / "Sprites/base.png"); },
         "--headless --frames 120 --scene MydataScreen --screenshot '100:" +
             (dir_ / "shot.png").string() + "'",
         0, "cannot read picture", true},
        {"base sheet index with bad lines",
         [](BadInputTest&, const fs::path& r) {
             // Appending keeps the good entries of the index. Two bad lines are added, yet a
             // single warning is expected.
             std::ofstream(r / "Sprites/base.sheet", std::ios::app) << "half a line\nnot 1 2\n";
         },
         "--headless --frames 120 --scene MydataScreen", 0, "malformed line 2", true},
        {"unreadable sprite",
         [](BadInputTest&, const fs::path& r) { garble(r / "Sprites/ui/button_bet.png"); }, "", 0,
         "cannot read picture", true},
        {"missing sheet",
         [](BadInputTest&, const fs::path& r) { fs::remove(r / "Sprites/reel.sheet"); }, "", 0,
         "missing or empty sheet Sprites/reel", true},
        {"unreadable sheet picture",
         [](BadInputTest&, const fs::path& r) { garble(r / "Sprites/reel.png"); }, "", 0,
         "cannot read picture", true},
        {"missing font",
         [](BadInputTest&, const fs::path& r) { fs::remove(r / "Fonts/display.ttf"); }, "", 0,
         "missing font", true},
        {"unreadable font",
         [](BadInputTest&, const fs::path& r) { garble(r / "Fonts/display.ttf"); }, "", 0,
         "cannot read font", true},
        {"font that is a picture",
         [](BadInputTest&, const fs::path& r) {
             // A sound file of the wrong kind, not a broken one. The overwrite option is needed
             // because copy_file reports an error when the target exists.
             fs::copy_file(r / "Sprites/base.png", r / "Fonts/body.ttf",
                           fs::copy_options::overwrite_existing);
         },
         "", 0, "cannot read font", true},
        {"missing sound",
         [](BadInputTest&, const fs::path& r) {
             fs::remove(r / "Sounds/BGM/BoxyKu Future City Loop 8.ogg");
         },
         "", 0, "missing sound Sounds/BGM/BoxyKu Future City Loop 8", true},
        {"unreadable sound",
         [](BadInputTest&, const fs::path& r) { garble(r / "Sounds/SE/HIT_01.ogg"); }, "", 0,
         "cannot read sound", true},
        {"store that is not a database",
         [](BadInputTest& t, const fs::path&) { garble(t.store()); }, "", 0, "copied aside to"},
        {"truncated store",
         [](BadInputTest& t, const fs::path& r) {
             // An undamaged run creates the store; its first third is then kept.
             ASSERT_EQ(t.run(t.playArgs(), r).code, 0);
             fs::resize_file(t.store(), fs::file_size(t.store()) / 3);
         },
         "", 0, "copied aside to"},
        {"record of another version",
         [](BadInputTest& t, const fs::path& r) {
             // The run writes the record whose version is changed next.
             ASSERT_EQ(t.run(t.playArgs(), r).code, 0);
             setVersion(t.store(), 0.2);
         },
         "", 0, "SaveData.CheckData : Version Error"},
        {"store that is a pipe",
         [](BadInputTest& t, const fs::path&) { ASSERT_EQ(::mkfifo(t.store().c_str(), 0600), 0); },
         "", 0, "is a pipe, not a store file"},
        {"unwritable preference folder",
         [](BadInputTest& t, const fs::path&) { garble(t.dir_ / "not-a-folder"); },
         "--headless --seed 3 --frames 700 --script '" + (dir_ / "title-start.txt").string() +
             "' --prefs '" + (dir_ / "not-a-folder" / "prefs.sqlite").string() + "'",
         0, "nothing can be saved in this run"},
        {"frames that are not a number", nullptr, "--headless --frames abc", 2,
         "--frames: expected a whole number of frames"},
        {"negative frames", nullptr, "--headless --frames -3", 2,
         "--frames: expected a whole number of frames"},
        {"frame time that is not a number", nullptr, "--headless --dt fast", 2,
         "--dt: expected a number of seconds above 0"},
        {"missing script", nullptr, "--headless --script '" + (dir_ / "nope.txt").string() + "'", 2,
         "--script"},
        {"script that is a pipe",
         [](BadInputTest& t, const fs::path&) {
             // mkfifo fails on a path that exists. Nothing writes to this pipe, so an ordinary
             // blocking open for reading would wait forever; the program has to look at the file
             // type first.
             fs::remove(t.dir_ / "pipe.txt");
             ASSERT_EQ(::mkfifo((t.dir_ / "pipe.txt").c_str(), 0600), 0);
         },
         "--headless --frames 10 --script '" + (dir_ / "pipe.txt").string() + "'", 2,
         "pipe.txt: not a regular file"},
        {"script with a bad time",
         [](BadInputTest& t, const fs::path&) {
             std::ofstream(t.dir_ / "bad.txt") << "soon OnClickButton2\n";
         },
         "--headless --frames 10 --script '" + (dir_ / "bad.txt").string() + "'", 2,
         "bad.txt:1: bad time"},
        {"script line with terminal escapes",
         [](BadInputTest& t, const fs::path&) {
             // The time is good, so the name is what gets refused. The message must spell the
             // control bytes out as text, and the raw escape byte must not reach standard error.
             std::ofstream(t.dir_ / "bad.txt") << "1.0 \x1b]0;owned\x07\x1b[2JOnClick\n";
         },
         "--headless --frames 10 --script '" + (dir_ / "bad.txt").string() + "'", 2,
         "bad.txt:1: bad handler name '\\x1b]0;owned\\x07\\x1b[2JOnClick'", false, "\x1b"},
        {"handler name of 10 MB",
         [](BadInputTest& t, const fs::path&) {
             // The message may quote just the beginning and the length. However many letters it
             // shows, "AAAA..." matches once, because only the last four are followed by the dots.
             std::ofstream(t.dir_ / "bad.txt") << "1.0 " << std::string(10'000'000, 'A') << "\n";
         },
         "--headless --frames 10 --script '" + (dir_ / "bad.txt").string() + "'", 2,
         "AAAA... (10000000 bytes)", false, std::string(1000, 'A')},
        {"scene name that forges a log line", nullptr,
         "--headless --frames 10 --scene \"$(printf 'Nope\\n[00:00:00.000] [info] SaveData ok')\"",
         2, "unknown scene Nope\\n[00:00:00.000] [info] SaveData ok", false, "\n[00:00:00.000]"},
        {"flag value with terminal escapes", nullptr,
         "--headless --log-level \"$(printf 'loud\\033[2J')\"", 2,
         "--log-level: loud\\x1b[2J not in", false, "\x1b"},
        {"screenshot into a missing folder", nullptr,
         "--headless --frames 100000000 --screenshot '5:" + (dir_ / "no" / "shot.png").string() +
             "'",
         2, "no folder " + (dir_ / "no").string()},
        {"screenshot that cannot be written whole", nullptr,
         "--headless --frames 20 --screenshot '10:/dev/full'", 1,
         "Screenshot: cannot write /dev/full: No space left on device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store and its lock file would otherwise carry one case's saved game into the next.
        fs::remove(store());
        fs::remove(fs::path(store()) += ".lock");
        const fs::path res = resources();
        // Calling an empty std::function throws, so cases without damage are skipped here.
        if (c.damage)
            c.damage(*this, res);
        const Outcome r = run(c.args.empty() ? playArgs() : c.args, res);
        // The output is cut to 4000 characters to keep a failure report readable.
        EXPECT_EQ(r.code, c.code) << r.err.substr(0, 4000);
        // Exactly one: a fault reported again each time the resource is used fails here, as does
        // silence.
        EXPECT_EQ(occurrences(r.err, c.says), 1) << r.err.substr(0, 4000);
        if (c.onlyWarning) {
            EXPECT_EQ(occurrences(r.err, "[warning]"), 1) << r.err;
            EXPECT_EQ(linesNotOfTheLog(r.err), 0) << r.err;
        }
        if (!c.never.empty()) {
            EXPECT_EQ(occurrences(r.err, c.never), 0) << r.err.substr(0, 4000);
        }
        // Limited to the standard play run; cases with their own arguments may take no screenshot
        // there.
        if (c.code == 0 && c.args.empty()) {
            EXPECT_EQ(occurrences(r.err, "[error]"), 0) << r.err;
            EXPECT_TRUE(fs::exists(dir_ / "shot.png"));
        }
    }
}

TEST_F(BadInputTest, AnUnwritablePreferenceFolderSaysEverySaveFails) {
    // A path below an ordinary file cannot be opened by any user, whereas permission bits would
    // not stop root.
    garble(dir_ / "not-a-folder");
    const Outcome r =
        run("--headless --seed 3 --frames 700 --script '" + (dir_ / "title-start.txt").string() +
                "' --prefs '" + (dir_ / "not-a-folder" / "prefs.sqlite").string() + "'",
            std::getenv("NINEFOLD_RESOURCES"));
    EXPECT_EQ(r.code, 0) << r.err;
    // The fresh game and the title's start button both try to save, and both say they failed.
    EXPECT_GE(occurrences(r.err, "SaveData.SaveGamePlay : Failed ("), 2) << r.err;
    // A failed save must not keep the start button from opening the play screen.
    EXPECT_EQ(occurrences(r.err, "Start Game : GameScreen"), 1) << r.err;
}

// The store's bytes and its log's, to show that nothing touched them.
std::string bytesOf(const fs::path& store) {
    std::string bytes;
    // SQLite may hold committed changes in the "-wal" file before moving them to the main one, so
    // both are read. A missing file adds nothing.
    for (const char* suffix : {"", "-wal"}) {
        std::ifstream in(fs::path(store) += suffix, std::ios::binary);
        bytes += std::string(std::istreambuf_iterator<char>(in), {});
    }
    return bytes;
}

// The store's bytes once a running game has stopped writing it (the same for a second).
std::string settledBytesOf(const fs::path& store) {
    const fs::path lock = fs::path(store) += ".lock";
    std::string last = bytesOf(store);
    // At most 60 rounds of half a second, about 30 seconds, before the last reading is returned as
    // it is.
    for (int i = 0; i < 60; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        std::string now = bytesOf(store);
        std::error_code ec;
        // Two equal readings are not enough: with no lock path prepared, a store the first game
        // has not yet reached would look settled. symlink_status does not follow links, so a link
        // to nothing counts as present.
        if (now == last && fs::symlink_status(lock, ec).type() != fs::file_type::not_found &&
            !now.empty()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            if (bytesOf(store) == now)
                return now;
        }
        last = std::move(now);
    }
    return last;
}

// A first game is left running on a saved store while a second is started on it; the second must
// refuse and leave the bytes alone. The first is then killed, and a third run must load the saved
// game and save again.
TEST_F(BadInputTest, ASecondGameOnTheSameStoreStopsAndChangesNothing) {
    const std::string resources = std::getenv("NINEFOLD_RESOURCES");
    const fs::path lock = fs::path(store()) += ".lock";
    // Whatever happens to the lock file's path, before the first game starts or while it runs,
    // the second finds the store taken.
    struct Case {
        const char* name;
        // `before` runs just ahead of the first game's start, `whileRunning` once its store has
        // settled.
        std::function<void(const fs::path&)> before, whileRunning;
    };
    const auto nothing = [](const fs::path&) {};
    const Case cases[] = {
        {"lock file as the first made it", nothing, nothing},
        {"lock file deleted while the first runs", nothing,
         [](const fs::path& p) { fs::remove(p); }},
        {"lock path a folder", [](const fs::path& p) { fs::create_directory(p); }, nothing},
        {"lock path a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         nothing},
        {"lock path a link to /dev/null",
         [](const fs::path& p) { fs::create_symlink("/dev/null", p); }, nothing},
        {"lock path a link to nothing",
         [](const fs::path& p) { fs::create_symlink(p.parent_path() / "nowhere", p); }, nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last case may have left a folder, a pipe or a link here. remove_all deletes a link
        // itself, not its target, so /dev/null is untouched.
        fs::remove_all(lock);
        fs::remove(store());
        // A saved game in mid-play, then a first game that plays on from it and keeps running.
        ASSERT_EQ(run(playArgs(), resources).code, 0);
        // Clears what the saving run left, since mkfifo and create_symlink fail on an existing
        // path.
        fs::remove_all(lock);
        c.before(lock);
        const pid_t first = ::fork();
        // The child becomes the game directly, with no shell between, so `first` is the game's own
        // process id. If exec fails, _exit ends the child without running the test's cleanup on
        // the shared folder.
        if (first == 0) {
            ::setenv("NINEFOLD_RESOURCES", resources.c_str(), 1);
            const std::string prefs = store().string();
            ::execl(NINEFOLD_EXE, NINEFOLD_EXE, "--headless", "--frames", "0", "--prefs",
                    prefs.c_str(), "--log-level", "off", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Must stop a failed fork here: with -1, the later kill would signal every process this
        // user may signal.
        ASSERT_GT(first, 0);
        // Once the first has started and saved, it only plays the title screen: nothing is
        // written.
        const std::string before = settledBytesOf(store());
        c.whileRunning(lock);

        const Outcome second = run(playArgs(), resources);
        // 3 is told apart from the 2 of refused arguments, so a mistake in the command line cannot
        // pass for a taken store.
        EXPECT_EQ(second.code, 3) << second.err;
        EXPECT_EQ(occurrences(second.err, "is in use by another copy of the game"), 1)
            << second.err;
        EXPECT_EQ(occurrences(second.err, "SaveData."), 0) << second.err;  // it never got there
        // Compared inside EXPECT_TRUE so that a failure does not print both stores' bytes.
        EXPECT_TRUE(bytesOf(store()) == before) << "the store changed";
        // The lock path that links to nothing must not be followed and its target created.
        EXPECT_FALSE(fs::exists(dir_ / "nowhere"));

        int status = 0;
        // With WNOHANG, 0 means the child is still running; its process id would mean it had
        // ended.
        EXPECT_EQ(::waitpid(first, &status, WNOHANG), 0);  // the first plays on
        ::kill(first, SIGKILL);
        ::waitpid(first, &status, 0);
        // Its saved game is whole, and a game started now owns the store.
        const Outcome after = run(playArgs(), resources);
        // SIGKILL gave the first game no chance to tidy up, so this also shows that its claim on
        // the store ends with the process.
        EXPECT_EQ(after.code, 0) << after.err;
        EXPECT_EQ(occurrences(after.err, "copied aside"), 0) << after.err;
        // The record is read to its end, so the game continues from the save and not from a fresh
        // start.
        EXPECT_EQ(occurrences(after.err, "SaveData.LoadGamePlay : End"), 1) << after.err;
        EXPECT_EQ(occurrences(after.err, "SaveData.SaveGamePlay : Failed"), 0) << after.err;
    }
}

}  // namespace
