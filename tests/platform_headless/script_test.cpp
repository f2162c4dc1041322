/*
 * Checks replay scripts from text to handler calls. Script::parse turns text into timed lines and
 * refuses handlers that no registered scene lists; ScriptRunner then fires those lines while a
 * RunLoop advances the engine. The parse tests need only the scene list, while the last one plays
 * a whole run and compares the fixture's call log.
 */
#include <gtest/gtest.h>

#include "headless_fixture.h"
#include "platform/headless/run_loop.h"
#include "platform/headless/script.h"
#include "platform/headless/script_runner.h"

namespace nf::headless::testing {
namespace {

using ScriptTest = HeadlessTest;

TEST_F(ScriptTest, ParsesTimesHandlersCommentsAndBlankLines) {
    std::string error;
    const auto script = Script::parse(
        "# a replay\n\n2.0 OnClickStartButton\n  5.5\tOnClickBetButton   # bet up\n0 "
        "OnClickStartButton",
        "play.txt", engine.scenes(), error);
    ASSERT_TRUE(script.has_value()) << error;
    ASSERT_EQ(script->lines().size(), 3u);
    // Index 1 is the second entry kept, but lineNumber counts the comment and the blank line as
    // well, hence 4. The times need not rise: the last line's 0 is accepted after 5.5.
    EXPECT_DOUBLE_EQ(script->lines()[1].seconds, 5.5);
    EXPECT_EQ(script->lines()[1].handler, "OnClickBetButton");
    EXPECT_EQ(script->lines()[1].lineNumber, 4);
}

TEST_F(ScriptTest, ErrorsNameTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    // One bad line refuses the whole script, even after good ones. A name with a forbidden
    // character gets its own message, not the one for unknown handlers.
    for (const Case c : {
             Case{"1 OnClickStartButton\nOnClickBetButton",
                  "play.txt:2: expected <seconds> <HandlerName>"},
             Case{"abc OnClickStartButton", "play.txt:1: bad time 'abc'"},
             Case{"-1 OnClickStartButton", "play.txt:1: bad time '-1'"},
             Case{"1.0s OnClickStartButton", "play.txt:1: bad time '1.0s'"},
             Case{"\n\n1 OnClickShopButton", "play.txt:3: unknown handler OnClickShopButton"},
             Case{"1 OnClick;rm", "play.txt:1: bad handler name 'OnClick;rm'"},
         }) {
        std::string error;
        EXPECT_FALSE(Script::parse(c.text, "play.txt", engine.scenes(), error).has_value());
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    EXPECT_FALSE(Script::load("no-such-script.txt", engine.scenes(), error).has_value());
    EXPECT_NE(error.find("no-such-script.txt"), std::string::npos);
}

TEST_F(ScriptTest, LinesFireAtOrAfterTheirTimeInFileOrderAndSkipAbsentHandlers) {
    std::string error;
    auto script = Script::parse(
        "0 OnClickStartButton\n"
        "0.05 OnClickBetButton\n"    // Startup has no bet handler: skipped with a warning
        "2.0 OnClickStartButton\n"   // frame 121: exactly 2 s after the first frame
        "1.0 OnClickStartButton\n",  // earlier time, later line: right after the line before
        "play.txt", engine.scenes(), error);
    ASSERT_TRUE(script) << error;
    // The loop is never handed the runner, which works through the engine, so it has to exist
    // before run() is called.
    ScriptRunner runner(engine, std::move(*script));
    RunOptions options;
    options.fixedDeltaTime = 1.0f / 60.0f;
    options.frameLimit = 200;
    RunLoop loop(engine, options);
    EXPECT_EQ(loop.run(), 0);
    EXPECT_EQ(loop.framesRun(), 200u);
    EXPECT_TRUE(runner.finished());
    EXPECT_EQ(calls(), (std::vector<std::string>{"Startup:OnClickStartButton@1",
                                                 "Startup:OnClickStartButton@121",
                                                 "Startup:OnClickStartButton@121"}));
    // Parsing let this handler through because GameScreen lists it; only the scene active at that
    // moment can turn it down.
    EXPECT_TRUE(log.has(services::LogLevel::Warning,
                        "Script line 2: scene Startup has no handler OnClickBetButton; skipped"));
}

}  // namespace
}  // namespace nf::headless::testing
