#include "session/play_scene.h"

#include <string>

#include "bingo/bingo_prefabs.h"
#include "help/help_prefabs.h"
#include "kit/scene_kit.h"
#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/text.h"
#include "presentation/lamp.h"
#include "presentation/lower_panels.h"
#include "presentation/prefab_parts.h"
#include "presentation/presentation_prefabs.h"
#include "record/game_screen_state.h"
#include "reels/reel_manager_3d.h"
#include "reels/reel_prefabs.h"
#include "session/double_select_obj.h"
#include "session/game_screen.h"
#include "session/play_handlers.h"
#include "upper_reels/up_reel_prefabs.h"

namespace nf::session {

using engine::Color;
using engine::Engine;
using engine::GameObject;
using engine::Vec3;

namespace {

// The top of the cabinet, in three rows under a margin that keeps every caption on the screen:
// CREDIT, BET, WIN; FREE GAMES, the upper reels, DAYS LEFT; the seven-bingo panel, the complete
// panel and CHANCE; then the super panel just over the reel frame.
constexpr float kTopRow1Y = 508;
constexpr float kTopRow2Y = 420;
constexpr float kTopRow3Y = 340;
constexpr float kSuperY = 273;
constexpr float kUpReelsX = -10, kUpReelsScale = 0.6f;
constexpr float kSevenBingoX = -268;
constexpr float kCompleteX = -36;
constexpr float kChanceX = 228;

using kit::SceneKit;
using presentation::PrefabParts;

engine::Text& text(Engine& engine, std::string name, Vec3 at, GameObject* parent, float size,
                   float width, int order, Color color = Color::white()) {
    return PrefabParts::label(engine, std::move(name), at, parent, size, width, order, color);
}

presentation::Lamp* button(Engine& engine, std::string name, std::string_view path, Vec3 at,
                           std::string_view handler, GameObject* parent = nullptr,
                           int order = PlayScene::kLayerButton, float scale = 1,
                           GameObject** made = nullptr) {
    return PrefabParts::button(engine, std::move(name), path, at, handler, parent, order, scale,
                               made);
}

engine::Text& counter(Engine& engine, std::string name, std::string_view path, Vec3 at, float scale,
                      GameObject* parent = nullptr, int order = PlayScene::kLayerCounter) {
    return PrefabParts::counter(engine, std::move(name), path, at, scale, parent, order);
}

}  // namespace

void PlayScene::build(Engine& engine) {
    kit::SceneKit::createCamera(engine);

    // Background: a tintable colour under the night garden.
    GameObject& back = kit::SceneKit::pictureNode(
        engine, "backimagepanel", "Sprites/cabinet/backimagepanel", {}, kLayerBackColor);
    back.getComponent<engine::Image>()->color = Color::black();
    GameObject& garden = kit::SceneKit::pictureNode(
        engine, "backpanel", "Sprites/cabinet/backpanel", {}, kLayerBackPanel);
    auto& backPanels = garden.addComponent<presentation::LowerPanels>();

    std::array<GameObject*, 3> covers{};
    for (int row = 0; row < 3; ++row) {
        covers[static_cast<std::size_t>(row)] = &kit::SceneKit::pictureNode(
            engine, "cover" + std::to_string(row),
            "Sprites/cabinet/reelcover" + std::to_string(row),
            {0, reels::ReelPrefabs::kRowY[static_cast<std::size_t>(row)], 0}, kLayerCover);
    }

    // --- the reel block; its controller ("ReelManager") starts before the play controller ---
    const reels::ReelBlock block = reels::ReelPrefabs::buildReelBlock(engine, nullptr, kLayerTape);
    GameObject& reelManager = block.manager->gameObject();

    // --- top: counters, upper reels, collections ---
    engine::Text& credit =
        counter(engine, "CounterCredit", "Sprites/ui/counter_credit", {-205, kTopRow1Y, 0}, 0.9f);
    engine::Text& bet =
        counter(engine, "CounterBet", "Sprites/ui/counter_bet", {0, kTopRow1Y, 0}, 0.9f);
    engine::Text& win =
        counter(engine, "CounterWin", "Sprites/ui/counter_win", {205, kTopRow1Y, 0}, 0.9f);
    engine::Text& freegame = counter(engine, "CounterFreeGames", "Sprites/ui/counter_free_games",
                                     {-225, kTopRow2Y, 0}, 0.85f);
    engine::Text& days =
        counter(engine, "CounterDays", "Sprites/ui/counter_day", {225, kTopRow2Y, 0}, 0.85f);
    engine::Text& chance = counter(engine, "CounterChance", "Sprites/ui/counter_chance",
                                   {kChanceX, kTopRow3Y, 0}, 0.7f);

    // The upper digit reels, at 0.6 of their size between FREE GAMES and DAYS LEFT.
    GameObject& upParent = kit::SceneKit::node(engine, "UpReels", {kUpReelsX, kTopRow2Y, 0});
    upParent.transform().localScale = {kUpReelsScale, kUpReelsScale, 1};
    upper_reels::UpReelPrefabs::buildUpperReels(engine, &upParent, {}, kLayerCounter);

    const bingo::BingoPrefabs::Collections collections = bingo::BingoPrefabs::buildCollections(
        engine, {kSevenBingoX, kTopRow3Y, 0}, {kCompleteX, kTopRow3Y, 0}, {0, kSuperY, 0},
        kLayerCounter, kLayerLamp);

    // --- the button deck ---
    GameObject& deck = kit::SceneKit::pictureNode(engine, "sitapanel", "Sprites/cabinet/lowerpanel",
                                                  {0, -398, 0}, kLayerDeck);
    auto& lower = deck.addComponent<presentation::LowerPanels>();
    auto* lampBet =
        button(engine, "BetButton", "Sprites/ui/button_bet", {-245, -300, 0}, PlayHandlers::kBet);
    auto* lampAuto = button(engine, "AutoButton", "Sprites/ui/button_auto", {-105, -300, 0},
                            PlayHandlers::kAuto);
    auto* lampDouble = button(engine, "DoubleButton", "Sprites/ui/button_double", {48, -300, 0},
                              PlayHandlers::kDouble, nullptr, kLayerButton, 0.85f);
    auto* lampStart = button(engine, "StartButton", "Sprites/ui/button_start", {215, -322, 0},
                             PlayHandlers::kStart);
    GameObject* stop = nullptr;
    button(engine, "StopButton", "Sprites/ui/button_stop", {215, -322, 0}, PlayHandlers::kStop,
           nullptr, kLayerButton + 2, 1, &stop);
    stop->setActive(false);
    auto* lampShop = button(engine, "ShopButton", "Sprites/ui/button_shop", {-235, -420, 0},
                            PlayHandlers::kShop);
    auto* lampData = button(engine, "DataButton", "Sprites/ui/button_data", {-80, -420, 0},
                            PlayHandlers::kStatistics);
    auto* lampBingo = button(engine, "BingoButton", "Sprites/ui/button_bingo", {70, -420, 0},
                             PlayHandlers::kBingo);
    auto* lampOther = button(engine, "OtherAppButton", "Sprites/ui/button_other_apps",
                             {-160, -505, 0}, PlayHandlers::kOtherApps);
    auto* lampFree = button(engine, "FreeCreditsButton", "Sprites/ui/button_free_credits",
                            {120, -505, 0}, PlayHandlers::kFreeCredits);
    // Touch areas of 48 dp for the small buttons of the two lower rows (which meet between them),
    // and DOUBLE's area ends where START's picture begins.
    for (const char* small :
         {"ShopButton", "DataButton", "BingoButton", "OtherAppButton", "FreeCreditsButton"})
        kit::SceneKit::touchArea(*engine.find(small), 85);
    kit::SceneKit::touchArea(*engine.find("DoubleButton"), engine::Vec2{134, 86});
    engine::Text& speed =
        text(engine, "sokudo", {250, -552, 0}, nullptr, 14, 140, kLayerSpeed, {1, 1, 1, 0.35f});

    // --- the double-up panel (shown only in the duel) ---
    GameObject& dpanel = kit::SceneKit::pictureNode(
        engine, "PanelDouble", "Sprites/cabinet/doubleuppanel", {0, -398, 0}, kLayerDouble);
    dpanel.getComponent<engine::Image>()->raycastTarget = true;  // the deck is not pressed through
    auto& selector = dpanel.addComponent<DoubleSelectObj>();
    (void)selector;
    engine::Text& originalWin =
        counter(engine, "CounterOriginalWin", "Sprites/ui/counter_original_win", {-160, 80, 0},
                0.85f, &dpanel, kLayerDouble + 1);
    engine::Text& doubleTry =
        counter(engine, "CounterDoubleTries", "Sprites/ui/counter_double_tries", {170, 80, 0},
                0.85f, &dpanel, kLayerDouble + 1);
    auto* lampCollect = button(engine, "CollectButton", "Sprites/ui/button_collect", {-150, -55, 0},
                               PlayHandlers::kCollect, &dpanel, kLayerDouble + 1, 1.2f);
    auto* lampChallenge =
        button(engine, "ChallengeButton", "Sprites/ui/button_challenge", {150, -55, 0},
               PlayHandlers::kChallenge, &dpanel, kLayerDouble + 1, 1.2f);
    std::array<presentation::Lamp*, 3> you{}, dealer{};
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        // Under and over each middle-row reel; positions are in the panel's frame.
        GameObject* youButton = nullptr;
        you[static_cast<std::size_t>(i)] =
            button(engine, "YouButton" + n, "Sprites/ui/button_you" + n,
                   {reels::ReelPrefabs::reelCentre(i).x, -118 + 398, 0},
                   PlayHandlers::kYou[static_cast<std::size_t>(i)], &dpanel, kLayerDouble + 1, 1,
                   &youButton);
        kit::SceneKit::touchArea(*youButton);
        GameObject& d = kit::SceneKit::pictureNode(
            engine, "Dealer" + n, "Sprites/ui/marker_dealer",
            {reels::ReelPrefabs::reelCentre(i).x, 118 + 398, 0}, kLayerDouble + 1, &dpanel);
        GameObject& lit = kit::SceneKit::pictureNode(
            engine, "Lamp", "Sprites/ui/marker_dealer_lamp", {}, kLayerDoubleLamp, &d);
        dealer[static_cast<std::size_t>(i)] = &lit.addComponent<presentation::Lamp>();
    }

