#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/sdl/clip_sound.h"
#include "platform/sdl/sdl_audio_output.h"
#include "platform/sdl/sdl_resources.h"
#include "platform/services/capture_log.h"
#include "platform/services/silent_audio_output.h"
#include "sdl_test_support.h"

namespace nf::sdl {
namespace {

using services::SilentAudioOutput;

services::AudioClipPtr clipOf(double seconds) {
    auto c = std::make_shared<services::AudioClip>();
    c->name = "c";
    c->lengthSeconds = seconds;
    return c;
}

TEST(SilentAudioOutput, PlaysForTheClipsLengthInGameTime) {
    SilentAudioOutput out;
    const auto voice = out.createVoice();
    const auto other = out.createVoice();
    out.update(10);
    out.play(voice, clipOf(2), false, 1.5f);
    EXPECT_FLOAT_EQ(out.volume(voice), 1.0f);  // clamped
    EXPECT_TRUE(out.isPlaying(voice));
    EXPECT_FALSE(out.isPlaying(other));
    out.update(11.99);
    EXPECT_TRUE(out.isPlaying(voice));
    out.update(12);
    EXPECT_FALSE(out.isPlaying(voice));

    out.play(voice, clipOf(1), true, -2);
    EXPECT_FLOAT_EQ(out.volume(voice), 0.0f);
    out.update(100);
    EXPECT_TRUE(out.isPlaying(voice));  // looping until stopped
    out.stop(voice);
    EXPECT_FALSE(out.isPlaying(voice));

    // A one-shot keeps its voice busy until it ends; a missing clip plays nothing.
    out.playOneShot(voice, clipOf(0.5), 1);
    EXPECT_TRUE(out.isPlaying(voice));
    out.update(100.5);
    EXPECT_FALSE(out.isPlaying(voice));
    out.play(other, nullptr, true, 1);
    EXPECT_FALSE(out.isPlaying(other));
    out.destroyVoice(voice);
    EXPECT_FALSE(out.isPlaying(voice));
}

TEST(SdlAudioOutput, PlaysOnReservedChannelsAndStopsOneShotsWithTheirVoice) {
    test::useDummyDrivers();
    test::TempFolder folder;
    test::writeWav(folder.path() / "Sounds/SE/Long.wav", 5.0);
    services::CaptureLog log;
    SdlAudioOutput out(&log);
    ASSERT_TRUE(out.deviceOpen()) << "the dummy audio driver should open";
    SdlResources res(folder.path(), &log);
    const auto clip = res.clip("Sounds/SE/Long");
    ASSERT_TRUE(clip && clip->samples);
    EXPECT_NEAR(clip->lengthSeconds, 5.0, 0.01);

    std::vector<services::VoiceId> voices;
    for (int i = 0; i < SdlAudioOutput::kInitialVoiceChannels + 4; ++i)
        voices.push_back(out.createVoice());  // past the first reservation: channels grow
    const auto a = voices.front(), b = voices.back();
    out.play(a, clip, true, 0.7f);
    out.play(b, clip, false, 3.0f);
    EXPECT_TRUE(out.isPlaying(a));
    EXPECT_TRUE(out.isPlaying(b));
    out.stop(a);
    EXPECT_FALSE(out.isPlaying(a));
    EXPECT_TRUE(out.isPlaying(b));

    out.playOneShot(a, clip, 0.5f);
    EXPECT_TRUE(out.isPlaying(a));
    out.stop(a);
    EXPECT_FALSE(out.isPlaying(a));
    // More one-shots than the pool holds: the oldest is taken over, nothing fails.
    for (int i = 0; i < SdlAudioOutput::kOneShotChannels + 3; ++i)
        out.playOneShot(a, clip, 1);
    EXPECT_TRUE(out.isPlaying(a));
    out.destroyVoice(a);
    EXPECT_FALSE(out.isPlaying(a));
    EXPECT_EQ(log.count(services::LogLevel::Warning), 0);
}

// Loaded ahead, a clip is there at once and plays on the frame it is asked for, decoded or not;
// a music loop of the shipped resources is streamed, sounds, follows its voice's volume and stops.
TEST(SdlAudioOutput, ClipsLoadedAheadPlayAtOnceAndMusicIsStreamed) {
    test::useDummyDrivers();
    const char* shipped = std::getenv("NINEFOLD_RESOURCES");
    ASSERT_TRUE(shipped);
    test::TempFolder folder;
    std::filesystem::create_directories(folder.path() / "Sounds/BGM");
    std::filesystem::copy_file(
        std::filesystem::path(shipped) / "Sounds/BGM/With love from Vertex Studio (16).ogg",
        folder.path() / "Sounds/BGM/Loop.ogg");
    for (int i = 0; i < 8; ++i)
        test::writeWav(folder.path() / ("Sounds/SE/S" + std::to_string(i) + ".wav"), 0.5 + i);
    services::CaptureLog log;
    SdlAudioOutput out(&log);
    ASSERT_TRUE(out.deviceOpen());
    SdlResources res(folder.path(), &log, SdlResources::ClipDecoding::Ahead);

    std::vector<services::AudioClipPtr> effects;
    for (int i = 0; i < 8; ++i)
        effects.push_back(res.clip("Sounds/SE/S" + std::to_string(i)));
    const auto voice = out.createVoice();
    // The last one asked for is the least likely to be decoded yet.
    for (auto it = effects.rbegin(); it != effects.rend(); ++it) {
        ASSERT_TRUE(*it && (*it)->samples);
        out.play(voice, *it, false, 1);
        EXPECT_TRUE(out.isPlaying(voice));
        EXPECT_TRUE(static_cast<ClipSound*>((*it)->samples.get())->ready());
    }
    EXPECT_NEAR(effects[7]->lengthSeconds, 7.5, 1e-3);

    const auto music = res.clip("Sounds/BGM/Loop");
    ASSERT_TRUE(music && music->samples);
    EXPECT_NEAR(music->lengthSeconds, 26.67, 0.01);
    auto* sound = static_cast<ClipSound*>(music->samples.get());
    EXPECT_TRUE(sound->isStreamed());
    EXPECT_EQ(sound->bytes().size(),
              std::filesystem::file_size(folder.path() / "Sounds/BGM/Loop.ogg"));
    // A file that arrives after its clip was made (the browser's packages) settles at its first
    // use into the kind it would have been made as.
    const auto arrivingLoop = ClipSound::arriving((folder.path() / "Sounds/BGM/Loop.ogg").string(),
                                                  SdlResources::kStreamedSeconds);
    EXPECT_TRUE(arrivingLoop->isStreamed());
    EXPECT_EQ(arrivingLoop->bytes().size(), sound->bytes().size());
    const auto arrivingEffect = ClipSound::arriving((folder.path() / "Sounds/SE/S0.wav").string(),
                                                    SdlResources::kStreamedSeconds);
    EXPECT_FALSE(arrivingEffect->isStreamed());
    EXPECT_NE(arrivingEffect->chunk(), nullptr);
    const auto bgm = out.createVoice();
    out.play(bgm, music, true, 0.5f);
    EXPECT_TRUE(out.isPlaying(bgm));
    SDL_Delay(100);  // the device mixes a few steps of it
    out.setVolume(bgm, 0);
    EXPECT_TRUE(out.isPlaying(bgm));
    out.playOneShot(bgm, music, 1);
    out.play(bgm, effects[0], false, 1);  // the voice's own stream gives way, its one-shot plays on
    EXPECT_TRUE(out.isPlaying(bgm));
    out.stop(bgm);
    EXPECT_FALSE(out.isPlaying(bgm));
    out.play(bgm, music, false, 1);
    out.destroyVoice(bgm);
    EXPECT_FALSE(out.isPlaying(bgm));
    EXPECT_EQ(log.count(services::LogLevel::Warning), 0);
}

// A clip that does not decode is reported once, by whoever plays it, and plays nothing.
TEST(SdlAudioOutput, AClipThatDoesNotDecodeIsWarnedOnceAndSilent) {
    test::useDummyDrivers();
    test::TempFolder folder;
    std::filesystem::create_directories(folder.path() / "Sounds/SE");
    test::writeWav(folder.path() / "Sounds/SE/Bad.wav", 1.0);
    {  // a length the header promises, samples that are not there
        std::fstream f(folder.path() / "Sounds/SE/Bad.wav",
                       std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(20);
        f.put(char(0x55)).put(char(0x55));  // an unknown sample format
    }
    services::CaptureLog log;
    SdlAudioOutput out(&log);
    ASSERT_TRUE(out.deviceOpen());
    SdlResources res(folder.path(), &log, SdlResources::ClipDecoding::Ahead);
    const auto clip = res.clip("Sounds/SE/Bad");
    ASSERT_TRUE(clip);
    const auto voice = out.createVoice();
    out.play(voice, clip, false, 1);
    out.playOneShot(voice, clip, 1);
    EXPECT_FALSE(out.isPlaying(voice));
    EXPECT_EQ(log.count(services::LogLevel::Warning), 1);
}

}  // namespace
}  // namespace nf::sdl
