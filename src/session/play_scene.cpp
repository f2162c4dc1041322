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
// Rows are given by their centre height. The screen is 1136 high with its origin in the middle, so
// the top edge is at 568 and the first row, at 508, has its centre 60 below it.
constexpr float kTopRow2Y = 420;
constexpr float kTopRow3Y = 340;
constexpr float kSuperY = 273;
constexpr float kUpReelsX = -10, kUpReelsScale = 0.6f;
constexpr float kSevenBingoX = -268;
constexpr float kCompleteX = -36;
constexpr float kChanceX = 228;

using kit::SceneKit;
using presentation::PrefabParts;

// Shortens the calls below by supplying white as the default colour. The result is a reference to
// the text itself, so its address can be handed to the play controller.
engine::Text& text(Engine& engine, std::string name, Vec3 at, GameObject* parent, float size,
                   float width, int order, Color color = Color::white()) {
    return PrefabParts::label(engine, std::move(name), at, parent, size, width, order, color);
}

// Returns the button's lamp, because that is what the cabinet refreshes each tick. A caller that
// needs the object itself, to hide it or to size its touch area, passes a pointer for it in the
// last argument. With a parent, the position is in the parent's frame, not the screen's.
presentation::Lamp* button(Engine& engine, std::string name, std::string_view path, Vec3 at,
                           std::string_view handler, GameObject* parent = nullptr,
                           int order = PlayScene::kLayerButton, float scale = 1,
                           GameObject** made = nullptr) {
    return PrefabParts::button(engine, std::move(name), path, at, handler, parent, order, scale,
                               made);
}

// Returns the text inside the counter frame; the frame is not handed back, since later code
// changes only the value shown. The scale shrinks the counter from its drawn size, as with 0.7 for
// CHANCE.
engine::Text& counter(Engine& engine, std::string name, std::string_view path, Vec3 at, float scale,
                      GameObject* parent = nullptr, int order = PlayScene::kLayerCounter) {
    return PrefabParts::counter(engine, std::move(name), path, at, scale, parent, order);
}

// What the building steps make, for the play controller and its stage to take at the end.
struct Parts {
    GameObject* back = nullptr;
    presentation::LowerPanels* backPanels = nullptr;
    std::array<GameObject*, 3> covers{};
    reels::ReelBlock block;
    engine::Text *credit = nullptr, *bet = nullptr, *win = nullptr, *freeGame = nullptr,
                 *days = nullptr, *chance = nullptr;
    bingo::BingoPrefabs::Collections collections;
    presentation::LowerPanels* lower = nullptr;
    presentation::Lamp *lampBet = nullptr, *lampAuto = nullptr, *lampDouble = nullptr,
                       *lampStart = nullptr, *lampShop = nullptr, *lampData = nullptr,
                       *lampBingo = nullptr, *lampOther = nullptr, *lampFree = nullptr;
    GameObject* stop = nullptr;
    engine::Text* speed = nullptr;
    GameObject* doublePanel = nullptr;
    engine::Text *originalWin = nullptr, *doubleTry = nullptr;
    presentation::Lamp *lampCollect = nullptr, *lampChallenge = nullptr;
    std::array<presentation::Lamp*, 3> you{}, dealer{};
    presentation::RouletteWheelView* roulette = nullptr;
    presentation::FreeGameCount3579Selector* selector3579 = nullptr;
    presentation::FreeGameCount5720Selector* selector5720 = nullptr;
    presentation::MultiplierSelector* odds = nullptr;
    bingo::BingoPrefabs::Templates pieces;
    GameObject* coin = nullptr;
    presentation::InfoBar* infoBar = nullptr;
    presentation::BlinkingNotice* notice = nullptr;
    presentation::DoubleResultBanner* banner = nullptr;
    GameObject* bigWin = nullptr;
    bingo::BingoPrefabs::BingoPanel bingo;
    help::HelpParts help;
};

// Background: a tintable colour under the night garden, and the rows' backdrops.
void buildBackdrop(Engine& engine, Parts& p) {
    p.back = &SceneKit::pictureNode(engine, "backimagepanel", "Sprites/cabinet/backimagepanel", {},
                                    PlayScene::kLayerBackColor);
    p.back->getComponent<engine::Image>()->color = Color::black();
    GameObject& garden = SceneKit::pictureNode(engine, "backpanel", "Sprites/cabinet/backpanel", {},
                                               PlayScene::kLayerBackPanel);
    p.backPanels = &garden.addComponent<presentation::LowerPanels>();

    for (int row = 0; row < 3; ++row) {
        p.covers[static_cast<std::size_t>(row)] =
            &SceneKit::pictureNode(engine, "cover" + std::to_string(row),
                                   "Sprites/cabinet/reelcover" + std::to_string(row),
                                   {0, reels::ReelPrefabs::kRowY[static_cast<std::size_t>(row)], 0},
                                   PlayScene::kLayerCover);
    }
}