    // --- presentations that the features start (idle in a plain round) ---
    auto& roulette = presentation::PresentationPrefabs::buildRoulet(engine, kLayerSelector);
    auto& selector3579 =
        presentation::PresentationPrefabs::buildG3579(engine, {0, -100, 0}, kLayerSelector);
    auto& selector5720 =
        presentation::PresentationPrefabs::buildG5720(engine, {0, -100, 0}, kLayerSelector);
    auto& odds =
        presentation::PresentationPrefabs::buildOddsselect(engine, {0, 100, 0}, kLayerSelector);
    // The wheel and the 3-5-7-9 selector report the free games they land on; the round keeps
    // them as the free games to play.
    const auto keepFreeGames = [&launch = engine.launch()](int count) {
        launch.state<record::GameScreenState>().ctFreeGame = count;
    };
    roulette.onCount = keepFreeGames;
    selector3579.onCount = keepFreeGames;
    // No round of this game starts a count selector: they stay off the screen (their idle
    // answers are fields, read whether the object shows or not).
    selector3579.gameObject().setActive(false);
    selector5720.gameObject().setActive(false);
    odds.gameObject().setActive(false);

    // --- butterflies and coins (templates, inactive) ---
    const bingo::BingoPrefabs::Templates pieces =
        bingo::BingoPrefabs::buildButterflyTemplates(engine, kLayerButterfly);
    GameObject& coinObject =
        presentation::PresentationPrefabs::buildCoinTemplate(engine, kLayerCoin);

