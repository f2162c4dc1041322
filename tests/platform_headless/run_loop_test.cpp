/*
 * Drives RunLoop over the fixture's two scenes and checks how a run ends: at its frame limit, on a
 * quit event, or on a failure. A loop is used either whole, through run(), or frame by frame with
 * begin(), step() and finish(), and both ways must give the same exit code. Pictures go to a fake
 * renderer that notes the scene and draw list it was handed, so no file is written.
 */
#include <gtest/gtest.h>

#include "headless_fixture.h"
#include "platform/headless/run_loop.h"

namespace nf::headless::testing {
namespace {

// Keeps what each picture would have shown instead of writing files.
class FakeShots : public engine::ScreenshotRenderer {
  public:
    // The scene is read from the engine at the moment of the picture, which shows whether the shot
    // was taken before or after a scene change.
    struct Shot {
        std::string path;
        std::size_t commands;
        int width, height;
        std::string scene;
    };
    explicit FakeShots(engine::Engine& engine) : engine_(engine) {}
    bool renderToPng(const engine::DrawList& list, int w, int h, const std::string& path) override {
        shots.push_back({path, list.commands.size(), w, h, engine_.activeSceneName()});
        // This one path plays a failed write. The shot is recorded either way.
        return path != "unwritable.png";
    }
    std::vector<Shot> shots;

  private:
    engine::Engine& engine_;
};

using RunLoopTest = HeadlessTest;

TEST(ScreenshotRequest, ParsesFrameAndPath) {
    const auto shot = ScreenshotRequest::parse("600:shots/a:b.png");
    ASSERT_TRUE(shot.has_value());
    EXPECT_EQ(shot->frame, 600u);
    EXPECT_EQ(shot->path, "shots/a:b.png");  // only the first colon separates
    // Frames count from 1, so 0 is refused, as are signs, trailing letters and an empty half.
    for (const char* bad : {"", "600", "600:", ":a.png", "0:a.png", "-3:a.png", "6x:a.png"}) {
        EXPECT_FALSE(ScreenshotRequest::parse(bad).has_value()) << bad;
    }
}

TEST_F(RunLoopTest, RunsToTheFrameLimitAtAFixedFrameTime) {
    RunOptions options;
    options.fixedDeltaTime = 0.05f;
    options.frameLimit = 40;
    RunLoop loop(engine, options);
    EXPECT_EQ(loop.run(), 0);
    EXPECT_EQ(engine.frameCount(), 40u);
    // 40 frames of 0.05 s make 2 s; the tolerance is there because 0.05f is not exactly 0.05.
    EXPECT_NEAR(engine.time(), 2.0, 1e-5);
    EXPECT_EQ(clock.now().formatRecord(), "01/02/2027 13:05:11");
    EXPECT_EQ(engine.activeSceneName(), "Startup");
}

TEST_F(RunLoopTest, AFrameAtATimeRunsTheSameRunAsTheWholeLoop) {
    // The browser calls one frame per animation frame; the run must end where run() would.
    RunOptions options;
    options.fixedDeltaTime = 0.05f;
    options.frameLimit = 3;
    options.sceneAfterStartup = "GameScreen";
    RunLoop loop(engine, options);
    ASSERT_TRUE(loop.begin());
    EXPECT_TRUE(loop.step());
    EXPECT_EQ(engine.activeSceneName(), "Startup");  // the play scene loads at the frame's end
    EXPECT_TRUE(loop.step());
    EXPECT_EQ(engine.activeSceneName(), "GameScreen");
    // The last frame does run and is counted, though step() already answers false; the call after
    // it must add nothing to framesRun().
    EXPECT_FALSE(loop.step());  // the third and last frame
    EXPECT_FALSE(loop.step());  // nothing runs past the limit
    EXPECT_EQ(loop.framesRun(), 3u);
    EXPECT_EQ(loop.finish(), 0);

    RunOptions unknown;
    unknown.sceneAfterStartup = "NoSuchScene";
    RunLoop failing(engine, unknown);
    // begin() succeeds because the first scene exists. The unknown name only matters when the
    // first frame ends and the next scene is due, so the failure comes from step() and then
    // finish().
    ASSERT_TRUE(failing.begin());
    EXPECT_FALSE(failing.step());
    EXPECT_EQ(failing.finish(), 1);
}

TEST_F(RunLoopTest, ScreenshotsShowTheirFrameAndFailuresFailTheRun) {
    FakeShots shots(engine);
    RunOptions options;
    options.fixedDeltaTime = RunLoop::kDefaultDeltaTime;
    options.frameLimit = 10;
    options.sceneAfterStartup = "GameScreen";
    // Shot 99 lies past the limit of 10: it earns a warning but leaves the exit code at 0, unlike
    // a picture that fails to write.
    options.screenshots = {{1, "first.png"}, {5, "later.png"}, {99, "never.png"}};
    RunLoop loop(engine, options);
    loop.setScreenshotRenderer(&shots);
    EXPECT_EQ(loop.run(), 0);
    ASSERT_EQ(shots.shots.size(), 2u);
    EXPECT_EQ(shots.shots[0].path, "first.png");
    EXPECT_EQ(shots.shots[0].scene, "Startup");  // frame 1 shows start-up, with its logo
    EXPECT_EQ(shots.shots[0].commands, 1u);
    // No size is set in the options, so this is the default screen.
    EXPECT_EQ(shots.shots[0].width, 640);
    EXPECT_EQ(shots.shots[0].height, 1136);
    EXPECT_EQ(shots.shots[1].scene, "GameScreen");
    EXPECT_EQ(shots.shots[1].commands, 0u);
    EXPECT_TRUE(log.contains("never.png"));  // warned: past the frame limit
}

TEST_F(RunLoopTest, AShotThatCannotBeWrittenFailsTheRun) {
    FakeShots shots(engine);
    RunOptions options;
    options.fixedDeltaTime = RunLoop::kDefaultDeltaTime;
    options.frameLimit = 3;
    options.screenshots = {{2, "unwritable.png"}};
    RunLoop loop(engine, options);
    loop.setScreenshotRenderer(&shots);
    EXPECT_EQ(loop.run(), 1);
    // A failed picture does not cut the run short: all three frames run and only the exit code
    // tells.
    EXPECT_EQ(loop.framesRun(), 3u);
    EXPECT_TRUE(log.contains("unwritable.png could not be written"));
}

TEST_F(RunLoopTest, QuitEndsTheRunAndAMissingFirstSceneFailsIt) {
    // No frame limit is set, so only the quit event can end this run.
    RunOptions options;
    options.fixedDeltaTime = RunLoop::kDefaultDeltaTime;
    RunLoop loop(engine, options);
    int pumped = 0;
    loop.setEventPump([&](engine::Engine& e) {
        // Counts on the pump being called once a frame; the frame that receives the quit still
        // counts as run.
        if (++pumped == 7)
            e.pushInput({engine::InputEvent::Type::Quit});
    });
    EXPECT_EQ(loop.run(), 0);
    EXPECT_EQ(loop.framesRun(), 7u);  // the quit arrives in frame 7's input

    RunOptions missing;
    // Unlike an unknown sceneAfterStartup, this leaves nothing to start with, and run() itself
    // returns 1.
    missing.firstScene = "NoSuchScene";
    RunLoop failing(engine, missing);
    EXPECT_EQ(failing.run(), 1);
}

}  // namespace
}  // namespace nf::headless::testing