// The top: counters, upper reels, collections.
void buildTop(Engine& engine, Parts& p) {
    p.credit =
        &counter(engine, "CounterCredit", "Sprites/ui/counter_credit", {-205, kTopRow1Y, 0}, 0.9f);
    p.bet = &counter(engine, "CounterBet", "Sprites/ui/counter_bet", {0, kTopRow1Y, 0}, 0.9f);
    p.win = &counter(engine, "CounterWin", "Sprites/ui/counter_win", {205, kTopRow1Y, 0}, 0.9f);
    p.freeGame = &counter(engine, "CounterFreeGames", "Sprites/ui/counter_free_games",
                          {-225, kTopRow2Y, 0}, 0.85f);
    p.days = &counter(engine, "CounterDays", "Sprites/ui/counter_day", {225, kTopRow2Y, 0}, 0.85f);
    p.chance = &counter(engine, "CounterChance", "Sprites/ui/counter_chance",
                        {kChanceX, kTopRow3Y, 0}, 0.7f);

    // The upper digit reels, at 0.6 of their size between FREE GAMES and DAYS LEFT.
    GameObject& upParent = SceneKit::node(engine, "UpReels", {kUpReelsX, kTopRow2Y, 0});
    upParent.transform().localScale = {kUpReelsScale, kUpReelsScale, 1};
    upper_reels::UpReelPrefabs::buildUpperReels(engine, &upParent, {}, PlayScene::kLayerCounter);

    p.collections = bingo::BingoPrefabs::buildCollections(
        engine, {kSevenBingoX, kTopRow3Y, 0}, {kCompleteX, kTopRow3Y, 0}, {0, kSuperY, 0},
        PlayScene::kLayerCounter, PlayScene::kLayerLamp);
}

// The button deck and the frame-time readout.
void buildDeck(Engine& engine, Parts& p) {
    GameObject& deck = SceneKit::pictureNode(engine, "sitapanel", "Sprites/cabinet/lowerpanel",
                                             {0, -398, 0}, PlayScene::kLayerDeck);
    p.lower = &deck.addComponent<presentation::LowerPanels>();
    p.lampBet =
        button(engine, "BetButton", "Sprites/ui/button_bet", {-245, -300, 0}, PlayHandlers::kBet);
    p.lampAuto = button(engine, "AutoButton", "Sprites/ui/button_auto", {-105, -300, 0},
                        PlayHandlers::kAuto);
    p.lampDouble = button(engine, "DoubleButton", "Sprites/ui/button_double", {48, -300, 0},
                          PlayHandlers::kDouble, nullptr, PlayScene::kLayerButton, 0.85f);
    p.lampStart = button(engine, "StartButton", "Sprites/ui/button_start", {215, -322, 0},
                         PlayHandlers::kStart);
    button(engine, "StopButton", "Sprites/ui/button_stop", {215, -322, 0}, PlayHandlers::kStop,
           nullptr, PlayScene::kLayerButton + 2, 1, &p.stop);
    p.stop->setActive(false);
    p.lampShop = button(engine, "ShopButton", "Sprites/ui/button_shop", {-235, -420, 0},
                        PlayHandlers::kShop);
    p.lampData = button(engine, "DataButton", "Sprites/ui/button_data", {-80, -420, 0},
                        PlayHandlers::kStatistics);
    p.lampBingo = button(engine, "BingoButton", "Sprites/ui/button_bingo", {70, -420, 0},
                         PlayHandlers::kBingo);
    p.lampOther = button(engine, "OtherAppButton", "Sprites/ui/button_other_apps", {-160, -505, 0},
                         PlayHandlers::kOtherApps);
    p.lampFree = button(engine, "FreeCreditsButton", "Sprites/ui/button_free_credits",
                        {120, -505, 0}, PlayHandlers::kFreeCredits);
    // Touch areas of 48 dp for the small buttons of the two lower rows (which meet between them),
    // and DOUBLE's area ends where START's picture begins.
    for (const char* small :
         {"ShopButton", "DataButton", "BingoButton", "OtherAppButton", "FreeCreditsButton"})
        SceneKit::touchArea(*engine.find(small), 85);
    SceneKit::touchArea(*engine.find("DoubleButton"), engine::Vec2{134, 86});
    p.speed = &text(engine, "sokudo", {250, -552, 0}, nullptr, 14, 140, PlayScene::kLayerSpeed,
                    {1, 1, 1, 0.35f});
}

