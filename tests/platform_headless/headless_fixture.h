/*
 * Sets up an engine with a fake clock and a captured log, so tests can run scenes without a
 * window. SetUp registers the two scenes with their builders; when a scene's screen is asked for a
 * handler it knows, it appends an entry to the CallLog held by the launch. Tests read that same
 * log back through calls().
 */
#pragma once
// Two tiny scenes for the run loop and the script: "Startup" (whose screen answers
// onClickStartButton) and "GameScreen" (onClickStartButton and onClickBetButton). Each screen
// records the handlers it was called with, with the frame they came in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/services/capture_log.h"
#include "platform/services/fake_clock.h"
#include "support/test_services.h"

namespace nf::headless::testing {

struct CallLog {
    std::vector<std::string> calls;  // "<scene>:<handler>@<frame>"
};

// The record lives in the launch's state and not in the screen, so a clone writes to the same log
// as its source.
class NamedScreen : public engine::Screen {
  public:
    explicit NamedScreen(std::vector<std::string> answers) : answers_(std::move(answers)) {}
    std::unique_ptr<engine::Component> clone() const override {
        return std::make_unique<NamedScreen>(*this);
    }
    // Matches the whole name, case included. An unknown handler returns false and leaves no
    // record.
    bool invoke(std::string_view handler) override {
        for (const auto& a : answers_) {
            if (a == handler) {
                launch().state<CallLog>().calls.push_back(engine().activeSceneName() + ":" +
                                                          std::string(handler) + "@" +
                                                          std::to_string(engine().frameCount()));
                return true;
            }
        }
        return false;
    }

  private:
    std::vector<std::string> answers_;
};

inline void buildStartup(engine::Engine& engine) {
    engine.createObject("startup").addComponent<NamedScreen>(
        std::vector<std::string>{"OnClickStartButton"});
    // The only image in the two scenes: pictures of Startup hold one draw command and those of
    // GameScreen none, which the screenshot test counts on.
    engine.createObject("logo").addComponent<engine::Image>().color = {1, 0, 0, 1};
}

inline void buildGame(engine::Engine& engine) {
    engine.createObject("game").addComponent<NamedScreen>(
        std::vector<std::string>{"OnClickStartButton", "OnClickBetButton"});
}

class HeadlessTest : public ::testing::Test {
  protected:
    // Order matters: launch holds pointers to log and clock, and engine is built on launch, so
    // they must be declared first and destroyed last.
    services::CaptureLog log;
    services::FakeClock clock{test::startTime()};
    engine::Launch launch{services::Services{.clock = &clock, .log = &log}};
    engine::Engine engine{launch};

    void SetUp() override {
        // The names listed here must match the screen's answers, since scripts are checked against
        // the registered scenes before they run.
        engine.registerScene({"Startup", &buildStartup, {"OnClickStartButton"}});
        engine.registerScene(
            {"GameScreen", &buildGame, {"OnClickStartButton", "OnClickBetButton"}});
    }
    std::vector<std::string>& calls() { return launch.state<CallLog>().calls; }
};

}  // namespace nf::headless::testing
