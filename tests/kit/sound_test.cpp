// The sound manager and the sound table on the real engine: the table's slots, the fades and
// their 0.02 s tick, stopping everything, silent slots.
#include <cmath>

#include "kit/app_sound.h"
#include "kit/scene_kit.h"
#include "kit/sound_manager.h"
#include "shell/shell_scenes.h"
#include "shell_fixture.h"

namespace nf::shell::testing {
namespace {

// Registered as the builder of the test scene: a camera and the launch objects, which are where
// SetUp then expects to find the sound table and its manager.
void buildSoundScene(engine::Engine& engine) {
    kit::SceneKit::createCamera(engine);
    ShellScenes::createLaunchObjects(engine);
}

// Runs the sound table in a small scene of its own. SetUp loads the scene, runs one frame and only
// then looks the table up. A null table or manager is a fatal failure there, so gtest leaves out
// the test body and the tests can use both pointers unchecked.
class SoundTest : public ShellTest {
  protected:
    void SetUp() override {
        engine.registerScene({"SoundTest", &buildSoundScene, {}});
        engine.loadScene("SoundTest");
        frames(1);
        sound = kit::AppSound::instance(launch);
        ASSERT_NE(sound, nullptr);
        fm = sound->fm;
        ASSERT_NE(fm, nullptr);
    }
    kit::AppSound* sound = nullptr;
    kit::SoundManager* fm = nullptr;
};

TEST_F(SoundTest, TableLoadsEverySlotInOrderWithItsVolumeAndLoop) {
    EXPECT_EQ(fm->gameObject().name(), "PelkSoundManager");
    ASSERT_NE(fm->getGroup("BGM"), nullptr);
    EXPECT_EQ(fm->getGroup("BGM")->name(), "PelkSoundGroup_BGM");

    const auto bgm = fm->findAudioSource("BGM");
    const auto se = fm->findAudioSource("SE");
    ASSERT_EQ(bgm.size(), 10u);
    ASSERT_EQ(se.size(), 37u);
    EXPECT_EQ(bgm[0], sound->BGM_TITLE);
    // Ten music players, so index 9 is the last; with the title at 0 this pins both ends of the
    // order.
    EXPECT_EQ(bgm[9], sound->BGM_UPREEL);
    // Effects load in their own order, not the declared one.
    EXPECT_EQ(se[0], sound->SE_MENU_OK);
    EXPECT_EQ(se[2], sound->SE_03);
    EXPECT_EQ(se[5], sound->SE_HIT_01);
    EXPECT_EQ(se[16], sound->JP_BELL);
    EXPECT_EQ(se[36], sound->SEB_12);

    struct Case {
        engine::AudioSource* player;
        const char* clip;  // "" for a silent player
        bool loop;
        float volume;
    };
    const Case cases[] = {
        {sound->BGM_TITLE, "With love from Vertex Studio (33)", true, 0.5f},
        {sound->BGM_WILDGAME, "With love from Vertex Studio (30)", true, 0.8f},
        {sound->BGM_DOUBLE, "BoxyKu Future City Loop 8", true, 1.0f},
        {sound->BGM_BONUSGAME, "", true, 1.0f},
        {sound->SE_PAY_01, "Manu1C", false, 0.5f},
        {sound->SEB_03, "WinLoseJingles_Other_008", false, 0.4f},
        {sound->SEB_10, "Manu1C", false, 0.2f},
        {sound->SE_START_01, "Menu6A", false, 0.5f},
        {sound->SE_STOP_01, "iTem2C", false, 0.1f},
        {sound->JP_BELL, "61JACKPOTBELL_01", false, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        ASSERT_NE(c.player, nullptr);
        // A player without a clip is compared as an empty text, so silent and sounding players fit
        // in the same table.
        EXPECT_EQ(c.player->clip ? c.player->clip->name : "", c.clip);
        EXPECT_EQ(c.player->loop, c.loop);
        EXPECT_FLOAT_EQ(c.player->volume(), c.volume);
        EXPECT_FALSE(c.player->playOnAwake);
    }
    // Slots without a resource hold no player.
    for (auto* slot :
         {sound->SE_HIT_05, sound->SE_HIT_06, sound->SE_01, sound->SE_02, sound->SE_06})
        EXPECT_EQ(slot, nullptr);
    // Shared clips are separate players.
    EXPECT_NE(sound->BGM_FREEGAME, sound->BGM_SCATTERGAME);
    // The two slots name the same clip but hold different players, so one can be played or faded
    // without touching the other.
    EXPECT_EQ(sound->BGM_FREEGAME->clip->name, sound->BGM_SCATTERGAME->clip->name);
    // SEB_10 holds Manu1C as well. A lookup by clip name stops at the first match in loading
    // order, so the second player is reached only through its slot.
    EXPECT_EQ(fm->findAudioSource("SE", "Manu1C"), sound->SE_PAY_01);  // the first of its clip
    // The first request is for music and the last for an effect. Both paths carry the folder in
    // front of the clip name.
    EXPECT_EQ(resources.clipRequests.front(), "Sounds/BGM/With love from Vertex Studio (33)");
    EXPECT_EQ(resources.clipRequests.back(), "Sounds/SE/Item5D");
}

TEST_F(SoundTest, FadeOutLowersByTwoHundredthsPerTickThenStopsAndEndsTheTick) {
    auto* player = sound->SE_MENU_OK;  // volume 1.0
    // Set before the clip is made, so that the clip outlasts the one-second fade. With a short
    // clip the player could fall silent by itself and the loop below would end for the wrong
    // reason.
    resources.clipSeconds = 60;
    player->clip = resources.clip("Sounds/SE/Long");
    player->play();
    // From 1.0 to 0 in 1 s at 0.02 s per tick is 50 steps of 0.02.
    fm->fadeOutVolume(player, 0.0f, 1.0f, false);
    ASSERT_EQ(fm->fadeStackList.size(), 1u);
    EXPECT_TRUE(fm->fadeTickRunning());

    // Asked between frames, the tick's first run and the one due a frame later both fall in the
    // next frame; from then on one 0.02 s tick per 0.02 s frame.
    const double startedAt = engine.time();
    frames(1);
    // Read after the frame that holds two ticks, so that the loop compares volumes just one tick
    // apart.
    float before = player->volume();
    int ticks = 0;
    // The limit of 100 is twice the ticks needed; a fade that never stopped would fail the checks
    // below and not hang the test.
    while (player->isPlaying() && ticks < 100) {
        frames(1);
        ++ticks;
        // The step is measured only while the player still plays, so the tick that stops it is
        // left out of the comparison.
        if (player->isPlaying()) {
            EXPECT_NEAR(before - player->volume(), 0.02f, 1e-4);
            before = player->volume();
        }
    }
    // Stopped after about 1 s: 50 ticks, or 51 when rounding leaves a trace above 0.
    EXPECT_NEAR(engine.time() - startedAt, 1.0, 0.021 + 1e-6);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_TRUE(fm->fadeStackList.empty());
    EXPECT_FALSE(fm->fadeTickRunning());
}

TEST_F(SoundTest, FadeInOnAStoppedOrFullPlayerAddsNothing) {
    auto* stopped = sound->BGM_FREEGAME;  // 0.8, not playing
    // The target 1.0 lies above the player's 0.8, so it is the stopped player alone that keeps a
    // record from being added.
    fm->fadeInVolume(stopped, 1.0f, 1.0f, false);
    auto* full = sound->BGM_DOUBLE;  // 1.0
    full->play();
    // This one does play, but it is already at the target, so there is nothing to raise.
    fm->fadeInVolume(full, 1.0f, 1.0f, false);
    EXPECT_TRUE(fm->fadeStackList.empty());
    EXPECT_FALSE(fm->fadeTickRunning());
    // And a fade-out needs a playing player above 0.
    fm->fadeOutVolume(stopped, 0.0f, 1.0f, false);
    EXPECT_TRUE(fm->fadeStackList.empty());
}

TEST_F(SoundTest, TitleStartRisesFromItsVolumeOnlyWhenStopped) {
    auto* title = sound->BGM_TITLE;
    title->play();
    sound->startTitleMusic();  // already playing at 0.5: nothing
    EXPECT_TRUE(fm->fadeStackList.empty());
    EXPECT_FLOAT_EQ(title->volume(), 0.5f);

    title->stop();
    sound->startTitleMusic();
    EXPECT_TRUE(title->isPlaying());
    EXPECT_TRUE(title->loop);
    ASSERT_EQ(fm->fadeStackList.size(), 1u);
    // The checks after 24 and after 26 frames bracket the end of the fade: still under way at the
    // first, finished and removed at the second.
    frames(24);
    EXPECT_LT(title->volume(), 1.0f);
    EXPECT_FALSE(fm->fadeStackList.empty());
    frames(2);  // 25 ticks of 0.02 take it from 0.5 to 1.0
    EXPECT_FLOAT_EQ(title->volume(), 1.0f);
    EXPECT_TRUE(fm->fadeStackList.empty());
    EXPECT_TRUE(title->isPlaying());

    sound->stopTitleMusic();  // a fade of no time ends on its first tick
    frames(1);
    EXPECT_FALSE(title->isPlaying());
    // The fade leaves the player at volume 0 after stopping it; the volume from the table does not
    // come back by itself.
    EXPECT_FLOAT_EQ(title->volume(), 0.0f);
    EXPECT_FALSE(fm->fadeTickRunning());
}

TEST_F(SoundTest, RecordsFinishingInTheSameTickAllLeaveThatTick) {
    auto* a = sound->BGM_FREEGAME;
    auto* b = sound->BGM_WILDGAME;
    auto* c = sound->BGM_DOUBLE;
    for (auto* p : {a, b, c})
        p->play();
    fm->fadeOutVolume(a, 0.0f, 0.0f, false);  // ends on the first tick
    fm->fadeOutVolume(b, 0.0f, 0.0f, false);  // ends on the first tick
    fm->fadeOutVolume(c, 0.0f, 1.0f, false);  // keeps going
    ASSERT_EQ(fm->fadeStackList.size(), 3u);
    frames(1);
    // Two neighbouring records end in one tick. If removing the first made the walk skip the next,
    // b would still be listed and the size would be 2.
    ASSERT_EQ(fm->fadeStackList.size(), 1u);
    EXPECT_EQ(fm->fadeStackList[0].fadeAudio, c);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
    EXPECT_TRUE(c->isPlaying());
    // The tick ends with the last record, not with the first one that finishes, so c goes on
    // fading.
    EXPECT_TRUE(fm->fadeTickRunning());
}

TEST_F(SoundTest, FadeRecordsTakeTheirRangeFromTheDirection) {
    // For direction -1 the given volume is the floor and 1.0 the ceiling; for direction 1 it is
    // the ceiling and 0 the floor. The player may be null, since a record only stores its range
    // here.
    const kit::SoundManager::Fade out(nullptr, 0.3f, -1, 2);
    EXPECT_FLOAT_EQ(out.vmin, 0.3f);
    EXPECT_FLOAT_EQ(out.vmax, 1.0f);
    const kit::SoundManager::Fade in(nullptr, 0.7f, 1, 2);
    EXPECT_FLOAT_EQ(in.vmin, 0.0f);
    EXPECT_FLOAT_EQ(in.vmax, 0.7f);
}

TEST_F(SoundTest, GroupFadeOutSparesThePlayingOneAndStopsAtItsTarget) {
    auto* keep = sound->BGM_DOUBLE;
    auto* other = sound->BGM_WILDGAME;  // 0.8
    keep->play();
    other->play();
    // The clip name marks the player to spare. The other music players are stopped, so they add no
    // record either.
    fm->fadeOutVolumeGroup("BGM", "BoxyKu Future City Loop 8", 0.5f, 1.0f, false);
    ASSERT_EQ(fm->fadeStackList.size(), 1u);  // only the other playing one
    // (0.8 - 0.5) / 0.02 is 15 ticks; the sixteenth frame leaves room for rounding.
    frames(16);                               // 0.8 -> 0.5 in 15 ticks
    EXPECT_TRUE(fm->fadeStackList.empty());
    // The tolerance is one tick's step, as the last step may land a little to either side of the
    // target.
    EXPECT_NEAR(other->volume(), 0.5f, 0.021f);
    EXPECT_TRUE(other->isPlaying());  // above 0: it keeps playing
    EXPECT_FLOAT_EQ(keep->volume(), 1.0f);
    // Two players of the group still sound here, yet a name that matches none of its clips fades
    // nothing, not the whole group.
    fm->fadeOutVolumeGroup("BGM", "no such clip", 0.0f, 1.0f, false);
    EXPECT_TRUE(fm->fadeStackList.empty());
}

TEST_F(SoundTest, StopAllSoundSilencesBothGroupsAndSharedClips) {
    // The free game and scatter game players share a clip. A stop that went by clip name would
    // reach only the first of them.
    for (auto* p : {sound->BGM_FREEGAME, sound->BGM_SCATTERGAME, sound->SE_05, sound->SE_STOP_01,
                    sound->FAN_01, sound->FAN_03})
        p->play();
    fm->stopAllSound();
    for (auto* p : fm->findAudioSource("BGM"))
        EXPECT_FALSE(p->isPlaying());
    for (auto* p : fm->findAudioSource("SE"))
        EXPECT_FALSE(p->isPlaying());
}

TEST_F(SoundTest, SilentSlotsAndUnknownNamesDoNothing) {
    // These slots do have a player, just without a clip, unlike the slots in the table test that
    // hold no player at all.
    for (auto* p :
         {sound->BGM_BONUSGAME, sound->BGM_ROULETTE, sound->BGM_CHANCE, sound->BGM_UPREEL}) {
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->clip, nullptr);
        fm->play(p, true);
        p->playOneShot();
        EXPECT_FALSE(p->isPlaying());
    }
    fm->play("SE", "no such clip", false);
    // A null player is accepted, so callers can pass a slot that holds none.
    fm->play(nullptr, false);
    fm->stop("NoGroup");
    fm->setVolume("NoGroup", "Menu1A", 0.2f);
    // An unknown group reads as volume 0, which cannot be told apart from a player that is turned
    // down.
    EXPECT_EQ(fm->getVolume("NoGroup", "Menu1A"), 0.0f);
    EXPECT_EQ(fm->findAudioSource("NoGroup", "Menu1A"), nullptr);
    EXPECT_TRUE(fm->findAudioSource("NoGroup").empty());
    EXPECT_EQ(fm->loadResourcesSound("NoGroup", "Menu1A"), nullptr);
    // False does not mean that no group was made: the next line finds it.
    EXPECT_FALSE(fm->createGroup("Extra"));
    EXPECT_NE(fm->getGroup("Extra"), nullptr);
    // Lets frames pass after the calls, so that anything they left behind would have to run here.
    frames(2);
}

TEST_F(SoundTest, ByNameOperationsReachTheNamedPlayer) {
    fm->play("SE", "Menu1B", false);
    EXPECT_TRUE(sound->SE_MENU_CANCEL->isPlaying());
    fm->playDontOverride("SE", "Menu1B", true);  // already playing: the loop flag stays
    EXPECT_FALSE(sound->SE_MENU_CANCEL->loop);
    fm->setVolume("SE", "Menu1B", 0.25f);
    EXPECT_FLOAT_EQ(fm->getVolume("SE", "Menu1B"), 0.25f);
    fm->stop("SE", "Menu1B");
    EXPECT_FALSE(sound->SE_MENU_CANCEL->isPlaying());
    // Without a clip name the volume goes to the whole group: the bell drops from 1.0 to 0.3
    // although it was not named.
    fm->setVolume("SE", 0.3f);
    EXPECT_FLOAT_EQ(sound->JP_BELL->volume(), 0.3f);
}

TEST_F(SoundTest, MissingClipGivesASilentPlayer) {
    // The key is the full path, so it matches only if the loader puts the folder set below in
    // front of the clip name.
    resources.missingClips.insert("Sounds/SE/Menu1A");
    engine::GameObject* group = fm->getGroup("SE");
    ASSERT_NE(group, nullptr);
    fm->soundFolder = "Sounds/SE/";
    engine::AudioSource* player = fm->loadResourcesSound("SE", "Menu1A");
    // A missing clip still gives a player, while an unknown group gives null.
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->clip, nullptr);
    player->play();
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(SoundTest, TheTableSurvivesASceneLoad) {
    sound->BGM_TITLE->play();
    engine.loadScene("SoundTest");
    frames(2);
    EXPECT_EQ(kit::AppSound::instance(launch), sound);
    EXPECT_TRUE(sound->BGM_TITLE->isPlaying());
    // Loading the scene again must not leave a second table beside the one that survived.
    EXPECT_EQ(engine.findComponents<kit::AppSound>().size(), 1u);
    // The surviving table goes by the name of the loaded scene.
    EXPECT_EQ(sound->sceneName, "SoundTest");
}

}  // namespace
}  // namespace nf::shell::testing
