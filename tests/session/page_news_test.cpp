// What the play screen tells the page around it: the words of a spin's win and the credit, a
// feature's start and end, the out-of-credits hint and the screens; the phone's buzz only where it
// can buzz and the player lets it; whether a round is in play; and the VIBRATION setting, which the
// settings show only where the phone can buzz.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "help/settings_panel.h"
#include "kit/game_settings.h"
#include "platform/engine/text.h"
#include "platform/services/recording_page.h"
#include "play_fixture.h"

namespace nf::session::testing {
namespace {

using Buzz = services::PageEvents::Buzz;

bool idle(const Cabinet& c) {
    const int s = const_cast<Cabinet&>(c).rec().state;
    return s == record::RoundState::Gameover || s == record::RoundState::Ready;
}

// A cabinet whose page listens; booted, the play screen ready.
struct Listened {
    services::RecordingPage page;
    Cabinet c;
    explicit Listened(std::uint32_t seed, bool buzzer = true,
                      const std::string& store = std::string(services::SqlitePrefsStore::kInMemory))
        : page(buzzer), c(seed, store) {
        c.launch.services().page = &page;
        c.boot();
        c.frames(40);
    }
    // One spin from START to rest; false if it did not come to rest in a minute of game time.
    bool spin() {
        for (int f = 0; f < 600 && c.rec().state != record::RoundState::Ready; ++f)
            c.frames(1);
        if (!c.press("OnClickStartButton") || idle(c))
            return false;
        for (int f = 0; f < 3600; ++f) {
            c.frames(1);
            if (idle(c))
                return true;
        }
        return false;
    }
};

TEST(PageNews, ASpinSaysItsWinAndTheCreditOnceAndHoldsThePageWhileItTurns) {
    Listened l(3);
    EXPECT_EQ(l.page.said(), std::vector<std::string>{"PLAY"});
    EXPECT_EQ(l.page.inPlayChanges(), std::vector<bool>{false});
    // Spins until one wins (the seed fixes which).
    int won = 0;
    for (int n = 0; n < 30 && won == 0; ++n) {
        l.page.clear();
        ASSERT_TRUE(l.spin()) << "stuck in state " << l.c.rec().state;
        won = l.c.rec().win;
        if (won == 0) {
            EXPECT_EQ(l.page.said(),
                      std::vector<std::string>{"CREDIT " + std::to_string(l.c.save().credit)});
            EXPECT_TRUE(l.page.buzzes().empty());
        }
        // Held from START to rest, let go once.
        EXPECT_EQ(l.page.inPlayChanges(), (std::vector<bool>{true, false}));
    }
    ASSERT_GT(won, 0) << "no win in 30 spins";
    ASSERT_FALSE(l.page.said().empty());
    EXPECT_EQ(l.page.said().back(),
              "WIN " + std::to_string(won) + ", CREDIT " + std::to_string(l.c.save().credit));
    EXPECT_EQ(l.page.buzzes(), std::vector<Buzz>{Buzz::Win});
    // Idle frames say nothing more.
    const auto said = l.page.said().size();
    l.c.frames(300);
    EXPECT_EQ(l.page.said().size(), said);
}

TEST(PageNews, NoBuzzWherethePhoneCannotOrThePlayerTurnedItOff) {
    for (bool buzzer : {false, true}) {
        Listened l(3, buzzer);
        if (buzzer) {
            kit::GameSettings off = kit::SoundSettings::current(l.c.launch);
            off.vibration = false;
            kit::SoundSettings::change(l.c.launch, off);
        }
        for (int n = 0; n < 30 && l.c.rec().win == 0; ++n)
            ASSERT_TRUE(l.spin());
        ASSERT_GT(l.c.rec().win, 0);
        EXPECT_TRUE(l.page.buzzes().empty()) << "buzzer " << buzzer;
    }
}

TEST(PageNews, AFeatureSaysItsFreeGamesWhenItStartsAndItsWinWhenItEnds) {
    Listened l(21);
    l.page.clear();
    // A complete collection has just started its bonus.
    l.c.rec().state = record::RoundState::FreeGame2Init;
    l.c.rec().waitTime = 10;
    bool ended = false;
    for (int f = 0; f < 60 * 600 && !ended; ++f) {
        l.c.frames(1);
        ended = std::any_of(l.page.said().begin(), l.page.said().end(), [](const std::string& s) {
            return s.rfind("COMPLETE BONUS OVER: WIN ", 0) == 0;
        });
    }
    ASSERT_FALSE(l.page.said().empty());
    EXPECT_EQ(l.page.said().front(), "COMPLETE BONUS: 5 FREE GAMES");
    EXPECT_TRUE(ended) << "the bonus did not end";
    EXPECT_EQ(l.page.buzzes().front(), Buzz::FeatureStart);
    EXPECT_EQ(l.page.inPlayChanges().front(), true);
}

TEST(PageNews, TheDuelSaysItsOfferAndItsResultAndHoldsThePage) {
    Listened l(5);
    l.c.rec().win = 40;
    ASSERT_TRUE(l.c.press("OnClickdoubleButton"));
    l.c.frames(60);  // the splash reloads the scene for the duel
    ASSERT_TRUE(l.c.press("OnClickChallengeButton"));
    ASSERT_TRUE(l.c.press("OnClickYouButton1"));
    for (int f = 0; f < 60 * 30 && l.c.rec().state != record::RoundState::DoubleHitdisp; ++f)
        l.c.frames(1);
    ASSERT_EQ(l.c.rec().state, record::RoundState::DoubleHitdisp);
    const auto& said = l.page.said();
    ASSERT_GE(said.size(), 2u);
    EXPECT_NE(std::find(said.begin(), said.end(), "DOUBLE-UP: WIN 40. COLLECT OR CHALLENGE"),
              said.end());
    const std::string win = std::to_string(l.c.rec().win);
    const std::string& result = said.back();
    if (result == "DOUBLE-UP WIN: WIN " + win) {
        EXPECT_EQ(l.page.buzzes(), std::vector<Buzz>{Buzz::DoubleUpWin});
    } else {
        EXPECT_TRUE(result == "DOUBLE-UP LOSE" || result == "DOUBLE-UP DRAW: WIN " + win) << result;
        EXPECT_TRUE(l.page.buzzes().empty());
    }
    EXPECT_EQ(l.page.inPlayChanges().back(), true);
}

TEST(PageNews, AutoPlayHoldsThePageBetweenItsSpins) {
    Listened l(3);
    l.page.clear();
    ASSERT_TRUE(l.c.press("OnClickAutoButton"));
    l.c.frames(60 * 20);  // several spins and their pauses
    EXPECT_EQ(l.page.inPlayChanges(), std::vector<bool>{true});
    ASSERT_TRUE(l.c.press("OnClickAutoButton"));
    for (int f = 0; f < 60 * 60 && !idle(l.c); ++f)
        l.c.frames(1);
    l.c.frames(2);
    EXPECT_EQ(l.page.inPlayChanges(), (std::vector<bool>{true, false}));
}

TEST(PageNews, TheOutOfCreditsHintIsSaidOnOneLine) {
    Listened l(11);
    l.c.save().credit = 5;
    l.c.rec().state = record::RoundState::Gameover;
    l.c.frames(10);
    l.page.clear();
    ASSERT_TRUE(l.c.press("OnClickStartButton"));
    ASSERT_EQ(l.page.said().size(), 1u);
    EXPECT_EQ(l.page.said()[0].rfind("NOT ENOUGH CREDITS. 50 FREE SERVICE COINS AT THE SHOP", 0),
              0u)
        << l.page.said()[0];
    EXPECT_EQ(l.page.said()[0].find('\n'), std::string::npos);
}

TEST(Settings, VibrationIsARowOnlyWhereThePhoneCanBuzzAndIsKept) {
    TempStore file;
    {
        Listened quiet(7, false, file.path.string());
        GameScreen& s = quiet.c.screen();
        EXPECT_FALSE(s.helpControls.settingsPanel->shown[help::SettingsPanel::Vibration]);
        EXPECT_EQ(quiet.c.engine.find("Settings5"), nullptr);
        // The keys' cursor passes over it (up from MUSIC: MOVE MY GAME, last, then FRAME TIME).
        ASSERT_TRUE(quiet.c.press("OnClickSettingsButton"));
        s.helpControls.settingsPanel->moveCursor(-2);
        EXPECT_EQ(s.helpControls.settingsPanel->cursor(), help::SettingsPanel::FrameTime);
    }
    {
        Listened phone(7, true, file.path.string());
        GameScreen& s = phone.c.screen();
        ASSERT_TRUE(s.helpControls.settingsPanel->shown[help::SettingsPanel::Vibration]);
        ASSERT_TRUE(phone.c.press("OnClickSettingsButton"));
        ASSERT_NE(phone.c.engine.find("Settings5"), nullptr);
        // Beside the sound: between ALL SOUND and FRAME TIME, on screen and for the keys.
        const float vibrationY = phone.c.engine.find("Settings5")->transform().localPosition.y;
        EXPECT_LT(vibrationY, phone.c.engine.find("Settings3")->transform().localPosition.y);
        EXPECT_GT(vibrationY, phone.c.engine.find("Settings4")->transform().localPosition.y);
        s.helpControls.settingsPanel->moveCursor(-3);
        EXPECT_EQ(s.helpControls.settingsPanel->cursor(), help::SettingsPanel::Vibration);
        EXPECT_EQ(s.helpControls.settingsPanel->values[help::SettingsPanel::Vibration]->text, "ON");
        ASSERT_TRUE(phone.c.press("OnClickSettingsVibrationButton"));
        EXPECT_EQ(s.helpControls.settingsPanel->values[help::SettingsPanel::Vibration]->text,
                  "OFF");
        EXPECT_EQ(phone.c.prefs.getSetting(kit::GameSettings::kVibrationKey), "0");
    }
    Listened again(8, true, file.path.string());
    EXPECT_FALSE(kit::SoundSettings::current(again.c.launch).vibration);
}

}  // namespace
}  // namespace nf::session::testing
