// Runs the built game as a player or a script would and checks what it answers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;

using Result = nf::testing::ProgramRun;

// Gives each test a folder of its own for scripts, pictures, stores and captured error output.
class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's files.
        dir_ = fs::temp_directory_path() /
               ("ninefold-e2e-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    // Runs after a failed ASSERT too, so the folder does not outlive the test.
    void TearDown() override { fs::remove_all(dir_); }

    // Runs ninefold with `args` (already quoted), standard error kept, `env` prefixed.
    Result run(const std::string& args, const std::string& env = "") {
        return Result::of(env, NINEFOLD_EXE, args, dir_ / "stderr.txt");
    }
    // The result is not quoted; tests put it in single quotes when they build the arguments.
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    fs::path dir_;
};

// Bad arguments must end with code 2 and an error that names the flag, the value or the expected
// form. The largest values are picked by type: 1e39 is above a float's maximum of about 3.4e38,
// and 18446744073709551616 is 2^64, one more than 64 bits can hold.
TEST_F(ProgramTest, FlagsAndTheirExitCodes) {
    struct Case {
        std::string args;
        int code;
        std::string says;
    };
    for (const Case& c : {
             // An empty text is found in any output, so this case checks the exit code alone.
             Case{"--help", 0, ""},
             Case{"--headless --bogus", 2, "--bogus"},
             Case{"--headless --clock '2027-13-02 00:00:00'", 2, "YYYY-MM-DD HH:MM:SS"},
             Case{"--headless --screenshot nonsense", 2, "FRAME:PATH"},
             Case{"--headless --dt 0", 2, "--dt"},
             // Numbers that would stop or freeze the clock, or wrap round the frame count.
             Case{"--headless --dt inf", 2, "--dt"},
             Case{"--headless --dt 1e39", 2, "--dt"},
             Case{"--headless --dt 1e-300", 2, "--dt"},
             Case{"--headless --frames 18446744073709551616", 2, "--frames"},
             Case{"--headless --frames 99999999999999999999999", 2, "--frames"},
             Case{"--headless --frames 2 --scene NoSuchScene", 2, "NoSuchScene"},
             // The screen's size: whole pixels, each side 1 to 4096.
             Case{"--headless --size 640", 2, "--size"},
             Case{"--headless --size 0x800", 2, "--size"},
             Case{"--headless --size -450x800", 2, "--size"},
             Case{"--headless --size 450x800x2", 2, "--size"},
             Case{"--headless --size 4097x800", 2, "--size"},
             Case{"--headless --size 450x99999999999", 2, "--size"},
             Case{"--headless --frames 3 --seed 7 --clock '2027-01-02 13:05:09' --log-level debug",
                  0, "Random seed: 7"},
         }) {
        const Result r = run(c.args);
        EXPECT_EQ(r.code, c.code) << c.args << "\n" << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << "\n" << r.err;
    }
}

TEST_F(ProgramTest, AScriptWithAnUnknownHandlerStopsBeforeTheFirstFrame) {
    const std::string script = path("play.txt");
    std::ofstream(script) << "# replay\n1.0 NoSuchHandler\n";
    const Result r = run("--headless --frames 10 --script '" + script + "'");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("play.txt:2: unknown handler NoSuchHandler"), std::string::npos) << r.err;
}

TEST_F(ProgramTest, HeadlessScreenshotIsARealPicture) {
    const std::string shot = path("shot.png");
    const std::string prefs = path("store.sqlite");
    const Result r =
        run("--headless --frames 120 --screenshot '60:" + shot + "' --prefs '" + prefs + "'");
    ASSERT_EQ(r.code, 0) << r.err;
    // Must stop the test here, because file_size throws when the file is missing.
    ASSERT_TRUE(fs::exists(shot));
    EXPECT_GT(fs::file_size(shot), 1000u);
    std::ifstream in(shot, std::ios::binary);
    // A PNG starts with eight signature bytes, the letters at positions 1 to 3. Zeros to begin
    // with make a failed read show up as a mismatch.
    char signature[8] = {};
    in.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    EXPECT_TRUE(fs::exists(prefs));  // the run's store is the one asked for
}

// --size draws the screenshot at that size (the PNG header's width and height).
TEST_F(ProgramTest, HeadlessSizeSetsTheScreenAndItsScreenshots) {
    const std::string shot = path("small.png");
    const Result r = run("--headless --frames 3 --size 450x800 --screenshot '2:" + shot + "'");
    ASSERT_EQ(r.code, 0) << r.err;
    std::ifstream in(shot, std::ios::binary);
    // Holds 8 signature bytes, the first chunk's length and tag (4 each), then the width at 16 and
    // the height at 20.
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    // PNG numbers put the high byte first: 450 is stored as 00 00 01 C2, and 1 * 256 + 194 gives
    // 450. The bytes are unsigned so that C2 is not taken as negative.
    auto be32 = [&](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    EXPECT_EQ(be32(16), 450);
    EXPECT_EQ(be32(20), 800);
}

TEST_F(ProgramTest, NoDisplayInAWindowedRunIsOneLineSuggestingHeadless) {
    // The env prefix removes the display variables for the child only, so the result does not
    // depend on the desktop the tests run on. Code 1 sets this failure apart from the 2 of a bad
    // argument.
    const Result r = run("--frames 5", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

}  // namespace
