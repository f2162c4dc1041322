#pragma once
// SilentAudioOutput: an audio output with no device. It plays nothing but keeps each voice's
// state honestly, so the game behaves as with sound: a voice is playing from play() until its
// clip's length has passed in game time (a looping voice until stop()), and a one-shot keeps its
// voice playing until it ends too. Used when no audio device can be opened and by headless runs.
#include <map>
#include <vector>

#include "platform/services/audio_output.h"

namespace nf::sdl {

class SilentAudioOutput : public services::AudioOutput {
  public:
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

    float volume(services::VoiceId voice) const;

  private:
    struct Voice {
        bool looping = false;
        double endsAt = 0;  // game time when the last sound of this voice ends
        float volume = 1;
    };
    static bool audible(const services::AudioClipPtr& clip);
    services::VoiceId next_ = 1;
    double now_ = 0;
    std::map<services::VoiceId, Voice> voices_;
};

}  // namespace nf::sdl
