// The launch path: start-up and logo, the title and its save, the other-apps screen, the scene
// jump and the frame timers.
#include <cstdlib>
#include <filesystem>
#include <set>

#include "kit/app_sound.h"
#include "kit/fade_filter.h"
#include "kit/outside_pages.h"
#include "kit/scene_kit.h"
#include "persistence/save_data.h"
#include "record/save_data_state.h"
#include "shell/other_app_screen.h"
#include "shell/shell_scenes.h"
#include "shell/title_screen.h"
#include "shell_fixture.h"

namespace nf::shell::testing {
namespace {

using services::LogLevel;

// The play scene stands in as an empty scene: only its arrival is watched here.
void buildPlayStandIn(engine::Engine& engine) {
    // The scene gets a camera and nothing else, so what the tests see after the jump comes from
    // the shell and not from play code.
    kit::SceneKit::createCamera(engine);
}

class NavigationTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellScenes::registerScenes(engine);
        // Registered under the name the shell jumps to, with an empty handler list. It has to be
        // in place before a test starts a jump.
        engine.registerScene({"GameScreen", &buildPlayStandIn, {}});
    }
    // From a first launch to the title screen, started.
    void launchToTitle() {
        engine.loadScene(ShellScenes::kStartupScene);
        frames(150);  // 3 s: the logo's 2.8 s and the title's first frames
        // A failure here returns from launchToTitle but not from the test that called it.
        ASSERT_EQ(engine.activeSceneName(), "TitleScreen");
    }
    std::vector<std::string> gameLines() const {
        std::vector<std::string> out;
        // Keeps just the save and jump lines, in order, so tests can compare the whole list
        // without being upset by other logging. It covers what was logged since the last
        // log.clear().
        for (const auto& line : logLines(LogLevel::Info))
            if (line.starts_with("SaveData.") || line.starts_with("Start Game"))
                out.push_back(line);
        return out;
    }
    // The state belongs to the launch rather than to a scene, so a value written here is what the
    // next save stores, and it can be read again after a scene change.
    record::SaveDataState& saveState() { return launch.state<record::SaveDataState>(); }
};

TEST_F(NavigationTest, EveryShellSceneIsRegisteredWithItsHandlers) {
    auto handlersOf = [&](std::string_view name) {
        for (const auto& s : engine.scenes())
            if (s.name == name)
                return s.handlers;
        // The failure has to be recorded explicitly: the empty list returned next is just what is
        // expected of "Startup", so a missing Startup scene would otherwise pass.
        ADD_FAILURE() << "no scene " << name;
        return std::vector<std::string>{};
    };
    EXPECT_TRUE(handlersOf("Startup").empty());
    // Vector equality compares order too, so rearranging the registered handlers fails the test.
    EXPECT_EQ(handlersOf("TitleScreen"),
              (std::vector<std::string>{"OnClickButton2", "OnClickButtonP"}));
    EXPECT_EQ(handlersOf("OtherAppScreen"),
              (std::vector<std::string>{"OnClickRetButton", "OnClickButton1", "OnClickButton2",
                                        "OnClickButton3", "OnClickButton4", "OnClickButton5",
                                        "OnClickButton6"}));
}

