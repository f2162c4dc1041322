#pragma once
// SdlAudioOutput: sound through SDL_mixer. Every voice (one per sound player) owns a reserved
// mixer channel, so players never steal each other's channel; play-once-on-top sounds share a
// pool of further channels, the oldest taken when all are busy. A voice counts as playing while
// its own channel or one of its one-shots sounds, and stop() silences both.
// When no audio device can be opened the game runs silent: one warning, and a SilentAudioOutput
// keeps the playing state from clip lengths. Open this before loading clips: SdlResources decodes
// sounds only while a device is open. Streamed clips (the music loops) play through SoundStreams
// beside the channels, under the same voices.
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/services/audio_output.h"
#include "platform/services/log.h"
#include "platform/services/silent_audio_output.h"

struct Mix_Chunk;

namespace nf::sdl {

class ClipSound;
class SoundStreams;

class SdlAudioOutput : public services::AudioOutput {
  public:
    static constexpr int kFrequency = 44100;
    static constexpr int kChannels = 2;
    static constexpr int kChunkSize = 1024;           // sample frames per mixing step
    static constexpr int kInitialVoiceChannels = 96;  // more than the game's sound slots
    static constexpr int kOneShotChannels = 16;
    static constexpr int kOneShotGroup = 1;

    // `log` may be null and must outlive this object.
    explicit SdlAudioOutput(services::Log* log);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    bool deviceOpen() const { return open_; }

    services::VoiceId createVoice() override;
    void destroyVoice(services::VoiceId voice) override;
    void play(services::VoiceId voice, const services::AudioClipPtr& clip, bool loop,
              float volume) override;
    void playOneShot(services::VoiceId voice, const services::AudioClipPtr& clip,
                     float volume) override;
    void stop(services::VoiceId voice) override;
    void setVolume(services::VoiceId voice, float volume) override;
    bool isPlaying(services::VoiceId voice) const override;
    void update(double gameTime) override;
    // Pauses the whole device: what plays holds, and what starts meanwhile waits for the return.
    void setPaused(bool paused) override;
    bool paused() const override { return paused_; }

  private:
    struct Voice {
        int channel = -1;
        float volume = 1;
        services::AudioClipPtr clip;  // kept alive while the mixer may read it
    };
    struct OneShot {
        services::VoiceId owner = 0;
        services::AudioClipPtr clip;
    };
    void layoutChannels(int voiceChannels);
    int freeVoiceChannel();
    int oneShotChannel(int index) const { return voiceChannels_ + index; }
    bool oneShotSounding(int index) const;
    // The decoded sound of a clip, decoding it (or waiting for its decode) first when that is not
    // done yet; null for a streamed clip and one that does not decode (warned once).
    Mix_Chunk* chunkOf(const services::AudioClipPtr& clip) const;
    static ClipSound* soundOf(const services::AudioClipPtr& clip);
    // Starts a streamed clip for the voice; false (warned once) when it cannot.
    bool startStream(services::VoiceId voice, ClipSound& sound, bool loop, bool oneShot,
                     float volume);
    void stopStreams(services::VoiceId voice, bool oneShotsToo);
    void setStreamVolume(services::VoiceId voice, float volume);
    bool streamSounding(services::VoiceId voice) const;
    static int mixVolume(float volume);

    services::Log* log_;
    bool open_ = false;
    bool paused_ = false;
    services::SilentAudioOutput silent_;
    services::VoiceId next_ = 1;
    int voiceChannels_ = 0;
    std::vector<bool> channelTaken_;
    std::map<services::VoiceId, Voice> voices_;
    std::vector<OneShot> oneShots_;  // by pool index
    mutable std::set<const ClipSound*> warnedSounds_;
    // Null without an audio device.
    std::shared_ptr<SoundStreams> streams_;
};

}  // namespace nf::sdl
