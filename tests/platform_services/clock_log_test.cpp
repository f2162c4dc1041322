/*
 * Covers the clocks, the capturing and file logs, and the escaping of text that is echoed. The
 * fake clock moves by explicit calls, while the system clock is held to a wide range of years
 * because its value depends on the machine. The file log test writes real files in a folder of its
 * own and points standard error elsewhere meanwhile.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/capture_log.h"
#include "platform/services/fake_clock.h"
#include "platform/services/spd_log.h"
#include "platform/services/system_clock.h"

namespace nf::services {
namespace {

TEST(FakeClock, StartsAtItsTimeAndMovesOnlyWithGameTime) {
    const DateTime start = *DateTime::parseIso("2027-01-02 13:05:09");
    FakeClock clock(start);
    EXPECT_EQ(clock.now(), start);
    EXPECT_EQ(clock.now(), start);
    // Sixty frames of 1/60 s make exactly one second, without rounding each frame away.
    for (int i = 0; i < 60; ++i)
        clock.advance(1.0 / 60.0);
    // A frame is 16.67 ms. Cut to 16 ms each, sixty frames would make 960 ms and still show
    // 13:05:09, so the clock has to carry the fraction.
    EXPECT_EQ(clock.now().formatRecord(), "01/02/2027 13:05:10");
    // Twelve hours from 13:05:10 pass midnight, so the date moves on too.
    clock.advance(12 * 3600);
    EXPECT_EQ(clock.now().formatRecord(), "01/03/2027 01:05:10");
    clock.set(start);
    EXPECT_EQ(clock.now(), start);
}

TEST(SystemClock, ReadsAPlausibleLocalTime) {
    SystemClock clock;
    const CivilTime c = clock.now().civil();
    EXPECT_GE(c.year, 2024);
    EXPECT_LE(c.year, 2200);
}

TEST(CaptureLog, KeepsEveryLevelInOrder) {
    CaptureLog log;
    log.debug("kitemasu0");
    log.info("Start Game : 1");
    log.warning("SaveData.SaveGamePlay : Error");
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_TRUE(log.has(LogLevel::Debug, "kitemasu0"));
    // Both level and text must match; the same text at another level does not count.
    EXPECT_FALSE(log.has(LogLevel::Info, "kitemasu0"));
    EXPECT_TRUE(log.contains("SaveGamePlay"));
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
}

TEST(SpdLog, LevelNamesOfTheCommandLine) {
    EXPECT_EQ(parseLogLevel("debug"), LogLevel::Debug);
    EXPECT_EQ(parseLogLevel("warning"), LogLevel::Warning);
    EXPECT_EQ(parseLogLevel("warn"), LogLevel::Warning);
    EXPECT_EQ(parseLogLevel("off"), LogLevel::Off);
    EXPECT_FALSE(parseLogLevel("loud").has_value());
}

TEST(SpdLog, TheLogFileIsCappedAndKeepsOneOlderFile) {
    // The process id keeps test runs at the same time apart; the removal below clears what an
    // earlier run with the same id left.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("ninefold-log-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string line(1000, 'x');
    {
        // The lines go to standard error as well: not into the test's output.
        const int savedErr = ::dup(2);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 2);
        SpdLog log(LogLevel::Info, (folder / "ninefold.log").string());
        for (int i = 0; i < 3500; ++i)  // 3.5 MB of lines
            log.info(line);
        // Flushed while descriptor 2 still leads to /dev/null, so no waiting line appears once
        // standard error is restored. The log itself is destroyed later, at the end of the block.
        log.flush();
        ::dup2(savedErr, 2);
        ::close(null);
        ::close(savedErr);
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
        EXPECT_LE(entry.file_size(), SpdLog::kLogFileLimit) << names.back();
    }
    std::sort(names.begin(), names.end());
    // The names are sorted first because directory order is unspecified. Exactly two files may
    // remain, however much was written.
    EXPECT_EQ(names, (std::vector<std::string>{"ninefold.1.log", "ninefold.log"}));
    // A new run goes on in the same file.
    const auto before = std::filesystem::file_size(folder / "ninefold.log");
    {
        SpdLog log(LogLevel::Info, (folder / "ninefold.log").string());
        log.info("next run");
    }
    EXPECT_GT(std::filesystem::file_size(folder / "ninefold.log"), before);
    std::filesystem::remove_all(folder);
}

TEST(EchoedText, ControlCharactersAreEscapedAndLongTextIsCut) {
    struct Case {
        std::string text, shown;
    };
    const std::string longName(10'000'000, 'A');
    // Some literals are split after \x9b because a hex escape takes in every hex digit that
    // follows, and "31" would join it. In the last case the limit is 200 bytes: the two-byte
    // letter would fill bytes 200 and 201, so it is left out whole, and the total is 199 + 2 + 4 =
    // 205.
    const Case cases[] = {
        {"OnClickButton2", "OnClickButton2"},
        {"GameScreen\n[12:00:00.000] [info] forged", "GameScreen\\n[12:00:00.000] [info] forged"},
        {"\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
        {"tab\tcr\rdel\x7f", "tab\\tcr\\rdel\\x7f"},
        {"csi \xc2\x9b"
         "31m",
         "csi \\u009b31m"},  // U+009B, a terminal's one-byte CSI
        {"lone \x9b"
         "31m",
         "lone \\x9b31m"},                                         // the same as a bare byte
        {"caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9 \xe2\x82\xac"},  // text stays text
        {longName, std::string(200, 'A') + "... (10000000 bytes)"},
        // A cut never splits a character: 199 bytes, then a two-byte letter across the limit.
        {std::string(199, 'a') + "\xc3\xa9tail", std::string(199, 'a') + "... (205 bytes)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(echoed(c.text), c.shown) << c.shown;
}

}  // namespace
}  // namespace nf::services