TEST_F(NavigationTest, FirstLaunchSavesAFreshGameThenFadesTheLogoInAndOutToTheTitle) {
    engine.loadScene(ShellScenes::kStartupScene);
    frames(1);
    EXPECT_EQ(engine.targetFrameRate(), 60);
    // The store holds a fresh game before anything is shown.
    EXPECT_EQ(gameLines(),
              (std::vector<std::string>{
                  "SaveData.CheckData : No Save Data", "SaveData.DeleteAndInit : DeleteAll",
                  "SaveData.DeleteAndInit : Init", "SaveData.SaveGamePlay : Start",
                  "SaveData.SaveGamePlay : End"}));
    EXPECT_TRUE(prefs.hasKey(persistence::SaveData::kGroupGamePlay));
    EXPECT_EQ(saveState().credit, 300);

    // The same pointer is read again after the title has loaded, so the fade filter has to outlive
    // the Startup scene.
    kit::FadeFilter* fade = kit::FadeFilter::instance(launch);
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->fadeState, kit::FadeState::IN);
    EXPECT_EQ(fade->fadeColor.r, 0.0f);
    // Frames add up from the load at 0.02 s each: 1 + 68 = 69 make 1.38 s, 72 make 1.44 s, 138
    // make 2.76 s and 144 make 2.88 s. The checks thus sit just either side of the 1.4 s and 2.8 s
    // marks, and a changed count moves all those after it.
    frames(68);  // 1.38 s
    EXPECT_EQ(fade->fadeState, kit::FadeState::IN);
    frames(3);  // past 1.4 s: fading out to black
    EXPECT_EQ(fade->fadeState, kit::FadeState::OUT);
    frames(66);  // 2.76 s
    EXPECT_EQ(engine.activeSceneName(), "Startup");
    frames(6);  // past 2.8 s: the title, started
    EXPECT_EQ(engine.activeSceneName(), "TitleScreen");
    EXPECT_EQ(fade->fadeState, kit::FadeState::IN);  // the title emerges from black
    EXPECT_GT(fade->fadeColor.a, 0.9f);
    kit::AppSound* sound = kit::AppSound::instance(launch);
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->BGM_TITLE->isPlaying());
    // Nothing more was saved or jumped on the way.
    EXPECT_EQ(gameLines().size(), 5u);
}

TEST_F(NavigationTest, ALaunchWithAStoredGameLoadsIt) {
    saveState().credit = 1234;
    ASSERT_TRUE(persistence::SaveData(launch).saveGamePlay());
    // Zeroing the credit in memory means the 1234 expected below can come only from the store.
    saveState().credit = 0;
    // Drops the lines of the save made above, so the exact list below holds what the launch itself
    // logged.
    log.clear();
    engine.loadScene(ShellScenes::kStartupScene);
    frames(1);
    EXPECT_EQ(saveState().credit, 1234);
    EXPECT_EQ(gameLines(), (std::vector<std::string>{"SaveData.LoadGamePlay : Start",
                                                     "SaveData.LoadGamePlay : End"}));
}

TEST_F(NavigationTest, TitleStartSavesWithThePlaySceneAndJumpsOnALaterFrame) {
    launchToTitle();
    kit::AppSound* sound = kit::AppSound::instance(launch);
    log.clear();
    saveState().credit = 777;
    ASSERT_TRUE(engine.invokeHandler("OnClickButton2"));

    // No frame has run since the press, so these checks show what the handler does at once: it
    // saves, starts the white fade and swaps the sounds. The scene change waits for the next
    // frame.
    EXPECT_EQ(saveState().gameScene, "GameScreen");
    EXPECT_EQ(gameLines(), (std::vector<std::string>{"SaveData.SaveGamePlay : Start",
                                                     "SaveData.SaveGamePlay : End"}));
    EXPECT_EQ(kit::FadeFilter::instance(launch)->fadeState, kit::FadeState::OUT);
    EXPECT_EQ(kit::FadeFilter::instance(launch)->fadeColor.r, 1.0f);  // white
    EXPECT_FALSE(sound->BGM_TITLE->isPlaying());
    EXPECT_TRUE(sound->SE_MENU_OK->isPlaying());
    EXPECT_EQ(engine.activeSceneName(), "TitleScreen");

    frames(1);
    EXPECT_EQ(gameLines().back(), "Start Game : GameScreen");
    EXPECT_EQ(engine.activeSceneName(), "GameScreen");

    // The saved record carries the play scene and the credit of the moment of the press.
    saveState().gameScene.clear();
    saveState().credit = 0;
    ASSERT_TRUE(persistence::SaveData(launch).loadGamePlay(true));
    EXPECT_EQ(saveState().gameScene, "GameScreen");
    EXPECT_EQ(saveState().credit, 777);
}

