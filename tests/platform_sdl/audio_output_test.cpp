#include <gtest/gtest.h>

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

}  // namespace
}  // namespace nf::sdl
