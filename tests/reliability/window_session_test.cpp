// The game in a real window on a virtual X display (Xvfb), driven by a script from the logo
// through the title, a few spins, the shop and the statistics screen and back to play. The
// screenshots taken on the way are kept under the build folder (e2e-artifacts/window) and checked:
// none is blank, each screen differs from the one before, the counters changed with the spins,
// and the log shows the saves and scene changes of the session.
#include <SDL.h>
#include <SDL_image.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

struct Picture {
    SDL_Surface* surface = nullptr;
    explicit Picture(const fs::path& file) {
        if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
            surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture() { SDL_FreeSurface(surface); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    const Uint8* at(int x, int y) const {
        return static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
    }
    // Distinct colours in the picture, coarsely quantised: a blank or one-colour frame has few.
    int colours() const {
        std::set<int> seen;
        for (int y = 0; y < surface->h; y += 4)
            for (int x = 0; x < surface->w; x += 4) {
                const Uint8* p = at(x, y);
                seen.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
            }
        return static_cast<int>(seen.size());
    }
    // Mean absolute difference per channel over a band of rows given as fractions of the height.
    double differenceFrom(const Picture& other, double top = 0.0, double bottom = 1.0) const {
        double sum = 0;
        long n = 0;
        for (int y = int(top * surface->h); y < int(bottom * surface->h); y += 2)
            for (int x = 0; x < surface->w; x += 2) {
                const Uint8* a = at(x, y);
                const Uint8* b = other.at(x, y);
                for (int c = 0; c < 3; ++c)
                    sum += std::abs(int(a[c]) - int(b[c]));
                n += 3;
            }
        return n == 0 ? 0 : sum / double(n);
    }
};

int occurrences(const std::string& text, const std::string& fragment) {
    int n = 0;
    for (auto at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1))
        ++n;
    return n;
}

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The start of a command that runs the game on a virtual display of its own. The display's key
// file lives in the test's own folder: left to itself xvfb-run makes a temporary folder for it,
// and when removing that folder fails it ends with its own status in place of the game's.
std::string onVirtualDisplay(const fs::path& out) {
    return "xvfb-run -a -f '" + (out / "xauthority").string() + "' -s '-screen 0 720x1280x24' '" +
           NINEFOLD_EXE + "'";
}

TEST(WindowSessionTest, LogoTitleSpinsShopStatisticsAndBack) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed (package xvfb): no virtual display to play on";
    const fs::path out = fs::path(NINEFOLD_ARTIFACTS) / "window";
    fs::remove_all(out);
    fs::create_directories(out / "data");
    // One spin (its butterfly piece and count-up take a while), then the statistics screen,
    // the shop with its service coins, and back to play.
    std::ofstream(out / "session.txt") << "4.0 OnClickButton2\n"
                                          "8.0 OnClickStartButton\n"
                                          "40.0 OnClickMydataButton\n"
                                          "43.0 OnClickRightButton\n"
                                          "46.0 OnClickRetButton\n"
                                          "52.0 OnClickShopButton\n"
                                          "56.0 OnClickServiceButton\n"
                                          "61.0 OnClickRetButton\n";
    struct Shot {
        const char* name;
        int frame;
    };
    const Shot shots[] = {{"logo", 90},    {"title", 200}, {"play", 420}, {"spins", 2300},
                          {"stats", 2700}, {"shop", 3500}, {"back", 3950}};
    std::string args;
    for (const Shot& s : shots)
        args += " --screenshot '" + std::to_string(s.frame) + ":" +
                (out / (std::string(s.name) + ".png")).string() + "'";
    // The player's folders point into the artefacts, so nothing of this machine's own game is
    // read or written; the audio device is SDL's silent one. In the sanitizer build the display
    // stack (X11, D-Bus) keeps a few allocations of its own to the end of the process; the leak
    // check of the game's own memory is the long headless session, so it is off here.
    const std::string command =
        "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" XDG_DATA_HOME='" +
        (out / "data").string() + "' SDL_AUDIODRIVER=dummy " + onVirtualDisplay(out) +
        " --seed 3 --clock '2027-01-02 13:05:09' --dt 0.0166667 --frames 4000 --script '" +
        (out / "session.txt").string() + "'" + args + " >'" + (out / "log.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    const std::string log = readText(out / "log.txt");
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;

    // The session's saves and scenes, in the log.
    EXPECT_EQ(occurrences(log, "SaveData.DeleteAndInit : Init"), 1) << log;
    EXPECT_GE(occurrences(log, "SaveData.SaveGamePlay : End"), 4) << log;
    EXPECT_EQ(occurrences(log, "SaveData.SaveGamePlay : Failed"), 0) << log;
    EXPECT_EQ(occurrences(log, "Start Game : GameScreen"), 3) << log;
    EXPECT_EQ(occurrences(log, "Start Game : ShopScreen"), 1) << log;
    EXPECT_EQ(occurrences(log, "Start Game : MydataScreen"), 1) << log;
    EXPECT_EQ(occurrences(log, "[error]"), 0) << log;

    ASSERT_EQ(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, IMG_INIT_PNG);
    const Picture logo(out / "logo.png"), title(out / "title.png"), play(out / "play.png"),
        spins(out / "spins.png"), stats(out / "stats.png"), shop(out / "shop.png"),
        back(out / "back.png");
    const Picture* all[] = {&logo, &title, &play, &spins, &stats, &shop, &back};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(shots[i].name);
        ASSERT_NE(all[i]->surface, nullptr) << "no screenshot";
        EXPECT_GT(all[i]->colours(), 8) << "a blank screen";
        if (i > 0) {
            EXPECT_GT(all[i]->differenceFrom(*all[i - 1]), 1.0) << "the same screen as before";
        }
    }
    // The play screen's top counters (credit, bet, win) changed with the spins and the shop's
    // coins; the reels and buttons stay where they were.
    EXPECT_GT(spins.differenceFrom(play, 0.0, 0.08), 0.5);
    EXPECT_GT(back.differenceFrom(spins, 0.0, 0.08), 0.5);
    IMG_Quit();
}

