#pragma once
// AudioOutput: the device behind the engine's sound players. One voice per player (a reserved
// channel) plus a shared pool for play-once-on-top. Volumes are 0..1 and clamped here.
#include <cstdint>

#include "platform/services/resources.h"

namespace nf::services {

using VoiceId = std::uint32_t;

class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    virtual VoiceId createVoice() = 0;
    virtual void destroyVoice(VoiceId voice) = 0;
    virtual void play(VoiceId voice, const AudioClipPtr& clip, bool loop, float volume) = 0;
    virtual void playOneShot(VoiceId voice, const AudioClipPtr& clip, float volume) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    virtual bool isPlaying(VoiceId voice) const = 0;
    // Called once per frame with the game time; the headless output ends voices by clip length.
    virtual void update(double /*gameTime*/) {}
    // Holds every voice where it is (the window is minimised or hidden, the page is in the
    // background) and lets them go on from there; stopping, starting and volumes still work
    // while paused and are heard on return.
    virtual void setPaused(bool /*paused*/) {}
    virtual bool paused() const { return false; }
};

}  // namespace nf::services