// The double-up panel (shown only in the duel): its counters, COLLECT, CHALLENGE, and a YOU
// button under and a DEALER marker over each middle-row reel.
void buildDoubleUp(Engine& engine, Parts& p) {
    constexpr int kLayer = PlayScene::kLayerDouble;
    GameObject& dpanel = SceneKit::pictureNode(
        engine, "PanelDouble", "Sprites/cabinet/doubleuppanel", {0, -398, 0}, kLayer);
    dpanel.getComponent<engine::Image>()->raycastTarget = true;  // the deck is not pressed through
    dpanel.addComponent<DoubleSelectObj>();
    p.doublePanel = &dpanel;
    p.originalWin = &counter(engine, "CounterOriginalWin", "Sprites/ui/counter_original_win",
                             {-160, 80, 0}, 0.85f, &dpanel, kLayer + 1);
    p.doubleTry = &counter(engine, "CounterDoubleTries", "Sprites/ui/counter_double_tries",
                           {170, 80, 0}, 0.85f, &dpanel, kLayer + 1);
    p.lampCollect = button(engine, "CollectButton", "Sprites/ui/button_collect", {-150, -55, 0},
                           PlayHandlers::kCollect, &dpanel, kLayer + 1, 1.2f);
    p.lampChallenge = button(engine, "ChallengeButton", "Sprites/ui/button_challenge",
                             {150, -55, 0}, PlayHandlers::kChallenge, &dpanel, kLayer + 1, 1.2f);
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        // Under and over each middle-row reel; positions are in the panel's frame.
        GameObject* youButton = nullptr;
        p.you[static_cast<std::size_t>(i)] = button(
            engine, "YouButton" + n, "Sprites/ui/button_you" + n,
            {reels::ReelPrefabs::reelCentre(i).x, -118 + 398, 0},
            PlayHandlers::kYou[static_cast<std::size_t>(i)], &dpanel, kLayer + 1, 1, &youButton);
        SceneKit::touchArea(*youButton);
        GameObject& d = SceneKit::pictureNode(engine, "Dealer" + n, "Sprites/ui/marker_dealer",
                                              {reels::ReelPrefabs::reelCentre(i).x, 118 + 398, 0},
                                              kLayer + 1, &dpanel);
        GameObject& lit = SceneKit::pictureNode(engine, "Lamp", "Sprites/ui/marker_dealer_lamp", {},
                                                PlayScene::kLayerDoubleLamp, &d);
        p.dealer[static_cast<std::size_t>(i)] = &lit.addComponent<presentation::Lamp>();
    }
}

// The presentations that the features start (idle in a plain round).
void buildFeaturePresentations(Engine& engine, Parts& p) {
    using presentation::PresentationPrefabs;
    p.roulette = &PresentationPrefabs::buildRoulet(engine, PlayScene::kLayerSelector);
    p.selector3579 =
        &PresentationPrefabs::buildG3579(engine, {0, -100, 0}, PlayScene::kLayerSelector);
    p.selector5720 =
        &PresentationPrefabs::buildG5720(engine, {0, -100, 0}, PlayScene::kLayerSelector);
    p.odds = &PresentationPrefabs::buildOddsselect(engine, {0, 100, 0}, PlayScene::kLayerSelector);
    // The wheel and the 3-5-7-9 selector report the free games they land on; the round keeps
    // them as the free games to play.
    const auto keepFreeGames = [&launch = engine.launch()](int count) {
        launch.state<record::GameScreenState>().ctFreeGame = count;
    };
    p.roulette->onCount = keepFreeGames;
    p.selector3579->onCount = keepFreeGames;
    // No round of this game starts a count selector: they stay off the screen (their idle
    // answers are fields, read whether the object shows or not).
    p.selector3579->gameObject().setActive(false);
    p.selector5720->gameObject().setActive(false);
    p.odds->gameObject().setActive(false);
}

// The butterflies and coins (templates, inactive), then the messages and banners.
void buildTemplatesAndBanners(Engine& engine, Parts& p) {
    using presentation::PresentationPrefabs;
    p.pieces = bingo::BingoPrefabs::buildButterflyTemplates(engine, PlayScene::kLayerButterfly);
    p.coin = &PresentationPrefabs::buildCoinTemplate(engine, PlayScene::kLayerCoin);

    p.infoBar = &PresentationPrefabs::buildInfo(engine, PlayScene::kLayerInfo);
    p.notice = &PresentationPrefabs::buildInfo2(engine, {0, -228, 0}, PlayScene::kLayerBanner);
    p.banner = &PresentationPrefabs::buildDispwin(engine, {0, 160, 0}, PlayScene::kLayerBanner);
    p.bigWin = &PresentationPrefabs::buildBigwin(engine, {0, 0, 0}, PlayScene::kLayerBigwin);
}