TEST_F(NavigationTest, PrivacyButtonOpensTheShippedPageAndLeavesTheTitleAsItIs) {
    launchToTitle();
    kit::AppSound* sound = kit::AppSound::instance(launch);
    kit::FadeFilter* fade = kit::FadeFilter::instance(launch);
    frames(60);  // the title's fade-in is over
    const kit::FadeState fadeBefore = fade->fadeState;
    auto* title = engine.findComponent<TitleScreen>();
    ASSERT_NE(title, nullptr);
    // Taken before the press, because the timer runs on with the frames and can show later whether
    // the title was restarted.
    const float time1sBefore = title->time1s;
    log.clear();

    ASSERT_TRUE(engine.invokeHandler("OnClickButtonP"));
    ASSERT_EQ(browser.opened().size(), 1u);
    EXPECT_EQ(browser.opened()[0], "file:///game/resources/Pages/privacy.html");
    EXPECT_TRUE(log.has(LogLevel::Info, "Android"));
    EXPECT_TRUE(sound->SE_MENU_OK->isPlaying());

    frames(5);
    EXPECT_EQ(engine.activeSceneName(), "TitleScreen");
    EXPECT_EQ(engine.findComponent<TitleScreen>(), title);
    EXPECT_TRUE(sound->BGM_TITLE->isPlaying());
    EXPECT_EQ(fade->fadeState, fadeBefore);
    // Five frames of 0.02 s add 0.1 s. With the unchanged component pointer, this shows that the
    // title kept running and was not loaded afresh. The tolerance allows for rounding in the float
    // sums.
    EXPECT_NEAR(title->time1s, time1sBefore + 5 * kFrame, 1e-4);
    EXPECT_TRUE(gameLines().empty());  // nothing saved, no jump
}

TEST_F(NavigationTest, OtherAppsOpenSixPagesAndReturnWithoutSaving) {
    launchToTitle();
    engine.loadScene("OtherAppScreen");
    frames(2);
    ASSERT_EQ(engine.activeSceneName(), "OtherAppScreen");
    kit::AppSound* sound = kit::AppSound::instance(launch);
    EXPECT_TRUE(sound->BGM_TITLE->isPlaying());
    EXPECT_EQ(kit::FadeFilter::instance(launch)->fadeState, kit::FadeState::IN);

    log.clear();
    for (int i = 1; i <= 6; ++i)
        ASSERT_TRUE(engine.invokeHandler("OnClickButton" + std::to_string(i)));
    ASSERT_EQ(browser.opened().size(), 6u);
    // A set drops duplicates, so a size of 6 means no two buttons open the same page.
    std::set<std::string> distinct(browser.opened().begin(), browser.opened().end());
    EXPECT_EQ(distinct.size(), 6u);
    for (const auto& address : browser.opened())
        EXPECT_TRUE(address.starts_with("file:///"));
    EXPECT_EQ(browser.opened()[0], "file:///game/resources/Pages/how-to-play.html");
    frames(1);
    EXPECT_EQ(engine.activeSceneName(), "OtherAppScreen");
    EXPECT_TRUE(sound->BGM_TITLE->isPlaying());

    saveState().credit = 5;  // not saved by the return
    ASSERT_TRUE(engine.invokeHandler("OnClickRetButton"));
    EXPECT_FALSE(sound->BGM_TITLE->isPlaying());
    frames(1);
    EXPECT_EQ(engine.activeSceneName(), "GameScreen");
    // The jump line stands alone: a save on the way would have added SaveData lines before it.
    EXPECT_EQ(gameLines(), (std::vector<std::string>{"Start Game : GameScreen"}));
    ASSERT_TRUE(persistence::SaveData(launch).loadGamePlay(true));
    // 300 is the credit of the fresh game stored at first launch; had the return saved, the 5 set
    // above would be read back.
    EXPECT_EQ(saveState().credit, 300);
}

