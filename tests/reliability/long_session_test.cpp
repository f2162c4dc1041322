// A long session under AddressSanitizer: the real game, headless, 20,000 frames from the logo
// through the title into play, spin after spin with double-ups and visits to the statistics
// screen, must end normally with no sanitizer report and no leak. Registered only in the
// sanitizer build, where `ninefold` itself carries the checks.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(LongSessionTest, TwentyThousandFramesEndCleanWithNothingLeaked) {
    const fs::path dir =
        fs::temp_directory_path() / ("ninefold-long-session-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        std::ofstream script(dir / "session.txt");
        script << "4.0 OnClickButton2\n";
        // About 330 seconds of play: a spin every 3 s, a double-up offer taken now and then,
        // the statistics screen and back every minute.
        for (int t = 8; t < 330; t += 3) {
            if (t % 60 == 2) {
                script << t << ".0 OnClickMydataButton\n" << t + 2 << ".0 OnClickRightButton\n";
                script << t + 4 << ".0 OnClickRetButton\n";
                t += 6;
                continue;
            }
            script << t << ".0 OnClickStartButton\n";
            if (t % 21 == 0)
                script << t + 1 << ".5 OnClickdoubleButton\n" << t + 2 << ".5 OnClickYouButton1\n";
        }
    }
    const fs::path err = dir / "stderr.txt";
    const std::string command =
        "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:exitcode=23 '" + std::string(NINEFOLD_EXE) +
        "' --headless --seed 11 --clock '2027-01-02 13:05:09' --frames 20000 --script '" +
        (dir / "session.txt").string() + "' --prefs '" + (dir / "store.sqlite").string() +
        "' >/dev/null 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    std::ifstream in(err);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string log = text.str();
    fs::remove_all(dir);

    ASSERT_TRUE(WIFEXITED(status)) << log;
    EXPECT_EQ(WEXITSTATUS(status), 0) << log;
    EXPECT_EQ(log.find("Sanitizer"), std::string::npos) << log;
    EXPECT_EQ(log.find("runtime error"), std::string::npos) << log;
    // It played: the title's start and the spins saved the game.
    EXPECT_NE(log.find("Start Game : GameScreen"), std::string::npos) << log;
    EXPECT_NE(log.find("Start Game : MydataScreen"), std::string::npos) << log;
}

}  // namespace
