#include "session/play_scene.h"

#include <string>

#include "bingo/bingo_board.h"
#include "bingo/bingo_draw_counter.h"
#include "bingo/bingo_panel_slide.h"
#include "bingo/butterfly_piece.h"
#include "bingo/decorative_butterfly.h"
#include "bingo/thousand_drop.h"
#include "kit/scene_kit.h"
#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/rigid_body.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/text.h"
#include "presentation/big_win_picture.h"
#include "presentation/blinking_notice.h"
#include "presentation/double_result_banner.h"
#include "presentation/free_game_count_3579_selector.h"
#include "presentation/free_game_count_5720_selector.h"
#include "presentation/info_bar.h"
#include "presentation/lamp.h"
#include "presentation/lower_panels.h"
#include "presentation/multiplier_selector.h"
#include "presentation/payout_coin.h"
#include "presentation/roulette_wheel_view.h"
#include "reels/reel_manager_3d.h"
#include "reels/reel_prefabs.h"
#include "session/double_select_obj.h"
#include "session/game_screen.h"
#include "shell/shell_scenes.h"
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
constexpr float kSevenBingoX = -268, kSevenBingoScale = 0.26f;
constexpr float kCompleteX = -36, kCompleteScale = 0.62f;
constexpr float kChanceX = 228;
// Counter frames: caption band on top, the value in the dark window below it.
constexpr float kCounterValueY = -19;  // the middle of the value window (y 46..88 of 96)
constexpr float kCounterTextSize = 44;
const Color kCounterInk{1.0f, 0.93f, 0.55f, 1};

using kit::SceneKit;

engine::Text& text(Engine& engine, std::string name, Vec3 at, GameObject* parent, float size,
                   float width, int order, Color color = Color::white()) {
    return kit::SceneKit::text(engine, std::move(name), at, parent, width, size * 1.3f, size, color,
                               order);
}

// A button: its picture is the hit area; the lit picture ("_lamp") is a child with a lamp.
presentation::Lamp* button(Engine& engine, std::string name, std::string_view path, Vec3 at,
                           std::string_view handler, GameObject* parent = nullptr,
                           int order = PlayScene::kLayerButton, float scale = 1,
                           GameObject** made = nullptr) {
    GameObject& o =
        kit::SceneKit::pictureNode(engine, std::move(name), path, at, order, parent, scale);
    o.addComponent<engine::Button>(std::string(handler));
    if (made)
        *made = &o;
    GameObject& lit = kit::SceneKit::node(engine, "Lamp", {}, &o);
    const std::string litPath = std::string(path) + "_lamp";
    if (!kit::SceneKit::sprite(engine, litPath))
        return nullptr;
    kit::SceneKit::picture(engine, lit, litPath, order + 1, scale);
    return &lit.addComponent<presentation::Lamp>();
}

// A counter: the captioned frame and its value text.
engine::Text& counter(Engine& engine, std::string name, std::string_view path, Vec3 at, float scale,
                      GameObject* parent = nullptr, int order = PlayScene::kLayerCounter) {
    GameObject& frame =
        kit::SceneKit::pictureNode(engine, std::move(name), path, at, order, parent, scale);
    const auto* image = frame.getComponent<engine::Image>();
    const float width = image && image->sprite ? image->width - 16 : 200;
    return text(engine, "Value", {0, kCounterValueY * scale, 0}, &frame, kCounterTextSize * scale,
                width, order + 2, kCounterInk);
}

// Lamps named "Image0".. under a selector, in a row.
void selectorLamps(Engine& engine, GameObject& selector, std::initializer_list<const char*> cells) {
    int i = 0;
    const float left = -60.0f * static_cast<float>(cells.size() - 1);
    for (const char* cell : cells) {
        GameObject& lamp = kit::SceneKit::pictureNode(
            engine, "Image" + std::to_string(i), std::string("Sprites/selector/") + cell + "_lamp",
            {left + 120.0f * static_cast<float>(i), 0, 0}, PlayScene::kLayerSelector, &selector);
        lamp.addComponent<presentation::Lamp>();
        ++i;
    }
}