// The play controller takes every part it drives; the round's stage takes its own.
void connect(GameScreen& screen, const Parts& p) {
    screen.helpControls.helpPanel = p.help.help;
    screen.helpControls.settingsPanel = p.help.settings;
    screen.helpControls.creditHint = p.help.hint;
    screen.helpControls.moveGameSheet = p.help.moveGame;
    screen.reelManager = &p.block.manager->gameObject();
    screen.doubleUpPanel = p.doublePanel;
    screen.cabinet.lowerPanels = p.lower;
    screen.cabinet.backPanels = p.backPanels;
    screen.cabinet.cover = p.covers;
    screen.coin = p.coin;
    screen.butterflyPiece = p.pieces.butterflyTemplate;
    screen.decorativeButterfly = p.pieces.bonusButterflyTemplate;
    screen.cabinet.autoLamp = p.lampAuto;
    screen.cabinet.shopLamp = p.lampShop;
    screen.cabinet.startLamp = p.lampStart;
    screen.cabinet.betLamp = p.lampBet;
    screen.cabinet.statisticsLamp = p.lampData;
    screen.cabinet.otherAppsLamp = p.lampOther;
    screen.cabinet.freeCreditsLamp = p.lampFree;
    screen.cabinet.doubleLamp = p.lampDouble;
    screen.cabinet.bingoLamp = p.lampBingo;
    screen.cabinet.collectLamp = p.lampCollect;
    screen.cabinet.challengeLamp = p.lampChallenge;
    screen.cabinet.youLamps = p.you;
    screen.cabinet.duelLamps = p.dealer;
    screen.stopButton = p.stop;
    screen.cabinet.creditText = p.credit;
    screen.cabinet.betText = p.bet;
    screen.cabinet.winText = p.win;
    screen.cabinet.freeGameText = p.freeGame;
    screen.cabinet.chanceGameText = p.chance;
    screen.cabinet.originalWinText = p.originalWin;
    screen.cabinet.doubleTryText = p.doubleTry;
    screen.cabinet.dayCountdownText = p.days;
    screen.speedText = p.speed;
    screen.panels = p.collections.refreshers;

    PlayStage& stage = screen.stage;
    stage.butterflyPiece = p.pieces.butterflyTemplate;
    stage.bingoPanelObject = p.bingo.parent;
    stage.bingoPanel = p.bingo.panel;
    stage.bingoCounter = p.bingo.counter;
    stage.bingoCard = p.bingo.card;
    stage.thousandImage = p.bingo.drop;
    stage.rouletteWheel = p.roulette;
    stage.selector3579 = p.selector3579;
    stage.selector5720 = p.selector5720;
    stage.oddsSelector = p.odds;
    stage.info = p.infoBar;
    stage.blinkingNotice = p.notice;
    stage.winDisplay = p.banner;
    stage.bigWin = p.bigWin;
    stage.stopButton = p.stop;
    stage.backImage = p.back->getComponent<engine::Image>();
}

}  // namespace

// The scene in tree order: the camera, the backdrop, the reel block (its controller
// "ReelManager" starts before the play controller), the top, the deck, the double-up panel, the
// presentations, the bingo panel, the help, and the play controller last.
void PlayScene::build(Engine& engine) {
    SceneKit::createCamera(engine);
    Parts parts;
    buildBackdrop(engine, parts);
    parts.block = reels::ReelPrefabs::buildReelBlock(engine, nullptr, kLayerTape);
    buildTop(engine, parts);
    buildDeck(engine, parts);
    buildDoubleUp(engine, parts);
    buildFeaturePresentations(engine, parts);
    buildTemplatesAndBanners(engine, parts);
    // The bingo panel and, outside it so it is found whatever the panel does, "Image1000".
    parts.bingo =
        bingo::BingoPrefabs::buildBingoPanel(engine, parts.block.manager, kLayerBingo, kLayer1000);
    // The help, the settings and the out-of-credits hint (closed until asked for).
    parts.help = help::HelpPrefabs::build(engine);
    connect(kit::SceneKit::screen<GameScreen>(engine, GameScreen::kSceneName), parts);
}

}  // namespace nf::session
