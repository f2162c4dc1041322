#pragma once
// A fresh launch per test for the shell: the real engine with a fake clock, a captured log, a
// recording browser, an in-memory preference store, resources made up by the test and an audio
// output that models playing voices from clip lengths and game time.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/services/audio_output.h"
#include "platform/services/capture_log.h"
#include "platform/services/fake_clock.h"
#include "platform/services/recording_browser.h"
#include "platform/services/resources.h"
#include "platform/services/scripted_random.h"
#include "platform/services/sqlite_prefs_store.h"
#include "support/test_services.h"

namespace nf::shell::testing {

// Resources made up per test: every sound path yields a clip named by its last part (unless the
// test marks it missing); sheets and sprites are whatever the test puts in.
class TestResources : public services::Resources {
  public:
    std::map<std::string, std::vector<services::SpritePtr>, std::less<>> sheets;
    std::set<std::string, std::less<>> missingClips;
    std::vector<std::string> clipRequests;
    double clipSeconds = 2.0;

    static services::SpritePtr makeSprite(std::string name, int width = 10) {
        auto sprite = std::make_shared<services::Sprite>();
        sprite->name = std::move(name);
        sprite->width = width;
        return sprite;
    }

    services::SpritePtr sprite(std::string_view) override { return nullptr; }
    std::vector<services::SpritePtr> sheet(std::string_view path) override {
        auto it = sheets.find(path);
        return it == sheets.end() ? std::vector<services::SpritePtr>{} : it->second;
    }
    services::AudioClipPtr clip(std::string_view path) override {
        clipRequests.emplace_back(path);
        const std::string_view name = path.substr(path.rfind('/') + 1);
        if (name.empty() || missingClips.contains(path))
            return nullptr;
        auto clip = std::make_shared<services::AudioClip>();
        clip->name = std::string(name);
        clip->lengthSeconds = clipSeconds;
        return clip;
    }
    std::string root() const override { return "/game/resources"; }
};

// Voices play until their clip's length has passed (loops forever); no clip plays nothing.
class TestAudio : public services::AudioOutput {
  public:
    struct Voice {
        services::AudioClipPtr clip;
        bool loop = false;
        float volume = 1;
        double endsAt = -1;  // game time; < 0 not playing
        int oneShots = 0;
    };
    std::map<services::VoiceId, Voice> voices;

    services::VoiceId createVoice() override {
        voices[next_] = {};
        return next_++;
    }
    void destroyVoice(services::VoiceId voice) override { voices.erase(voice); }
    void play(services::VoiceId voice, const services::AudioClipPtr& clip, bool loop,
              float volume) override {
        Voice& v = voices[voice];
        v.clip = clip;
        v.loop = loop;
        v.volume = volume;
        v.endsAt = clip ? (loop ? 1e18 : now_ + clip->lengthSeconds) : -1;
    }
    void playOneShot(services::VoiceId voice, const services::AudioClipPtr& clip, float) override {
        if (clip)
            ++voices[voice].oneShots;
    }
    void stop(services::VoiceId voice) override { voices[voice].endsAt = -1; }
    void setVolume(services::VoiceId voice, float volume) override {
        voices[voice].volume = std::clamp(volume, 0.0f, 1.0f);
    }
    bool isPlaying(services::VoiceId voice) const override {
        auto it = voices.find(voice);
        return it != voices.end() && it->second.endsAt > now_;
    }
    void update(double gameTime) override { now_ = gameTime; }
    void setPaused(bool paused) override { paused_ = paused; }
    bool paused() const override { return paused_; }

  private:
    bool paused_ = false;
    services::VoiceId next_ = 1;
    double now_ = 0;
};

class ShellTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 0.02f;  // one sound-fade tick per frame

    services::CaptureLog log;
    services::FakeClock clock{test::startTime()};
    services::ScriptedRandom random{7};
    services::RecordingBrowser browser;
    TestResources resources;
    TestAudio audio;
    services::SqlitePrefsStore prefs{std::string(services::SqlitePrefsStore::kInMemory), clock,
                                     log};
    engine::Launch launch{makeServices()};
    engine::Engine engine{launch};

    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i)
            engine.frame(dt);
    }
    std::vector<std::string> logLines(services::LogLevel level) const {
        std::vector<std::string> out;
        for (const auto& line : log.lines())
            if (line.level == level)
                out.push_back(line.text);
        return out;
    }

  private:
    services::Services makeServices() {
        return services::Services{.clock = &clock,
                                  .random = &random,
                                  .log = &log,
                                  .prefs = &prefs,
                                  .resources = &resources,
                                  .audio = &audio,
                                  .browser = &browser};
    }
};

}  // namespace nf::shell::testing