// The inactive template of a butterfly piece: tagged, at the piece scale, with a picture that
// starts clear.
template <class Piece>
GameObject& pieceTemplate(Engine& engine, std::string name, std::string tag) {
    GameObject& piece = kit::SceneKit::node(engine, std::move(name), {0, 0, -200});
    piece.setActive(false);
    piece.setTag(std::move(tag));
    piece.transform().localScale = {PlayScene::kPieceScale, PlayScene::kPieceScale, 1};
    auto& r = piece.addComponent<engine::SpriteRenderer>();
    r.sortingOrder = PlayScene::kLayerButterfly;
    r.color.a = 0;
    piece.addComponent<Piece>();
    return piece;
}

}  // namespace

void PlayScene::build(Engine& engine) {
    shell::ShellScenes::createCamera(engine);

    // Background: a tintable colour under the night garden.
    GameObject& back = kit::SceneKit::pictureNode(
        engine, "backimagepanel", "Sprites/cabinet/backimagepanel", {}, kLayerBackColor);
    back.getComponent<engine::Image>()->color = Color::black();
    GameObject& garden = kit::SceneKit::pictureNode(
        engine, "backpanel", "Sprites/cabinet/backpanel", {}, kLayerBackPanel);
    auto& backpanel = garden.addComponent<presentation::LowerPanels>();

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

    GameObject& complete = kit::SceneKit::pictureNode(
        engine, "PanelComplete", "Sprites/panels/complete", {kCompleteX, kTopRow3Y, 0},
        kLayerCounter, nullptr, kCompleteScale);
    for (int k = 0; k < 9; ++k) {
        const float x = (44.0f + 64.0f * static_cast<float>(k) - 300.0f) * kCompleteScale;
        GameObject& lamp =
            kit::SceneKit::pictureNode(engine, "Imagecomp" + std::to_string(k),
                                       "Sprites/panels/complete_lamp" + std::to_string(k + 1),
                                       {x, 0, 0}, kLayerLamp, &complete, kCompleteScale);
        lamp.addComponent<presentation::Lamp>();
    }
    GameObject& seven = kit::SceneKit::pictureNode(
        engine, "Panel7bingo", "Sprites/panels/sevenbingo", {kSevenBingoX, kTopRow3Y, 0},
        kLayerCounter, nullptr, kSevenBingoScale);
    for (int k = 0; k < 9; ++k) {
        const float x = static_cast<float>(k % 3 - 1) * 92.0f * kSevenBingoScale;
        const float y = static_cast<float>(1 - k / 3) * 92.0f * kSevenBingoScale;
        GameObject& cell =
            kit::SceneKit::node(engine, "Panel7b" + std::to_string(k), {x, y, 0}, &seven);
        GameObject& image =
            kit::SceneKit::pictureNode(engine, "Image", "Sprites/reel/b0", {}, kLayerLamp, &cell,
                                       84.0f / 140.0f * kSevenBingoScale);
        image.addComponent<presentation::Lamp>();
    }
    GameObject& superPanel =
        kit::SceneKit::pictureNode(engine, "PanelSuper", "Sprites/panels/super", {0, kSuperY, 0},
                                   kLayerCounter, nullptr, 0.7f);
    std::array<presentation::Lamp*, 10> superLamps{};
    for (int k = 0; k < 10; ++k) {
        const float x = (50.0f + 60.0f * static_cast<float>(k) - 320.0f) * 0.7f;
        GameObject& lamp = kit::SceneKit::pictureNode(engine, "imagesuper" + std::to_string(k),
                                                      "Sprites/panels/super_lamp", {x, 0, 0},
                                                      kLayerLamp, &superPanel, 0.7f);
        superLamps[static_cast<std::size_t>(k)] = &lamp.addComponent<presentation::Lamp>();
    }

    // --- the button deck ---
    GameObject& deck = kit::SceneKit::pictureNode(engine, "sitapanel", "Sprites/cabinet/lowerpanel",
                                                  {0, -398, 0}, kLayerDeck);
    auto& lower = deck.addComponent<presentation::LowerPanels>();
    auto* lampBet =
        button(engine, "BetButton", "Sprites/ui/button_bet", {-245, -300, 0}, "OnClickBetButton");
    auto* lampAuto = button(engine, "AutoButton", "Sprites/ui/button_auto", {-105, -300, 0},
                            "OnClickAutoButton");
    auto* lampDouble = button(engine, "DoubleButton", "Sprites/ui/button_double", {48, -300, 0},
                              "OnClickdoubleButton", nullptr, kLayerButton, 0.85f);
    auto* lampStart = button(engine, "StartButton", "Sprites/ui/button_start", {215, -322, 0},
                             "OnClickStartButton");
    GameObject* stop = nullptr;
    button(engine, "StopButton", "Sprites/ui/button_stop", {215, -322, 0}, "OnClickstopButton",
           nullptr, kLayerButton + 2, 1, &stop);
    stop->setActive(false);
    auto* lampShop = button(engine, "ShopButton", "Sprites/ui/button_shop", {-235, -420, 0},
                            "OnClickShopButton");
    auto* lampData = button(engine, "DataButton", "Sprites/ui/button_data", {-80, -420, 0},
                            "OnClickMydataButton");
    auto* lampBingo = button(engine, "BingoButton", "Sprites/ui/button_bingo", {70, -420, 0},
                             "OnClickBingoButton");
    auto* lampOther = button(engine, "OtherAppButton", "Sprites/ui/button_other_apps",
                             {-160, -505, 0}, "OnClickOtherAppButton");
    auto* lampFree = button(engine, "FreeCreditsButton", "Sprites/ui/button_free_credits",
                            {120, -505, 0}, "OnClickFreeCreditsButton");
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
                               "OnClickCollectButton", &dpanel, kLayerDouble + 1, 1.2f);
    auto* lampChallenge =
        button(engine, "ChallengeButton", "Sprites/ui/button_challenge", {150, -55, 0},
               "OnClickChallengeButton", &dpanel, kLayerDouble + 1, 1.2f);
    std::array<presentation::Lamp*, 3> you{}, dealer{};
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        // Under and over each middle-row reel; positions are in the panel's frame.
        GameObject* youButton = nullptr;
        you[static_cast<std::size_t>(i)] =
            button(engine, "YouButton" + n, "Sprites/ui/button_you" + n,
                   {reels::ReelPrefabs::reelCentre(i).x, -118 + 398, 0}, "OnClickYouButton" + n,
                   &dpanel, kLayerDouble + 1, 1, &youButton);
        kit::SceneKit::touchArea(*youButton);
        GameObject& d = kit::SceneKit::pictureNode(
            engine, "Dealer" + n, "Sprites/ui/marker_dealer",
            {reels::ReelPrefabs::reelCentre(i).x, 118 + 398, 0}, kLayerDouble + 1, &dpanel);
        GameObject& lit = kit::SceneKit::pictureNode(
            engine, "Lamp", "Sprites/ui/marker_dealer_lamp", {}, kLayerDoubleLamp, &d);
        dealer[static_cast<std::size_t>(i)] = &lit.addComponent<presentation::Lamp>();
    }

    // --- presentations that the features start (idle in a plain round) ---
    GameObject& rouletteObject = kit::SceneKit::pictureNode(
        engine, "roulet", "Sprites/parts/roulette", {0, 0, 0}, kLayerSelector);
    // The wheel is only drawn while a roulette runs; its angle stays saved either way.
    rouletteObject.getComponent<engine::Image>()->setEnabled(false);
    auto& roulette = rouletteObject.addComponent<presentation::RouletteWheelView>();
    GameObject& g3579Object = kit::SceneKit::node(engine, "g3579", {0, -100, 0});
    auto& g3579 = g3579Object.addComponent<presentation::FreeGameCount3579Selector>();
    selectorLamps(engine, g3579Object, {"count_3", "count_5", "count_7", "count_9"});
    GameObject& g5720Object = kit::SceneKit::node(engine, "g5720", {0, -100, 0});
    auto& g5720 = g5720Object.addComponent<presentation::FreeGameCount5720Selector>();
    selectorLamps(engine, g5720Object, {"count20_5", "count20_7", "count20_20"});
    GameObject& oddsObject = kit::SceneKit::node(engine, "oddsselect", {0, 100, 0});
    auto& odds = oddsObject.addComponent<presentation::MultiplierSelector>();
    selectorLamps(engine, oddsObject, {"odds_x1", "odds_x2", "odds_x3", "odds_x5"});
    // No round of this game starts a count selector: they stay off the screen (their idle
    // answers are fields, read whether the object shows or not).
    g3579Object.setActive(false);
    g5720Object.setActive(false);
    oddsObject.setActive(false);

    // --- butterflies and coins (templates, inactive) ---
    GameObject& mb01 = pieceTemplate<bingo::ButterflyPiece>(engine, "mb01", "but");
    GameObject& mb02 = pieceTemplate<bingo::DecorativeButterfly>(engine, "mb02", "kazari");
    GameObject& coinObject = kit::SceneKit::node(engine, "coin", {0, -400, -200});
    coinObject.setActive(false);
    // The coin swells as it flies (its scale grows by 0.5 a physics step from 32); the picture is
    // a child at 1/32 so that it starts at its own 64 px.
    coinObject.transform().localScale = {32, 32, 1};
    coinObject.addComponent<engine::RigidBody>();
    coinObject.addComponent<presentation::PayoutCoin>();
    {
        GameObject& face = kit::SceneKit::pictureNode(engine, "Face", "Sprites/parts/coin", {},
                                                      kLayerCoin, &coinObject);
        face.transform().localScale = {1.0f / 32, 1.0f / 32, 1};
    }

    // --- messages and banners ---
    GameObject& infoObject = kit::SceneKit::node(
        engine, "info", {presentation::InfoBar::kStartX, presentation::InfoBar::kStartY, 0});
    auto& infoBar = infoObject.addComponent<presentation::InfoBar>();
    infoBar.imgstring =
        &kit::SceneKit::picture(engine, infoObject, "Sprites/rogo/selectyourreel", kLayerInfo);
    infoBar.imgstring->setEnabled(false);
    GameObject& info2Object = kit::SceneKit::node(engine, "info2", {0, -228, 0});
    auto& notice = info2Object.addComponent<presentation::BlinkingNotice>();
    notice.img =
        &kit::SceneKit::picture(engine, info2Object, "Sprites/rogo/something happen", kLayerBanner);
    notice.img->setEnabled(false);
    GameObject& dispwinObject = kit::SceneKit::node(engine, "dispwin", {0, 160, 0});
    auto& banner = dispwinObject.addComponent<presentation::DoubleResultBanner>();
    banner.picture =
        &kit::SceneKit::picture(engine, dispwinObject, "Sprites/rogo/win", kLayerBanner);
    dispwinObject.setActive(false);
    GameObject& bigwinObject = kit::SceneKit::pictureNode(engine, "bigwin", "Sprites/parts/bigwin",
                                                          {0, 0, 0}, kLayerBigwin);
    bigwinObject.addComponent<presentation::BigWinPicture>();
    bigwinObject.setActive(false);

    // --- "Image1000": outside the bingo panel, so it is found whatever the panel does ---
    GameObject& drop = kit::SceneKit::pictureNode(engine, "Image1000", "Sprites/bingo/1000",
                                                  {0, 1000, 0}, kLayer1000);
    auto& drop1000 = drop.addComponent<bingo::ThousandDrop>();

    // --- the bingo panel (closed until the draw or the BINGO button opens it) ---
    GameObject& bingoParent = kit::SceneKit::pictureNode(
        engine, "PanelBingo", "Sprites/bingo/panel", {0, 1500, 0}, kLayerBingo);
    bingoParent.getComponent<engine::Image>()->raycastTarget = true;
    auto& bingoPanel = bingoParent.addComponent<bingo::BingoPanelSlide>();
    bingoPanel.lines = block.manager;
    GameObject& cardObject = kit::SceneKit::pictureNode(engine, "BingoCard", "Sprites/bingo/card",
                                                        {0, 90, 0}, kLayerBingo + 1, &bingoParent);
    auto& card = cardObject.addComponent<bingo::BingoBoard>();
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 5; ++j) {
            const int n = i * 5 + j;
            GameObject& cell = kit::SceneKit::node(
                engine, "Panel " + std::to_string(n),
                {96.0f * static_cast<float>(j) - 195.0f, 164.0f - 96.0f * static_cast<float>(i), 0},
                &cardObject);
            kit::SceneKit::pictureNode(engine, "Image",
                                       n == 12 ? "Sprites/bingo/cell_free" : "Sprites/bingo/cell",
                                       {}, kLayerBingo + 2, &cell);
            text(engine, "Text", {0, -2, 0}, &cell, 40, 90, kLayerBingo + 3);
        }
    }
    GameObject& history = kit::SceneKit::pictureNode(engine, "PanelHistry", "Sprites/bingo/history",
                                                     {0, -265, 0}, kLayerBingo + 1, &bingoParent);
    for (int k = 0; k < 5; ++k)
        text(engine, "Text " + std::to_string(k), {-206.0f + 103.0f * static_cast<float>(k), 0, 0},
             &history, 36, 90, kLayerBingo + 3, Color::black());
    card.PanelHistry = &history;
    card.disp1000 = &drop;
    engine::Text& drawnNumber = counter(engine, "CounterBingo", "Sprites/ui/counter_bingo",
                                        {-110, -360, 0}, 1.0f, &bingoParent, kLayerBingo + 1);
    auto& draw = drawnNumber.gameObject().addComponent<bingo::BingoDrawCounter>();
    draw.bingo = &cardObject;
    draw.ctnum = &drawnNumber;
    GameObject* bingoReturn = nullptr;
    button(engine, "BingoRetButton", "Sprites/ui/button_bingo_return", {150, -360, 0},
           "OnClickBingoRetButton", &bingoParent, kLayerBingo + 1, 1, &bingoReturn);
    kit::SceneKit::touchArea(*bingoReturn);
    bingoParent.setActive(false);

    // --- the play controller, last ---
    auto& screen = kit::SceneKit::screen<GameScreen>(engine, GameScreen::kSceneName);
    screen.reelmanager = &reelManager;
    screen.paneldouble = &dpanel;
    screen.sitapanel = &lower;
    screen.backpanel = &backpanel;
    screen.cover = covers;
    screen.coin = &coinObject;
    screen.minib = &mb01;
    screen.minib2 = &mb02;
    screen.imageauto = lampAuto;
    screen.imageshop = lampShop;
    screen.imagestart = lampStart;
    screen.imagebet = lampBet;
    screen.imagedatas = lampData;
    screen.imageotherapp = lampOther;
    screen.imagefree = lampFree;
    screen.imagedouble = lampDouble;
    screen.imagebuttonbingo = lampBingo;
    screen.imagecollect = lampCollect;
    screen.imagechallenge = lampChallenge;
    screen.imageyou = you;
    screen.imaged = dealer;
    screen.stopbutton = stop;
    screen.textcredit = &credit;
    screen.textbet = &bet;
    screen.textwin = &win;
    screen.textfreegame = &freegame;
    screen.textchancegame = &chance;
    screen.textoriginalwin = &originalWin;
    screen.textdoubletry = &doubleTry;
    screen.textdaycountdown = &days;
    screen.sokudo = &speed;
    screen.panels.panel7bingo = &seven;
    screen.panels.panelComplete = &complete;
    screen.panels.imagesuper = superLamps;

    PlayStage& stage = screen.stage;
    stage.minib = &mb01;
    stage.bingoparent = &bingoParent;
    stage.bingoPanel = &bingoPanel;
    stage.bingoct = &draw;
    stage.bingoCard = &card;
    stage.image1000 = &drop1000;
    stage.roulet = &roulette;
    stage.g3579 = &g3579;
    stage.g5720 = &g5720;
    stage.oddsselect = &odds;
    stage.info = &infoBar;
    stage.info2 = &notice;
    stage.dispwin = &banner;
    stage.bigwin = &bigwinObject;
    stage.stopbutton = stop;
    stage.backimage = back.getComponent<engine::Image>();
}

}  // namespace nf::session