    // --- messages and banners ---
    auto& infoBar = presentation::PresentationPrefabs::buildInfo(engine, kLayerInfo);
    auto& notice =
        presentation::PresentationPrefabs::buildInfo2(engine, {0, -228, 0}, kLayerBanner);
    auto& banner =
        presentation::PresentationPrefabs::buildDispwin(engine, {0, 160, 0}, kLayerBanner);
    GameObject& bigwinObject =
        presentation::PresentationPrefabs::buildBigwin(engine, {0, 0, 0}, kLayerBigwin);

    // --- the bingo panel and, outside it so it is found whatever the panel does, "Image1000" ---
    const bingo::BingoPrefabs::BingoPanel bingo =
        bingo::BingoPrefabs::buildBingoPanel(engine, block.manager, kLayerBingo, kLayer1000);

    // --- the help, the settings and the out-of-credits hint (closed until asked for) ---
    const help::HelpParts helpParts = help::HelpPrefabs::build(engine);

    // --- the play controller, last ---
    auto& screen = kit::SceneKit::screen<GameScreen>(engine, GameScreen::kSceneName);
    screen.helpControls.helpPanel = helpParts.help;
    screen.helpControls.settingsPanel = helpParts.settings;
    screen.helpControls.creditHint = helpParts.hint;
    screen.reelManager = &reelManager;
    screen.doubleUpPanel = &dpanel;
    screen.cabinet.lowerPanels = &lower;
    screen.cabinet.backPanels = &backPanels;
    screen.cabinet.cover = covers;
    screen.coin = &coinObject;
    screen.butterflyPiece = pieces.butterflyTemplate;
    screen.decorativeButterfly = pieces.bonusButterflyTemplate;
    screen.cabinet.autoLamp = lampAuto;
    screen.cabinet.shopLamp = lampShop;
    screen.cabinet.startLamp = lampStart;
    screen.cabinet.betLamp = lampBet;
    screen.cabinet.statisticsLamp = lampData;
    screen.cabinet.otherAppsLamp = lampOther;
    screen.cabinet.freeCreditsLamp = lampFree;
    screen.cabinet.doubleLamp = lampDouble;
    screen.cabinet.bingoLamp = lampBingo;
    screen.cabinet.collectLamp = lampCollect;
    screen.cabinet.challengeLamp = lampChallenge;
    screen.cabinet.youLamps = you;
    screen.cabinet.duelLamps = dealer;
    screen.stopButton = stop;
    screen.cabinet.creditText = &credit;
    screen.cabinet.betText = &bet;
    screen.cabinet.winText = &win;
    screen.cabinet.freeGameText = &freegame;
    screen.cabinet.chanceGameText = &chance;
    screen.cabinet.originalWinText = &originalWin;
    screen.cabinet.doubleTryText = &doubleTry;
    screen.cabinet.dayCountdownText = &days;
    screen.speedText = &speed;
    screen.panels = collections.refreshers;

    PlayStage& stage = screen.stage;
    stage.butterflyPiece = pieces.butterflyTemplate;
    stage.bingoPanelObject = bingo.parent;
    stage.bingoPanel = bingo.panel;
    stage.bingoCounter = bingo.counter;
    stage.bingoCard = bingo.card;
    stage.thousandImage = bingo.drop;
    stage.rouletteWheel = &roulette;
    stage.selector3579 = &selector3579;
    stage.selector5720 = &selector5720;
    stage.oddsSelector = &odds;
    stage.info = &infoBar;
    stage.blinkingNotice = &notice;
    stage.winDisplay = &banner;
    stage.bigWin = &bigwinObject;
    stage.stopButton = stop;
    stage.backImage = back.getComponent<engine::Image>();
}

}  // namespace nf::session
