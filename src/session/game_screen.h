#pragma once
// GameScreen: the play controller of the scene "GameScreen". Once per frame its clock adds the
// frame time to eight timers and catches up every whole period: the 1 s beat releases decorative
// butterflies, the 100 ms beat advances the blink counter and throws the coins of a large win,
// and every whole 32 ms runs one game tick: one step of the round (GameRound::gameControl), the
// duel's selector, the result banner, then the panel refreshers (buttons, counters, super,
// seven-bingo and complete panels, lower panel and background, double-up buttons, reel covers).
//
// When the scene starts it restores what the saved state needs: the double-up panel, the reel
// tapes, the butterflies of a butterfly bonus with its pastel background, and the music; then the
// screen emerges from black. The round, the record and the reels do the rules; this class only
// wires them to the scene, the buttons and the keys. Its scene references are raw pointers into
// its own scene, set by the scene builder.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bingo/collection_panels.h"
#include "help/help_controller.h"
#include "kit/scene_names.h"
#include "kit/screen_base.h"
#include "platform/engine/routine.h"
#include "session/double_select_obj.h"
#include "session/game_round.h"
#include "session/play_news.h"
#include "session/play_panels.h"
#include "session/play_stage.h"

namespace nf::engine {
class GameObject;
class Text;
}  // namespace nf::engine
namespace nf::reels {
class ReelRules;
}
namespace nf::presentation {
class Lamp;
class LowerPanels;
}  // namespace nf::presentation

namespace nf::session {

class GameScreen : public kit::ScreenBase {
  public:
    static constexpr std::string_view kSceneName = kit::SceneNames::kPlay;
    static constexpr std::string_view kShopScene = kit::SceneNames::kShop;
    static constexpr std::string_view kMydataScene = kit::SceneNames::kStatistics;
    static constexpr std::string_view kOtherAppScene = kit::SceneNames::kOtherApps;
    static constexpr engine::Vec3 kCoinThrow{0, -400, -200};
    static constexpr float kSplashWait = 0.3f;
    static constexpr float kSplashWhiteFade = 0.1f;
    static constexpr float kSplashWhiteTicks = 50;
    static constexpr engine::Color kChanceRed{1, 0, 0, 1};
    static constexpr engine::Color kIdleGrey{0.5f, 0.5f, 0.5f, 1};

    GameScreen() = default;
    ~GameScreen() override;
    // A copy (instantiate) takes the scene references only; the round is made when it starts.
    GameScreen(const GameScreen& other) = default;
    std::unique_ptr<engine::Component> clone() const override {
        return std::make_unique<GameScreen>(*this);
    }

    void start() override;
    void update() override;
    bool invoke(std::string_view handler) override;
    void onKey(engine::Key key) override;
    void onPointer(engine::InputEvent::Type type, engine::Vec2 world) override;
    void onDrop(const std::string& path) override;
    static std::vector<std::string> handlerNames();

    // The frame clock on its own (update() calls it with the frame time).
    void clock(float dt);
    // One 32 ms game tick.
    void gameTick();

    // --- buttons ---
    void onClickStartButton();
    void onClickStopButton();
    void onClickBetButton();
    void onClickAutoButton();
    void onClickDoubleButton();
    void onClickCollectButton();
    void onClickChallengeButton();
    void onClickYouButton0();
    void onClickYouButton1();
    void onClickYouButton2();
    void onClickShopButton();
    void onClickOtherAppButton();
    void onClickMydataButton();
    void onClickFreeCreditsButton();
    void onClickBingoButton();
    void onClickBingoRetButton();

    // --- the sound, in every state (the help's and the settings' handlers are `helpControls`'s)
    // ---
    void onClickMuteButton();

    void setBackcolor(engine::Color c);
    void randomPastel();
    void splash();
    void splashWhite();

    // Valid once started.
    GameRound& round() { return *started_.round; }

    // --- scene references (set by the scene builder) ---
    engine::GameObject* reelManager = nullptr;
    engine::GameObject* doubleUpPanel = nullptr;
    engine::GameObject* coin = nullptr;
    engine::GameObject* butterflyPiece = nullptr;
    engine::GameObject* decorativeButterfly = nullptr;
    engine::GameObject* stopButton = nullptr;
    engine::Text* speedText = nullptr;
    // The help, the settings and the out-of-credits hint, with their handlers (a panel open
    // takes every press and key).
    help::HelpController helpControls;
    // The lamps, counters and panels the refreshers switch every tick.
    PlayPanels cabinet;
    bingo::CollectionPanels panels;
    // The round's view of the scene; its references are set by the builder too.
    PlayStage stage;

  private:
    static const std::array<Handler<GameScreen>, 17> kHandlers;

    void sceneStart();
    void leaveFor(std::string_view scene);
    // After MOVE MY GAME put another game in the launch: the scene is made again from it.
    void reloadForMovedGame();
    void throwCoin();
    engine::Routine splashWork();
    engine::Routine splashWhiteWork();
    void showFrameTime(float dt);

    // What a screen makes for itself when its scene starts: a copy of the screen (instantiate)
    // takes the scene references above and starts with none of this.
    struct Started {
        Started();
        Started(const Started&);
        Started& operator=(const Started&) = delete;
        ~Started();

        std::optional<GameRound> round;
        // Set once a splash or a jump to another screen has begun: presses are ignored from then
        // on.
        bool leaving = false;
        DoubleSelectObj* selector = nullptr;
        // Stand-ins when the scene lacks the reel controller or the double-up panel (test scenes).
        std::unique_ptr<reels::ReelRules> ownRules;
        DoubleSelectObj ownSelector;
        // What the page has been told of the round.
        PlayNews news;
    };
    Started started_;

    // The frame-time readout: the mean over each quarter second, written only when it moves by a
    // millisecond or more, so an idle screen whose frames come evenly stays unchanged.
    static constexpr double kFrameTimeWindow = 0.25;  // seconds of frames per mean
    static constexpr float kFrameTimeStep = 0.001f;   // seconds the shown value must move by
    float shownFrameTime_ = -1;                       // below 0: nothing shown yet
    double frameTimeSum_ = 0;
    int frameTimeCount_ = 0;
};

}  // namespace nf::session