TEST_F(NavigationTest, KeysTakeTheSamePathAsTheButtons) {
    launchToTitle();
    engine.pushInput({engine::InputEvent::Type::KeyDown, 0, 0, engine::Key::Enter});
    // Two frames, one more than after a direct handler call, leave room for the key to be read and
    // then for the jump.
    frames(2);
    EXPECT_EQ(engine.activeSceneName(), "GameScreen");
    // Loaded directly, so that Escape is tried on the other-apps screen and its way back to the
    // play scene.
    engine.loadScene("OtherAppScreen");
    frames(2);
    engine.pushInput({engine::InputEvent::Type::KeyDown, 0, 0, engine::Key::Escape});
    frames(2);
    EXPECT_EQ(engine.activeSceneName(), "GameScreen");
}

TEST(FrameTimersTest, WrappingTimersStayInTheirPeriodOthersOnlyGrow) {
    TitleScreen screen;
    // Steps of 0.5 are exact in binary, so the sums carry no rounding error: step 120 gives
    // exactly 60 and step 121 gives 60.5, which wraps to 0.5.
    for (int i = 0; i < 121; ++i)
        screen.advanceFrameTimers(0.5f);    // 60.5 s
    EXPECT_FLOAT_EQ(screen.time60S, 0.5f);  // wraps once it exceeds 60
    // Despite their names, time1s, time10Ms and time2Ms do not wrap; they hold the total of the
    // steps.
    EXPECT_FLOAT_EQ(screen.time1s, 60.5f);
    EXPECT_FLOAT_EQ(screen.time10Ms, 60.5f);
    EXPECT_FLOAT_EQ(screen.time2Ms, 60.5f);
    EXPECT_GE(screen.time100Ms, 0.0f);
    // The step is longer than this period, so taking the period off once per call would not do:
    // 0.5 - 0.1 leaves 0.4, still out of range.
    EXPECT_LE(screen.time100Ms, 0.1f);
    EXPECT_LE(screen.time300Ms, 0.3f);
    EXPECT_LE(screen.time32Ms, 0.032f);
    EXPECT_LE(screen.time16Ms, 0.016f);

    TitleScreen exact;
    for (int i = 0; i < 120; ++i)
        exact.advanceFrameTimers(0.5f);
    EXPECT_FLOAT_EQ(exact.time60S, 60.0f);  // equal to the period: not yet wrapped
}

TEST(OutsidePagesTest, EntriesResolveToAddresses) {
    // An entry that already has a scheme comes back unchanged and the root is ignored.
    EXPECT_EQ(kit::OutsidePages::resolve("https://example.org/p", "/r"), "https://example.org/p");
    EXPECT_EQ(kit::OutsidePages::resolve("Pages/privacy.html", "/opt/nine fold/resources"),
              "file:///opt/nine%20fold/resources/Pages/privacy.html");
    // A root that ends in a slash must not produce a double slash in the address.
    EXPECT_EQ(kit::OutsidePages::resolve("Pages/a.html", "/r/"), "file:///r/Pages/a.html");
}

TEST(OutsidePagesTest, TheDefaultPagesShipWithTheGame) {
    const char* root = std::getenv("NINEFOLD_RESOURCES");
    // Skips instead of failing, because without the built resources there are no files to look
    // for.
    if (root == nullptr)
        GTEST_SKIP() << "NINEFOLD_RESOURCES is not set";
    std::vector<std::string_view> entries{kit::OutsidePages::privacyEntry()};
    // Other-app entries are numbered from 1, and the upper bound is included.
    for (int i = 1; i <= kit::OutsidePages::kOtherAppCount; ++i)
        entries.push_back(kit::OutsidePages::otherAppEntry(i));
    for (std::string_view entry : entries) {
        if (entry.find("://") != std::string_view::npos)
            continue;  // configured elsewhere
        SCOPED_TRACE(std::string(entry));
        // Looks for the plain path on disk, without the %20 encoding used in addresses. A missing
        // file gives false, and the trace above names the entry that failed.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(root) / entry));
    }
}

}  // namespace
}  // namespace nf::shell::testing
