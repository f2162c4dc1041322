#include "app/page_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game_program.h"

namespace nf::app {
namespace {

struct PageCase {
    const char* what;
    std::vector<std::string> flags;
    std::vector<std::string> refused;  // the flags left out
    std::string reasonPart;            // of the first one's reason
};

// Every refused flag is left out with its own reason; the rest are taken as given.
TEST(PageArguments, LeavesOutWhatIsRefusedAndKeepsTheRest) {
    const std::vector<PageCase> cases = {
        {"nothing asked", {}, {}, ""},
        {"all good",
         {"--seed=7", "--clock=2027-01-02 13:05:09", "--scene=GameScreen", "--log-level=debug",
          "--offline"},
         {},
         ""},
        {"a negative seed", {"--seed=-1", "--scene=GameScreen"}, {"seed"}, "-1"},
        {"a clock that is no date", {"--clock=yesterday", "--seed=7"}, {"clock"}, "YYYY-MM-DD"},
        {"an unknown log level", {"--log-level=loud"}, {"log-level"}, "loud not in"},
        {"several at once",
         {"--seed=x", "--log-level=loud", "--scene=GameScreen"},
         {"seed", "log-level"},
         "x"},
        {"a value in the form of a flag", {"--scene=--headless", "--seed=7"}, {}, ""},
        {"a value given apart", {"--seed", "-1", "--offline"}, {"seed"}, "-1"},
        {"a flag the page never gives", {"--nonsense=1", "--seed=7"}, {"nonsense"}, "expected"},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.what);
        const PageArguments page = PageArguments::parse(c.flags);
        std::vector<std::string> refused;
        for (const auto& r : page.refused)
            refused.push_back(r.flag);
        EXPECT_EQ(refused, c.refused);
        if (!c.refused.empty()) {
            EXPECT_NE(page.refused.front().reason.find(c.reasonPart), std::string::npos)
                << page.refused.front().reason;
            EXPECT_EQ(page.refused.front().reason.find('\n'), std::string::npos);
        }
    }
    const PageArguments kept = PageArguments::parse(
        {"--seed=-1", "--scene=GameScreen", "--clock=2027-01-02 13:05:09", "--offline"});
    EXPECT_FALSE(kept.options.seed.has_value());
    EXPECT_EQ(kept.options.scene, "GameScreen");
    EXPECT_TRUE(kept.options.clock.has_value());
    EXPECT_TRUE(kept.options.offline);
    ASSERT_EQ(kept.refused.size(), 1u);
    EXPECT_EQ(kept.refused.front().value, "-1");
    // A value shaped like a flag stays the scene's value: it can never turn into a flag.
    const PageArguments shaped = PageArguments::parse({"--scene=--headless"});
    EXPECT_EQ(shaped.options.scene, "--headless");
    EXPECT_FALSE(shaped.options.headless);
}

// A scene the game does not have ends the run with 2, unless the run is to start without it.
TEST(PageArguments, UnknownSceneIsLeftOutOnlyWhenAsked) {
    CommandLine options;
    options.headless = true;
    options.frames = 2;
    options.scene = "Nowhere";
    {
        GameProgram program(options);
        EXPECT_EQ(program.prepare(), std::optional<int>(2));
    }
    GameProgram program(options);
    program.startWithoutUnknownScene();
    EXPECT_EQ(program.prepare(), std::nullopt);
    ASSERT_TRUE(program.refusedScene().has_value());
    EXPECT_NE(program.refusedScene()->find("unknown scene Nowhere"), std::string::npos);
    EXPECT_NE(program.refusedScene()->find("TitleScreen"), std::string::npos);
}

}  // namespace
}  // namespace nf::app