// The parent of a process, from /proc; 0 when it is gone.
pid_t parentOf(pid_t pid) {
    const std::string stat = readText(fs::path("/proc") / std::to_string(pid) / "stat");
    const auto close = stat.rfind(')');
    if (close == std::string::npos)
        return 0;
    std::istringstream fields(stat.substr(close + 2));
    std::string state;
    pid_t parent = 0;
    fields >> state >> parent;
    return parent;
}

// The game started under `ancestor` (xvfb-run starts it as a grandchild), or 0.
pid_t gameUnder(pid_t ancestor) {
    std::error_code ec;
    const fs::path game = fs::canonical(NINEFOLD_EXE, ec);
    for (const auto& entry : fs::directory_iterator("/proc", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::error_code unreadable;
        if (fs::read_symlink(entry.path() / "exe", unreadable) != game)
            continue;
        const pid_t pid = std::stoi(name);
        for (pid_t p = pid; p > 1; p = parentOf(p))
            if (p == ancestor)
                return pid;
    }
    return 0;
}

// Where the display's only OpenGL runs on the processor (Mesa's llvmpipe here), the window draws
// with the game's own filler, and that OpenGL driver with its LLVM is never loaded into the
// game: a short-lived child process of its own finds out what the display offers.
TEST(WindowSessionTest, AnOpenGLOnTheProcessorIsNeverLoadedIntoTheGame) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed (package xvfb): no virtual display to play on";
    const fs::path out = fs::path(NINEFOLD_ARTIFACTS) / "window-renderer";
    fs::remove_all(out);
    fs::create_directories(out / "data");
    const fs::path logFile = out / "log.txt";
    const std::string command =
        "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" XDG_DATA_HOME='" +
        (out / "data").string() + "' SDL_AUDIODRIVER=dummy exec " + onVirtualDisplay(out) +
        " --frames 300 >'" + logFile.string() + "' 2>&1";
    const pid_t run = ::fork();
    if (run == 0) {
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ASSERT_GT(run, 0);
    // Once the log shows the seed, the window is open and drawing: its libraries are in.
    std::string maps;
    for (int i = 0; i < 1500 && maps.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (readText(logFile).find("Random seed") == std::string::npos)
            continue;
        if (const pid_t game = gameUnder(run))
            maps = readText(fs::path("/proc") / std::to_string(game) / "maps");
    }
    int status = 0;
    ::waitpid(run, &status, 0);
    const std::string log = readText(logFile);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << log;
    if (log.find("drawn on the processor") == std::string::npos)
        GTEST_SKIP() << "this display's OpenGL does not run on the processor";
    ASSERT_FALSE(maps.empty()) << "the game's memory map was not read";
    EXPECT_EQ(occurrences(log, "No accelerated renderer: the window is drawn in software"), 1)
        << log;
    EXPECT_EQ(maps.find("libLLVM"), std::string::npos);
    EXPECT_EQ(maps.find("_dri.so"), std::string::npos);
}

TEST(WindowSessionTest, ASecondWindowOnTheSameSavedGameSaysSoAndStops) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed (package xvfb): no virtual display to play on";
    const fs::path out = fs::path(NINEFOLD_ARTIFACTS) / "second-window";
    fs::remove_all(out);
    const fs::path store = out / "data" / "Ninefold" / "ninefold" / "prefs.sqlite";
    fs::create_directories(store.parent_path());
    // The first game, headless on the window's own store, keeps running.
    const pid_t first = ::fork();
    if (first == 0) {
        ::execl(NINEFOLD_EXE, NINEFOLD_EXE, "--headless", "--frames", "0", "--prefs", store.c_str(),
                "--log-level", "off", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ASSERT_GT(first, 0);
    // Once it has saved its start, it writes nothing more on the title screen.
    auto bytes = [&store] { return readText(store) + readText(fs::path(store) += "-wal"); };
    std::string before = bytes();
    for (int still = 0, i = 0; still < 3 && i < 60; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        std::string now = bytes();
        still = now == before && !now.empty() ? still + 1 : 0;
        before = std::move(now);
    }
    // The second shows its message for 60 frames, then ends as the window closing would.
    const std::string command =
        "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" XDG_DATA_HOME='" +
        (out / "data").string() + "' SDL_AUDIODRIVER=dummy " + onVirtualDisplay(out) +
        " --frames 60 >'" + (out / "log.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    ::kill(first, SIGKILL);
    ::waitpid(first, nullptr, 0);
    const std::string log = readText(out / "log.txt");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << log;
    EXPECT_EQ(occurrences(log, "is in use by another copy of the game"), 1) << log;
    EXPECT_EQ(occurrences(log, "SaveData."), 0) << log;
    EXPECT_TRUE(bytes() == before) << "the store changed";
}

}  // namespace
