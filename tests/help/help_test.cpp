// The help, the settings and the out-of-credits hint on the real play screen: the prizes the help
// shows come from the pay tables at the bet, opening it writes nothing and is refused during a
// round, its keys and swipes scroll and turn it; the settings reach the sound at once, live in
// their own table across launches and never in the saved game; hiding the window holds the sound;
// a START the balance cannot cover points at the shop's service coins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "help/auto_play_notice.h"
#include "help/credit_hint.h"
#include "help/help_pages.h"
#include "help/help_panel.h"
#include "help/help_prefabs.h"
#include "help/settings_panel.h"
#include "kit/game_settings.h"
#include "platform/engine/text.h"
#include "play_fixture.h"
#include "record/shop_screen_state.h"
#include "reels/reel_consts.h"

namespace nf::session::testing {
namespace {

using help::HelpPages;
using reels::ReelConsts;

// Every line of every page, joined.
std::string allText(const std::vector<help::HelpPage>& pages) {
    std::string all;
    for (const auto& p : pages) {
        all += p.title + " ";
        for (const auto& l : p.lines)
            all += l + " ";
    }
    return all;
}

// The words of the row whose pictures are `pictures` on page `page` ("" when there is none).
std::string rowWords(const help::HelpPage& page, const std::vector<std::string>& pictures) {
    for (std::size_t i = 0; i < page.lines.size(); ++i)
        if (page.pictures.at(i) == pictures)
            return page.lines[i];
    return "";
}

std::vector<std::string> times(int n, const std::string& picture) {
    return std::vector<std::string>(static_cast<std::size_t>(n), "Sprites/reel/" + picture);
}

TEST(HelpPages, PrizesAreThePayTablesAtTheBetBesideTheSymbolsPictures) {
    struct Case {
        int bet;
        std::size_t page;
        std::vector<std::string> pictures;
        std::string expect;
    };
    // Blue seven line 20 per 8 bet; three butterflies of kind 9 270 more per 8; nine sevens 500
    // per credit, three 2 per credit; three cherries 1 per 8 bet.
    const std::vector<std::string> sevens = {"Sprites/reel/r7", "Sprites/reel/b7"};
    for (const Case& c :
         {Case{8, 0, times(3, "b7"), "20"}, Case{80, 0, times(3, "b7"), "200"},
          Case{16, 0, times(3, "b09"), "+540"}, Case{24, 0, times(3, "cherry"), "3"},
          Case{8, 0, {"Sprites/reel/r7", "Sprites/reel/b7", "Sprites/reel/r7"}, "10 (red"},
          Case{8, 0, {"Sprites/reel/b01", "Sprites/reel/b05", "Sprites/reel/b09"}, "30 (any"},
          Case{8, 1, sevens, "9: 4000"}, Case{80, 1, sevens, "3: 160"},
          Case{8, 1, times(1, "wm"), "9: 1200"}}) {
        SCOPED_TRACE(c.expect);
        const std::string words = rowWords(HelpPages::make(c.bet).at(c.page), c.pictures);
        EXPECT_NE(words.find(c.expect), std::string::npos) << words;
    }
    EXPECT_EQ(HelpPages::linePrize(1, 16), ReelConsts::kLinePays[1][1] * 2);
    EXPECT_EQ(HelpPages::blockPrize(0, 3, 8), ReelConsts::kBlockPays[0][7] * 8);
    EXPECT_EQ(HelpPages::blockPrize(4, 3, 8), 0);  // three melons pay nothing on the block
    const std::string all = allText(HelpPages::make(8));
    EXPECT_NE(all.find("50 free service coins once every 4 hours"), std::string::npos);
    // The symbols are told by their pictures and names, never by the codes of the rules.
    for (const char* code : {"B7", "R7", "WM", "DIA", "BUTTERFLY 1", "ANY 7"})
        EXPECT_EQ(all.find(code), std::string::npos) << code;
    // The duel's rank order is the codes' own: blank lowest, then up to butterfly 9.
    const auto order = HelpPages::rankOrder();
    ASSERT_EQ(order.size(), 20u);
    EXPECT_EQ(order.front(), ReelConsts::Z_B);
    EXPECT_EQ(order[1], ReelConsts::Z_CHERRY);
    EXPECT_EQ(order[9], ReelConsts::Z_B7);
    EXPECT_EQ(order[10], ReelConsts::Z_GARDEN);
    EXPECT_EQ(order.back(), ReelConsts::butterfly(9));
    // ... and the double-up's page draws them in that order, the blank said in words.
    std::vector<std::string> drawn;
    const help::HelpPage duel = HelpPages::make(8).at(4);
    for (const auto& row : duel.pictures)
        drawn.insert(drawn.end(), row.begin(), row.end());
    ASSERT_EQ(drawn.size(), 19u);
    EXPECT_EQ(drawn.front(), "Sprites/reel/cherry");
    EXPECT_EQ(drawn[9], "Sprites/reel/sanagi");
    EXPECT_EQ(drawn.back(), "Sprites/reel/b09");
}

TEST(HelpPages, EveryLineFitsTheBox) {
    for (const auto& page : HelpPages::make(80)) {
        ASSERT_EQ(page.pictures.size(), page.lines.size()) << page.title;
        for (std::size_t i = 0; i < page.lines.size(); ++i) {
            const std::size_t columns =
                HelpPages::kColumns - HelpPages::kPictureColumns * page.pictures[i].size();
            std::size_t from = 0;
            for (std::size_t at = 0; at <= page.lines[i].size(); ++at) {
                if (at < page.lines[i].size() && page.lines[i][at] != '\n')
                    continue;
                EXPECT_LE(at - from, columns) << page.lines[i];
                from = at + 1;
            }
        }
    }
    EXPECT_EQ(HelpPages::wrap("aa bb cc", 5, " "), (std::vector<std::string>{"aa bb", " cc"}));
}

TEST(HelpPages, KeysWhereThereIsAKeyboardTouchWordsOnATouchScreen) {
    const std::string keys = allText(HelpPages::make(8, false));
    const std::string touch = allText(HelpPages::make(8, true));
    for (const char* said :
         {"keys 1, 2, 3", "BINGO (or G)", "Esc", "Page Up", "F11", "press SERVICE"}) {
        EXPECT_NE(keys.find(said), std::string::npos) << said;
        EXPECT_EQ(touch.find(said), std::string::npos) << said;
    }
    for (const char* said : {"Tap YOU", "swipe up and down", "tap SERVICE", "TOUCH"})
        EXPECT_NE(touch.find(said), std::string::npos) << said;
    EXPECT_EQ(HelpPages::make(8, true).size(), HelpPages::make(8, false).size());
    EXPECT_NE(help::CreditHint::text(3, 0, true).find("TAP SHOP"), std::string::npos);
    EXPECT_NE(help::CreditHint::text(20, 0, false).find("PRESS BET"), std::string::npos);
}

TEST(Help, AFingerOnTheScreenTurnsTheWordsToTouchAndAKeyBackToKeys) {
    Cabinet c(16);
    c.boot();
    c.frames(40);
    GameScreen& s = c.screen();
    using T = engine::InputEvent::Type;
    EXPECT_FALSE(c.engine.touchInput());  // a window: keys, until a finger says otherwise
    // A click with the mouse changes nothing; a finger's tap on the "?" does.
    const engine::Vec2 at = c.engine.worldToScreen(help::HelpPrefabs::kHelpButtonAt);
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    c.engine.pushInput({T::PointerDown, 5, 5});
    c.engine.pushInput({T::PointerUp, 5, 5});
    c.frames(1);
    EXPECT_FALSE(c.engine.touchInput());
    c.engine.pushInput({.type = T::PointerDown, .x = x, .y = y, .touch = true});
    c.engine.pushInput({.type = T::PointerUp, .x = x, .y = y, .touch = true});
    c.frames(1);
    ASSERT_TRUE(s.helpControls.helpPanel->isOpen());
    EXPECT_TRUE(c.engine.touchInput());
    EXPECT_EQ(s.helpControls.helpPanel->pages().back().title, "TOUCH");
    EXPECT_EQ(s.helpControls.helpPanel->more->text, "MORE BELOW - SWIPE UP");
    // A key: the help (opened again) names the keys.
    c.engine.pushInput({T::KeyDown, 0, 0, engine::Key::Escape});
    c.frames(1);
    ASSERT_FALSE(s.helpControls.helpPanel->isOpen());
    EXPECT_FALSE(c.engine.touchInput());
    ASSERT_TRUE(c.press("OnClickHelpButton"));
    EXPECT_EQ(s.helpControls.helpPanel->pages().back().title, "KEYS");
    EXPECT_EQ(s.helpControls.helpPanel->more->text, "MORE BELOW - DOWN ARROW");
}

// The record as the store holds it.
std::string storedRecord(Cabinet& c) {
    return c.prefs.getString("SDG_GamePlay").value_or("");
}

TEST(Help, OpensBetweenRoundsOnlyWritesNothingAndTakesThePresses) {
    Cabinet c(5);
    c.boot();
    c.frames(40);
    ASSERT_EQ(c.rec().state, record::RoundState::Ready);
    GameScreen& s = c.screen();
    ASSERT_NE(s.helpControls.helpPanel, nullptr);
    const std::string before = storedRecord(c);
    const int saves = c.saves();
    const int credit = c.save().credit;

    ASSERT_TRUE(c.press("OnClickHelpButton"));
    EXPECT_TRUE(s.helpControls.helpPanel->isOpen());
    EXPECT_EQ(s.helpControls.helpPanel->pages().size(), 10u);
    // The pay table's first rows draw three butterflies, then three blue sevens.
    const std::vector<std::string> shown = s.helpControls.helpPanel->shownPictures();
    ASSERT_GE(shown.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(shown.begin() + 3, shown.begin() + 6), times(3, "b7"));
    // Presses of the deck are taken and ignored under it: START does not start.
    EXPECT_TRUE(c.press("OnClickStartButton"));
    EXPECT_TRUE(c.press("OnClickShopButton"));
    c.frames(120);
    EXPECT_EQ(c.rec().state, record::RoundState::Ready);
    EXPECT_EQ(c.engine.activeSceneName(), GameScreen::kSceneName);
    ASSERT_TRUE(c.press("OnClickHelpNextButton"));
    EXPECT_EQ(s.helpControls.helpPanel->page(), 1);
    ASSERT_TRUE(c.press("OnClickHelpCloseButton"));
    EXPECT_FALSE(s.helpControls.helpPanel->isOpen());
    EXPECT_EQ(c.saves(), saves);
    EXPECT_EQ(storedRecord(c), before);
    EXPECT_EQ(c.save().credit, credit);

    // With auto play on, and during a spin, it stays shut.
    c.rec().autoPlay = true;
    c.press("OnClickHelpButton");
    EXPECT_FALSE(s.helpControls.helpPanel->isOpen());
    c.rec().autoPlay = false;
    ASSERT_TRUE(c.press("OnClickStartButton"));
    c.frames(2);
    c.press("OnClickHelpButton");
    EXPECT_FALSE(s.helpControls.helpPanel->isOpen());
}

TEST(Help, TheHelpButtonAnswersATapAllOverItsTouchArea) {
    Cabinet c(12);
    c.boot();
    c.frames(40);
    GameScreen& s = c.screen();
    auto tap = [&](engine::Vec3 world) {
        const engine::Vec2 px = c.engine.worldToScreen(world);
        const int x = static_cast<int>(std::lround(px.x)), y = static_cast<int>(std::lround(px.y));
        c.engine.pushInput({engine::InputEvent::Type::PointerDown, x, y});
        c.engine.pushInput({engine::InputEvent::Type::PointerUp, x, y});
        c.frames(1);
    };
    const float half = help::HelpPrefabs::kTouchSize / 2 - 2;
    for (float dx : {-half, 0.0f, half}) {
        for (float dy : {-half, 0.0f, half}) {
            SCOPED_TRACE(std::to_string(dx) + "," + std::to_string(dy));
            const engine::Vec3 h = help::HelpPrefabs::kHelpButtonAt;
            tap({h.x + dx, h.y + dy, 0});
            EXPECT_TRUE(s.helpControls.helpPanel->isOpen());
            ASSERT_TRUE(c.press("OnClickHelpCloseButton"));
        }
    }
}

TEST(Help, KeysAndSwipesScrollAndTurnThePages) {
    Cabinet c(6);
    c.boot();
    c.frames(40);
    GameScreen& s = c.screen();
    c.engine.pushInput({engine::InputEvent::Type::KeyDown, 0, 0, engine::Key::F1});
    c.frames(1);
    ASSERT_TRUE(s.helpControls.helpPanel->isOpen());
    ASSERT_GT(s.helpControls.helpPanel->lastFirstLine(), 0)
        << "the first page should need scrolling";
    auto key = [&](engine::Key k) {
        c.engine.pushInput({engine::InputEvent::Type::KeyDown, 0, 0, k});
        c.frames(1);
    };
    key(engine::Key::Down);
    key(engine::Key::Down);
    EXPECT_EQ(s.helpControls.helpPanel->firstLine(), 2);
    key(engine::Key::Up);
    EXPECT_EQ(s.helpControls.helpPanel->firstLine(), 1);
    key(engine::Key::Space);  // not START while the help is open
    EXPECT_EQ(c.rec().state, record::RoundState::Ready);
    // A finger dragged up by three lines over the text scrolls three lines on.
    const engine::Vec2 from = c.engine.worldToScreen({0, 0, 0});
    const int step = static_cast<int>(
        std::lround(from.y - c.engine.worldToScreen({0, help::HelpPanel::kLineHeight, 0}).y));
    using T = engine::InputEvent::Type;
    const int x = static_cast<int>(from.x), y = static_cast<int>(from.y);
    c.engine.pushInput({T::PointerDown, x, y});
    c.engine.pushInput({T::PointerMove, x, y - 2 * step});
    c.engine.pushInput({T::PointerMove, x, y - 3 * step - 2});
    c.engine.pushInput({T::PointerUp, x, y - 3 * step - 2});
    c.frames(1);
    EXPECT_EQ(s.helpControls.helpPanel->firstLine(),
              std::min(4, s.helpControls.helpPanel->lastFirstLine()));
    c.engine.pushInput({T::PointerDown, x, y});
    c.engine.pushInput({T::PointerMove, x, y + 9 * step});
    c.engine.pushInput({T::PointerUp, x, y + 9 * step});
    c.frames(1);
    EXPECT_EQ(s.helpControls.helpPanel->firstLine(),
              0);  // dragged down: back to the top, no further
    key(engine::Key::Right);
    EXPECT_EQ(s.helpControls.helpPanel->page(), 1);
    EXPECT_EQ(s.helpControls.helpPanel->firstLine(), 0);
    key(engine::Key::PageUp);
    key(engine::Key::Left);
    EXPECT_EQ(s.helpControls.helpPanel->page(), 9);  // round to the last page
    key(engine::Key::Escape);
    EXPECT_FALSE(s.helpControls.helpPanel->isOpen());
}

engine::AudioSource* music(Cabinet& c) {
    return c.sound().BGM_DOUBLE;
}

TEST(Settings, TakeEffectAtOnceLiveInTheirOwnTableAndSurviveALaunch) {
    TempStore file;
    {
        Cabinet c(7, file.path.string());
        c.boot();
        c.frames(40);
        GameScreen& s = c.screen();
        const std::string record = storedRecord(c);
        const int saves = c.saves();
        EXPECT_EQ(music(c)->gain(), 1.0f);
        c.engine.pushInput({engine::InputEvent::Type::KeyDown, 0, 0, engine::Key::Escape});
        c.frames(1);
        ASSERT_TRUE(s.helpControls.settingsPanel->isOpen());
        ASSERT_TRUE(c.press("OnClickSettingsMusicButton"));
        EXPECT_EQ(music(c)->gain(), 0.0f);
        EXPECT_EQ(c.sound().SE_MENU_OK->gain(), 1.0f);
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(c.press("OnClickSettingsVolumeDownButton"));
        EXPECT_FLOAT_EQ(c.sound().SE_MENU_OK->gain(), 0.7f);
        ASSERT_TRUE(c.press("OnClickSettingsFrameTimeButton"));
        c.frames(1);
        EXPECT_FALSE(s.speedText->enabled());
        EXPECT_TRUE(c.press("OnClickBetButton"));  // taken and ignored under the panel
        EXPECT_EQ(c.rec().bet, 8);
        c.engine.pushInput({engine::InputEvent::Type::KeyDown, 0, 0, engine::Key::Escape});
        c.frames(1);
        EXPECT_FALSE(s.helpControls.settingsPanel->isOpen());
        // The saved game is as it was: no save, the same record.
        EXPECT_EQ(c.saves(), saves);
        EXPECT_EQ(storedRecord(c), record);
        EXPECT_FALSE(c.prefs.hasKey(kit::GameSettings::kMusicKey));
    }
    Cabinet again(8, file.path.string());
    again.boot();
    again.frames(2);
    EXPECT_EQ(music(again)->gain(), 0.0f);
    EXPECT_FLOAT_EQ(again.sound().SE_MENU_OK->gain(), 0.7f);
    EXPECT_FALSE(again.screen().speedText->enabled());
}

TEST(Settings, AValueStepsOnlyByItsOwnKeysAndNeverWraps) {
    Cabinet c(13);
    c.engine.setScreenSize(390, 844);  // a phone, in CSS pixels
    c.boot();
    c.frames(40);
    GameScreen& s = c.screen();
    ASSERT_TRUE(c.press("OnClickSettingsButton"));
    c.frames(1);
    auto volume = [&] { return kit::SoundSettings::current(c.launch).volume; };
    auto tap = [&](engine::Vec2 world) {
        const engine::Vec2 px = c.engine.worldToScreen({world.x, world.y, 0});
        const int x = static_cast<int>(std::lround(px.x)), y = static_cast<int>(std::lround(px.y));
        c.engine.pushInput({engine::InputEvent::Type::PointerDown, x, y});
        c.engine.pushInput({engine::InputEvent::Type::PointerUp, x, y});
        c.frames(1);
    };
    auto centre = [&](const char* name) {
        const engine::Vec3 p = c.engine.find(name)->transform().position();
        return engine::Vec2{p.x, p.y};
    };
    const engine::Vec2 down = centre("SettingsVolumeDown"), up = centre("SettingsVolumeUp");
    ASSERT_EQ(volume(), kit::GameSettings::kVolumeSteps);
    // "+" at full volume stays there; every part of the keys' areas presses them.
    tap(up);
    EXPECT_EQ(volume(), kit::GameSettings::kVolumeSteps);
    const float half = help::HelpPrefabs::kTouchSize / 2 - 1;
    int expect = volume();
    for (const engine::Vec2 d : {engine::Vec2{-half, -half}, engine::Vec2{half, half},
                                 engine::Vec2{-half, half}, engine::Vec2{half, -half}}) {
        tap({down.x + d.x, down.y + d.y});
        EXPECT_EQ(volume(), --expect);
    }
    // A finger 21 px (on a 390 px phone) beside "-", or between the rows, changes nothing.
    const float px21 = c.engine.screenToWorld(21, 0).x - c.engine.screenToWorld(0, 0).x;
    const auto before = kit::SoundSettings::current(c.launch);
    tap({down.x - help::HelpPrefabs::kTouchSize / 2 - px21, down.y});
    tap({0, down.y + help::SettingsPanel::Layout::kRowPitch / 2});
    tap({0, down.y - help::SettingsPanel::Layout::kRowPitch / 2});
    EXPECT_EQ(kit::SoundSettings::current(c.launch), before);
    // The row's own handler (a script, Enter on the row) only chooses it.
    ASSERT_TRUE(c.press("OnClickSettingsVolumeButton"));
    EXPECT_EQ(volume(), expect);
    EXPECT_EQ(s.helpControls.settingsPanel->cursor(), help::SettingsPanel::Volume);
    for (int i = 0; i < kit::GameSettings::kVolumeSteps + 2; ++i)
        ASSERT_TRUE(c.press("OnClickSettingsVolumeDownButton"));
    EXPECT_EQ(volume(), 0);
    EXPECT_EQ(s.helpControls.settingsPanel->values[help::SettingsPanel::Volume]->text, "0%");
}

TEST(Settings, AStoreWithoutThemGivesTheDefaultsAndMTogglesAllSound) {
    Cabinet c(9);
    c.boot();
    c.frames(40);
    EXPECT_EQ(kit::SoundSettings::current(c.launch), kit::GameSettings{});
    EXPECT_TRUE(c.screen().speedText->enabled());
    EXPECT_EQ(c.sound().SE_PAY_02->gain(), 1.0f);
    c.engine.pushInput({engine::InputEvent::Type::KeyDown, 0, 0, engine::Key::M});
    c.frames(1);
    EXPECT_EQ(music(c)->gain(), 0.0f);
    EXPECT_EQ(c.sound().SE_PAY_02->gain(), 0.0f);
    // What plays while muted reaches the device silent.
    c.sound().SE_PAY_02->play();
    bool heardSilent = false;
    for (const auto& [id, v] : c.audio.voices)
        if (v.clip == c.sound().SE_PAY_02->clip && v.endsAt > 0)
            heardSilent = v.volume == 0.0f;
    EXPECT_TRUE(heardSilent);
    EXPECT_EQ(c.sound().SE_PAY_02->volume(), 1.0f);  // the game's own volume is kept
    ASSERT_TRUE(c.press("OnClickMuteButton"));
    EXPECT_EQ(c.sound().SE_PAY_02->gain(), 1.0f);
}

TEST(Settings, AHiddenWindowHoldsTheSoundAndItsReturnLetsItGo) {
    Cabinet c(10);
    c.boot();
    c.frames(10);
    EXPECT_FALSE(c.audio.paused());
    c.engine.pushInput({engine::InputEvent::Type::Hidden});
    c.frames(1);
    EXPECT_TRUE(c.audio.paused());
    const double t = c.engine.time();
    c.frames(30);
    EXPECT_GT(c.engine.time(), t);  // the game goes on
    c.engine.pushInput({engine::InputEvent::Type::Shown});
    c.frames(1);
    EXPECT_FALSE(c.audio.paused());
}

TEST(CreditHint, AStartTheBalanceCannotCoverPointsAtTheServiceCoins) {
    Cabinet c(11);
    c.boot();
    c.frames(40);
    // Back from a spin that left too little: idle, waiting for credit to cover the bet.
    c.save().credit = 5;
    c.rec().state = record::RoundState::Gameover;
    c.frames(10);
    ASSERT_EQ(c.rec().state, record::RoundState::Gameover);
    GameScreen& s = c.screen();
    ASSERT_TRUE(c.press("OnClickStartButton"));
    c.frames(1);
    ASSERT_TRUE(s.helpControls.creditHint->showing());
    EXPECT_NE(s.helpControls.creditHint->words->text.find("NOT ENOUGH CREDITS"), std::string::npos);
    EXPECT_NE(s.helpControls.creditHint->words->text.find("READY NOW"), std::string::npos);
    EXPECT_EQ(c.save().credit, 5);
    // With the coins taken a minute ago, the countdown to the next ones.
    c.launch.state<record::ShopScreenState>().nextServiceTime =
        c.clock.now().addSeconds(4 * 3600 - 60);
    c.frames(1);
    EXPECT_NE(s.helpControls.creditHint->words->text.find("IN 3:59:"), std::string::npos)
        << s.helpControls.creditHint->words->text;
    c.frames(static_cast<int>(help::CreditHint::kShowSeconds * 60) + 5);
    EXPECT_FALSE(s.helpControls.creditHint->showing());

    EXPECT_EQ(help::CreditHint::text(20, 0).rfind("BET TOO HIGH", 0), 0u);
    EXPECT_EQ(help::CreditHint::text(7, 3661).find("IN 1:01:01"),
              help::CreditHint::text(7, 3661).find("IN "));
}

help::AutoPlayNotice& autoPlayNotice(Cabinet& c) {
    return *c.engine.find("AutoPlayNotice")->getComponent<help::AutoPlayNotice>();
}

TEST(AutoPlayNotice, SaysWhyAutoPlayStoppedByItselfAndNothingForThePlayersOwnPress) {
    Cabinet c(14);
    c.boot();
    c.frames(40);
    // Found each time: a round may load the play scene again.
    auto notice = [&]() -> help::AutoPlayNotice& { return autoPlayNotice(c); };
    ASSERT_FALSE(notice().showing());
    // The player's own AUTO, on and off again, says nothing.
    ASSERT_TRUE(c.press("OnClickAutoButton"));
    ASSERT_TRUE(c.rec().autoPlay);
    ASSERT_TRUE(c.press("OnClickAutoButton"));
    c.frames(300);
    EXPECT_FALSE(notice().showing());
    ASSERT_EQ(c.rec().state, record::RoundState::Ready);

    // Enough for one spin: auto play runs out of credit and stops, and says so at rest.
    c.save().credit = 12;
    ASSERT_TRUE(c.press("OnClickAutoButton"));
    int frames = 0;
    while (!notice().showing() && frames < 3000) {
        c.frames(1);
        ++frames;
    }
    ASSERT_TRUE(notice().showing());
    EXPECT_FALSE(c.rec().autoPlay);
    EXPECT_TRUE(c.rec().state == record::RoundState::Gameover ||
                c.rec().state == record::RoundState::Ready);
    EXPECT_EQ(notice().words->text, help::AutoPlayNotice::kNoCreditText);
    c.frames(static_cast<int>(help::AutoPlayNotice::kShowSeconds * 60) + 5);
    EXPECT_FALSE(notice().showing());

    // Said again on the next time; a START the credit cannot cover gets the out-of-credits hint
    // in its place.
    c.rec().win = 0;
    c.save().credit = 12;
    c.frames(10);
    ASSERT_TRUE(c.press("OnClickAutoButton"));
    for (frames = 0; !notice().showing() && frames < 3000; ++frames)
        c.frames(1);
    ASSERT_TRUE(notice().showing());
    c.rec().win = 0;
    ASSERT_TRUE(c.press("OnClickStartButton"));
    c.frames(1);
    EXPECT_TRUE(c.screen().helpControls.creditHint->showing());
    EXPECT_FALSE(notice().showing());
}

TEST(AutoPlayNotice, ADoubleUpEnteredWithAutoPlayOnWaitsForThePlayer) {
    Cabinet c(15);
    c.boot();
    c.frames(40);
    // As after a feature that ended with a win: the duel is offered with auto play still on.
    c.rec().win = 40;
    c.rec().autoPlay = true;
    ASSERT_TRUE(c.press("OnClickdoubleButton"));
    // The play scene is loaded again for the duel: the notice of the new one says it.
    c.frames(60);
    ASSERT_EQ(c.rec().state, record::RoundState::DoubleLottery);
    help::AutoPlayNotice& notice = autoPlayNotice(c);
    ASSERT_TRUE(notice.showing());
    EXPECT_EQ(notice.words->text, help::AutoPlayNotice::kDoubleUpText);
    // It goes once the player answers; auto play takes up again after the duel.
    ASSERT_TRUE(c.press("OnClickCollectButton"));
    c.frames(2);
    EXPECT_FALSE(notice.showing());
}

}  // namespace
}  // namespace nf::session::testing
