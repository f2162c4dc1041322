#pragma once
// SilentAudioOutput: an audio output with no device. It plays nothing but keeps each voice's
// state honestly, so the game behaves as with sound: a voice is playing from play() until its
// clip's length has passed in game time (a looping voice until stop()), and a one-shot keeps its
// voice playing until it ends too. Used when no audio device can be opened and by headless runs.
#include <map>
#include <vector>

#include "platform/services/audio_output.h"

namespace nf::services {

class SilentAudioOutput : public AudioOutput {
  public:
    VoiceId createVoice() override;
    void destroyVoice(VoiceId voice) override;
    void play(VoiceId voice, const AudioClipPtr& clip, bool loop, float volume) override;
    void playOneShot(VoiceId voice, const AudioClipPtr& clip, float volume) override;
    void stop(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    bool isPlaying(VoiceId voice) const override;
    void update(double gameTime) override;
    // Only remembered: with no device there is nothing to hold.
    void setPaused(bool paused) override { paused_ = paused; }
    bool paused() const override { return paused_; }

    float volume(VoiceId voice) const;

  private:
    struct Voice {
        bool looping = false;
        double endsAt = 0;  // game time when the last sound of this voice ends
        float volume = 1;
    };
    static bool audible(const AudioClipPtr& clip);
    VoiceId next_ = 1;
    double now_ = 0;
    bool paused_ = false;
    std::map<VoiceId, Voice> voices_;
};

}  // namespace nf::services
