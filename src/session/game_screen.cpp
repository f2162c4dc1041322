#include "session/game_screen.h"

#include <algorithm>

#include <cmath>
#include <sstream>

#include "bingo/bingo_prefabs.h"
#include "bingo/butterfly_release.h"
#include "help/credit_hint.h"
#include "help/help_handlers.h"
#include "help/settings_panel.h"
#include "kit/app_sound.h"
#include "kit/fade_filter.h"
#include "kit/game_settings.h"
#include "kit/page_news.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/launch.h"
#include "platform/engine/text.h"
#include "platform/services/log.h"
#include "presentation/double_result_banner.h"
#include "presentation/lamp.h"
#include "presentation/lower_panels.h"
#include "record/app_consts.h"
#include "record/game_screen_state.h"
#include "record/save_data_state.h"
#include "reels/reel_manager_3d.h"
#include "reels/reel_rules.h"
#include "session/play_handlers.h"

namespace nf::session {

using kit::AppSound;

namespace {
// Both ends count, so a series' first and last state belong to it: with 10 and 16, states 10 and
// 16 are inside and 17 is not.
bool inRange(int state, int low, int high) {
    return state >= low && state <= high;
}
}  // namespace

const std::array<kit::ScreenBase::Handler<GameScreen>, 17> GameScreen::kHandlers = {{
    {PlayHandlers::kStart, &GameScreen::onClickStartButton},
    {PlayHandlers::kStop, &GameScreen::onClickStopButton},
    {PlayHandlers::kBet, &GameScreen::onClickBetButton},
    {PlayHandlers::kAuto, &GameScreen::onClickAutoButton},
    {PlayHandlers::kDouble, &GameScreen::onClickDoubleButton},
    {PlayHandlers::kCollect, &GameScreen::onClickCollectButton},
    {PlayHandlers::kChallenge, &GameScreen::onClickChallengeButton},
    {PlayHandlers::kYou[0], &GameScreen::onClickYouButton0},
    {PlayHandlers::kYou[1], &GameScreen::onClickYouButton1},
    {PlayHandlers::kYou[2], &GameScreen::onClickYouButton2},
    {PlayHandlers::kShop, &GameScreen::onClickShopButton},
    {PlayHandlers::kOtherApps, &GameScreen::onClickOtherAppButton},
    {PlayHandlers::kStatistics, &GameScreen::onClickMydataButton},
    {PlayHandlers::kFreeCredits, &GameScreen::onClickFreeCreditsButton},
    {PlayHandlers::kBingo, &GameScreen::onClickBingoButton},
    {bingo::BingoPrefabs::kReturnHandler, &GameScreen::onClickBingoRetButton},
    {PlayHandlers::kMute, &GameScreen::onClickMuteButton},
}};

GameScreen::~GameScreen() = default;

// The special members of Started stand here because destroying its owned reel rules needs the full
// ReelRules type, which this file includes.
GameScreen::Started::Started() = default;
// A copy takes nothing from its source and begins unstarted. The round holds references to its own
// screen's stage and selector, so a copied round would go on driving the screen it was copied
// from; the copy must run start() to get its own.
GameScreen::Started::Started(const Started&) : Started() {}
GameScreen::Started::~Started() = default;

std::vector<std::string> GameScreen::handlerNames() {
    std::vector<std::string> names = namesOf(kHandlers);
    for (std::string& name : help::HelpController::handlerNames())
        names.push_back(std::move(name));
    return names;
}

bool GameScreen::invoke(std::string_view handler) {
    // Before the scene has started there is no round to press against.
    if (!started_.round)
        return false;
    // On its way out (a splash or a jump to another screen is under way) the screen is black or
    // fading and about to be replaced: a press there would act on panels the player cannot see
    // (a duel picked before its panel exists), so it is taken and ignored. AUTO and FREE CREDITS
    // are answered in every state, and stay so.
    if (started_.leaving && handler != PlayHandlers::kAuto &&
        handler != PlayHandlers::kFreeCredits) {
        const std::vector<std::string> names = handlerNames();
        return std::find(names.begin(), names.end(), handler) != names.end();
    }
    // An open help or settings panel covers the screen: only its own keys (and the sound's)
    // are answered; every other press is taken and ignored, so nothing moves beneath it.
    if (helpControls.panelOpen()) {
        const bool panelKey =
            help::HelpController::answersWhileOpen(handler) || handler == PlayHandlers::kMute;
        if (!panelKey) {
            const std::vector<std::string> names = handlerNames();
            return std::find(names.begin(), names.end(), handler) != names.end();
        }
    }
    // Like the other menu buttons, the help opens only between rounds, with auto play off and
    // the card away.
    const help::HelpController::Press press{
        launch(), started_.round->idle() && !launch().state<record::GameScreenState>().autoPlay &&
                      !stage.bingoPanelOpen()};
    if (helpControls.invoke(handler, press)) {
        if (helpControls.gameReplaced())
            reloadForMovedGame();
        return true;
    }
    return invokeFrom(*this, kHandlers, handler);
}

void GameScreen::onPointer(engine::InputEvent::Type type, engine::Vec2 world) {
    helpControls.pointer(type, world);
}

void GameScreen::onDrop(const std::string& path) {
    if (started_.round && !started_.leaving)
        helpControls.drop(path);
}

void GameScreen::reloadForMovedGame() {
    if (started_.leaving)
        return;
    // This scene was made for the game that is gone: it goes dark at once and is made again from
    // the launch at the end of this frame, as the title screen's START makes it after a start-up.
    started_.leaving = true;
    if (auto* fade = kit::FadeFilter::instance(launch()))
        fade->fadeOut(engine::Color::black(), 0.0f);
    engine().loadScene(kSceneName);
}

void GameScreen::onKey(engine::Key key) {
    if (!started_.round)
        return;
    if (helpControls.panelOpen()) {
        if (key == engine::Key::M) {
            invoke(PlayHandlers::kMute);
        } else if (const char* handler = helpControls.key(key, launch())) {
            invoke(handler);
        }
        // A key of MOVE MY GAME's sheet may have replaced the game itself.
        if (helpControls.gameReplaced())
            reloadForMovedGame();
        return;
    }
    // Each key presses its button's handler, so it takes the button's path and rules.
    using engine::Key;
    switch (key) {
        case Key::F1:
        case Key::I:
            invoke(help::HelpHandlers::kHelp);
            break;
        case Key::Escape:
            invoke(help::HelpHandlers::kSettings);
            break;
        case Key::M:
            invoke(PlayHandlers::kMute);
            break;
        case Key::Space:
        case Key::Enter:
            // One key for the lever: STOP while the reels may be hurried, START otherwise.
            invoke(launch().state<record::GameScreenState>().state == record::RoundState::StopSet
                       ? PlayHandlers::kStop
                       : PlayHandlers::kStart);
            break;
        case Key::B:
            invoke(PlayHandlers::kBet);
            break;
        case Key::A:
            invoke(PlayHandlers::kAuto);
            break;
        case Key::D:
            invoke(PlayHandlers::kDouble);
            break;
        case Key::C:
            invoke(PlayHandlers::kCollect);
            break;
        case Key::H:
            invoke(PlayHandlers::kChallenge);
            break;
        case Key::Num1:
            invoke(PlayHandlers::kYou[0]);
            break;
        case Key::Num2:
            invoke(PlayHandlers::kYou[1]);
            break;
        case Key::Num3:
            invoke(PlayHandlers::kYou[2]);
            break;
        case Key::G:
            invoke(stage.bingoPanelOpen() ? bingo::BingoPrefabs::kReturnHandler
                                          : PlayHandlers::kBingo);
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------- scene start

void GameScreen::start() {
    stage.bind(engine());
    stage.onSplash = [this] { splash(); };
    stage.onSplashWhite = [this] { splashWhite(); };

    auto& rec = launch().state<record::GameScreenState>();
    reels::ReelRules* rules = nullptr;
    if (auto* manager = reelManager ? reelManager->getComponent<reels::ReelManager3D>() : nullptr) {
        rules = &manager->rules();
    } else {
        started_.ownRules =
            std::make_unique<reels::ReelRules>(launch().state<reels::ReelManager3DState>());
        rules = started_.ownRules.get();
    }
    started_.selector = doubleUpPanel ? doubleUpPanel->getComponent<DoubleSelectObj>() : nullptr;
    if (!started_.selector)
        started_.selector = &started_.ownSelector;
    started_.round.emplace(rec, launch().state<record::SaveDataState>(), *rules, stage,
                           *started_.selector, *launch().services().random,
                           *launch().services().clock);
    kit::PageNews::screenOpened(launch(), "PLAY", true);
    started_.news.begin(launch(), rec);
    sceneStart();
}

void GameScreen::sceneStart() {
    started_.round->sceneStart();  // betInit from the bet
    auto& rec = launch().state<record::GameScreenState>();
    auto* manager = reelManager ? reelManager->getComponent<reels::ReelManager3D>() : nullptr;
    // The tapes of the series and a butterfly bonus's held butterflies; the reel controller also
    // shows the tapes' pictures.
    const int kind = GameRound::restoreReels(rec, manager ? manager->rules() : *started_.ownRules);
    if (manager)
        manager->setReelKind(kind);
    const int s = rec.state;
    const bool doubleUp = inRange(s, record::RoundState::DoubleInit, record::RoundState::DoubleEnd);
    if (doubleUpPanel)
        doubleUpPanel->setActive(doubleUp);
    if (doubleUp) {
        stage.play(&kit::AppSound::BGM_DOUBLE);
    } else if (inRange(s, record::RoundState::ScatterGameInit,
                       record::RoundState::ScatterGameEnd)) {
        randomPastel();
        stage.play(&kit::AppSound::BGM_SCATTERGAME);
    } else if (inRange(s, record::RoundState::WildGameInit, record::RoundState::WildGameEnd)) {
        stage.play(&kit::AppSound::BGM_WILDGAME);
    } else if (inRange(s, record::RoundState::FreeGame2Init, record::RoundState::FreeGame2End)) {
        stage.play(&kit::AppSound::BGM_FREEGAME2);
    } else {
        if (rec.ctChanceGame >= 1) {
            setBackcolor(kChanceRed);
            stage.playUnlessPlaying(&kit::AppSound::BGM_CHANCE);
        } else {
            setBackcolor(kIdleGrey);
            if (stage.isPlaying(&kit::AppSound::BGM_CHANCE))
                stage.stop(&kit::AppSound::BGM_CHANCE);
        }
    }
    stage.showBigwin(false);
    if (auto* fade = kit::FadeFilter::instance(launch()))
        fade->fadeIn(engine::Color::black(), kSceneFadeSeconds);
}

// ---------------------------------------------------------------- the clock

void GameScreen::update() {
    // Not one more tick of the round for a game that has been replaced in the launch.
    if (helpControls.gameReplaced())
        return;
    clock(engine().deltaTime());
}

// Shows a frame time averaged over a window, and rewrites the text only when the average has moved
// noticeably. Without these two filters the number would change on nearly every frame and be
// unreadable.
void GameScreen::showFrameTime(float dt) {
    if (!speedText)
        return;
    // The player may hide the readout in the settings.
    speedText->setEnabled(kit::SoundSettings::current(launch()).frameTime);
    float shown = shownFrameTime_;
    // A negative shown value means nothing has been shown yet, so the first frame's time is
    // displayed at once rather than after a full window. That frame does not enter the average.
    if (shown < 0) {
        shown = dt;
    } else {
        frameTimeSum_ += dt;
        ++frameTimeCount_;
        if (frameTimeSum_ < kFrameTimeWindow)
            return;
        // Sum divided by count gives the mean: 30 frames totalling 0.6 show as 0.02. Both are
        // cleared even when the result is then found too close to the old one to show, so each
        // window stands alone.
        const auto mean = float(frameTimeSum_ / frameTimeCount_);
        frameTimeSum_ = 0;
        frameTimeCount_ = 0;
        if (std::fabs(mean - shown) < kFrameTimeStep)
            return;
        shown = mean;
    }
    shownFrameTime_ = shown;
    std::ostringstream line;
    line << "delta:" << shown;
    speedText->text = line.str();
}

// Turns one frame of any length into whole beats of fixed length. The order is fixed: the
// one-second beat, then the 100 ms beats, then the game ticks, so what a game tick changes reaches
// the 100 ms beat only on the next frame.
void GameScreen::clock(float dt) {
    showFrameTime(dt);
    addFrameTime(dt);

    using record::AppConsts;
    auto& rec = launch().state<record::GameScreenState>();
    // The count is dropped, as no work hangs on this beat; the same goes for the 300, 16 and 2 ms
    // clocks below.
    wholePeriods(time60S, AppConsts::TIME_60S);
    for (int n = wholePeriods(time1s, AppConsts::TIME_1S); n > 0; --n) {
        if (decorativeButterfly)
            bingo::ButterflyRelease::flyButterflies(engine(), rec.state, *decorativeButterfly,
                                                    transform().localEulerAngles);
    }
    for (int n = wholePeriods(time100Ms, AppConsts::TIME_100MS); n > 0; --n) {
        if (started_.round->tick100Ms())
            throwCoin();
    }
    wholePeriods(time300Ms, AppConsts::TIME_300MS);
    // A slow frame can hold several periods, and the loop then runs a full game tick for each. A
    // count of 3 makes three ticks, so waits counted in ticks keep pace with real time at low
    // frame rates.
    for (int n = wholePeriods(time32Ms, AppConsts::TIME_32MS); n > 0; --n)
        gameTick();
    wholePeriods(time16Ms, AppConsts::TIME_16MS);
    wholePeriods(time2Ms, AppConsts::TIME_2MS);
}

void GameScreen::throwCoin() {
    // The coin prefab is optional, but the sound is played either way. It is not restarted while
    // still sounding, so a quick run of coins does not cut it short.
    if (coin)
        engine().instantiate(*coin, kCoinThrow);
    stage.playUnlessPlaying(&kit::AppSound::SE_PAY_02);
}

void GameScreen::gameTick() {
    auto& rec = launch().state<record::GameScreenState>();
    rec.waitTime -= 1.0f;
    started_.round->gameControl();
    started_.news.watch(launch(), rec, launch().state<record::SaveDataState>().credit,
                        rec.state == record::RoundState::NormalWinadd && stage.bingoLineComplete());
    // STOP stands over START while a player's spin may still be hurried; the round hides it once
    // every reel has reached its last stop phase (and auto play never shows it).
    if (stopButton && rec.state == record::RoundState::Lottery && !rec.autoPlay &&
        !stopButton->activeSelf())
        stopButton->setActive(true);
    started_.round->doubleSelectMove();
    cabinet.applyMarkers(started_.selector->draw());
    if (stage.winDisplay)
        stage.winDisplay->move();
    const PlayPanels::Beat beat{started_.round->idle(), started_.round->betInit,
                                started_.round->lampBeat};
    const int credit = launch().state<record::SaveDataState>().credit;
    cabinet.refreshButtons(rec, credit, beat);
    cabinet.refreshNumbers(rec, credit, beat);
    panels.refreshSuperPanel(launch(), started_.round->lampBeat);
    panels.refreshSevenBingoPanel(launch(), started_.round->lampBeat);
    panels.refreshCompletePanel(launch(), started_.round->lampBeat);
    // The panels tint the backdrop through the round's own colours.
    struct ScreenBackdrop final : PlayPanels::Backdrop {
        GameScreen& screen;
        explicit ScreenBackdrop(GameScreen& s) : screen(s) {}
        void tint(engine::Color c) override { screen.setBackcolor(c); }
        void tintAtRandom() override { screen.randomPastel(); }
    } backdrop{*this};
    cabinet.refreshLowerPanels(rec, beat, backdrop);
    cabinet.refreshDoublePanel(rec, beat);
    cabinet.refreshReelCovers(rec);
}

void GameScreen::setBackcolor(engine::Color c) {
    stage.setBackcolor(c);
}

void GameScreen::randomPastel() {
    setBackcolor(started_.round->randomPastel());
}

// ---------------------------------------------------------------- buttons

void GameScreen::onClickStartButton() {
    // The idle game waits while credit and win cannot cover the bet; a START then says why and
    // where the free service coins are, rather than nothing at all.
    const auto& rec = launch().state<record::GameScreenState>();
    const long long cover =
        static_cast<long long>(launch().state<record::SaveDataState>().credit) + rec.win;
    if (helpControls.creditHint && rec.state == record::RoundState::Gameover && cover < rec.bet) {
        helpControls.creditHint->show(cover);
        kit::PageNews::say(launch(), helpControls.creditHint->spoken());
    }
    started_.round->onClickStartButton();
}
void GameScreen::onClickStopButton() {
    started_.round->onClickStopButton();
}
void GameScreen::onClickBetButton() {
    started_.round->onClickBetButton();
}
void GameScreen::onClickAutoButton() {
    started_.round->onClickAutoButton();
}
void GameScreen::onClickDoubleButton() {
    started_.round->onClickDoubleButton();
}
void GameScreen::onClickCollectButton() {
    started_.round->onClickCollectButton();
}
void GameScreen::onClickChallengeButton() {
    started_.round->onClickChallengeButton();
}
void GameScreen::onClickYouButton0() {
    started_.round->onClickYouButton(0);
}
void GameScreen::onClickYouButton1() {
    started_.round->onClickYouButton(1);
}
void GameScreen::onClickYouButton2() {
    started_.round->onClickYouButton(2);
}

// The three menu buttons share leaveFor(), which holds the idle check and the test that the scene
// exists.
void GameScreen::onClickShopButton() {
    leaveFor(kShopScene);
}
void GameScreen::onClickOtherAppButton() {
    leaveFor(kOtherAppScene);
}
void GameScreen::onClickMydataButton() {
    leaveFor(kMydataScene);
}

void GameScreen::onClickFreeCreditsButton() {
    // The button only lights with the idle states; pressing it does nothing.
}

// The card opens and closes only between rounds, the same condition under which the other menu
// buttons work.
void GameScreen::onClickBingoButton() {
    if (!started_.round->idle())
        return;
    stage.play(&kit::AppSound::SE_MENU_OK);
    stage.openBingoPanel();
}

void GameScreen::onClickBingoRetButton() {
    if (!started_.round->idle())
        return;
    stage.closeBingoPanel();
}

// ---------------------------------------------------------------- the sound

void GameScreen::onClickMuteButton() {
    // All sound at once, in any state; remembered like every setting.
    kit::GameSettings s = kit::SoundSettings::current(launch());
    s.muted = !s.muted;
    kit::SoundSettings::change(launch(), s);
    if (helpControls.settingsPanel)
        helpControls.settingsPanel->refresh();
}

// ---------------------------------------------------------------- leaving and splashes

void GameScreen::leaveFor(std::string_view scene) {
    if (!started_.round->idle())
        return;
    // A screen that is not there: say so and stay, rather than fade into nothing.
    if (!engine().hasScene(scene)) {
        if (auto* log = launch().services().log)
            log->error("Scene not registered: " + std::string(scene));
        return;
    }
    leaveEffects();
    started_.leaving = true;
    // The name must be stored before the jump is scheduled, since scheduleSceneJump() takes no
    // argument.
    jumpSceneName = std::string(scene);
    scheduleSceneJump();
}

// The flag is raised before the routine starts, so presses are ignored from the first moment of
// the splash and not only when the scene is replaced.
void GameScreen::splash() {
    started_.leaving = true;
    engine().scheduler().startRoutine(gameObject(), splashWork());
}

void GameScreen::splashWhite() {
    started_.leaving = true;
    engine().scheduler().startRoutine(gameObject(), splashWhiteWork());
}

// Turns the screen black at once, with a fade of zero seconds, waits, then jumps to this same
// scene. Everything after the wait runs on a later frame, and the reload rebuilds the screen from
// the records.
engine::Routine GameScreen::splashWork() {
    if (auto* fade = kit::FadeFilter::instance(launch()))
        fade->fadeOut(engine::Color::black(), 0.0f);
    co_await engine::waitSeconds(kSplashWait);
    jumpSceneName = std::string(kSceneName);
    scheduleSceneJump();
}

// Ends in the same reload, but darkens gradually. It also sets the round's wait first: the ticks
// go on during the fade, and a state that waits on this count is held back meanwhile.
engine::Routine GameScreen::splashWhiteWork() {
    launch().state<record::GameScreenState>().waitTime = kSplashWhiteTicks;
    if (auto* fade = kit::FadeFilter::instance(launch()))
        fade->fadeOut(engine::Color::black(), kSplashWhiteFade);
    co_await engine::waitSeconds(kSplashWait);
    jumpSceneName = std::string(kSceneName);
    scheduleSceneJump();
}

}  // namespace nf::session
