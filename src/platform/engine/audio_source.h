#pragma once
// AudioSource: one sound player: a clip, a loop flag and a volume (0..1, clamped). Playing
// restarts the clip; playOneShot plays it once more on top without interrupting. A player without
// a clip is silent. Backed by one voice of the launch's AudioOutput. A clip whose file has not
// arrived yet (the browser fetches sounds behind the title) holds the game until it has.
#include "platform/engine/component.h"
#include "platform/services/audio_output.h"
#include "platform/services/resources.h"

namespace nf::engine {

class AudioSource : public ComponentOf<AudioSource> {
  public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    services::AudioClipPtr clip;
    bool loop = false;
    bool playOnAwake = false;

    float volume() const { return volume_; }
    void setVolume(float v);
    // The player's settings factor (0..1, clamped) on top of its volume: the device hears
    // volume x gain, while volume() and every fade keep the game's own figure.
    float gain() const { return gain_; }
    void setGain(float g);
    void play();
    void playOneShot();
    void stop();
    bool isPlaying() const;

    // Starts the clip when playOnAwake is set.
    void awake() override;
    void onDestroy() override;

  private:
    services::AudioOutput* output() const;
    // Where the clip's file has not arrived yet, the engine holds the game until it has and
    // plays it then (Engine::holdSound); true when it does.
    bool waitsForFile(bool oneShot);
    float heard() const { return volume_ * gain_; }
    float volume_ = 1.0f;
    float gain_ = 1.0f;
    mutable services::VoiceId voice_ = 0;
};

}  // namespace nf::engine
