#pragma once
// SoundStreams: streamed clips (ClipSound::streamed) played by SdlAudioOutput. Each play opens
// its own decoder on the clip's file in memory; the mixer's post-mix step decodes every sounding
// stream as the device asks for samples, converts it to the device's format and mixes it in at
// its volume, exactly as a channel mixes a decoded chunk. A looping stream starts over from its
// first sample at its end; one that does not loop stops sounding after its last. Only one
// object may exist at a time (the mixer has one post-mix step); make it with the device open.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/services/audio_output.h"

namespace nf::sdl {

class ClipSound;

class SoundStreams {
  public:
    SoundStreams();
    ~SoundStreams();
    SoundStreams(const SoundStreams&) = delete;
    SoundStreams& operator=(const SoundStreams&) = delete;

    // Starts `sound` for `owner` at `volume` (0..MIX_MAX_VOLUME); false with `error` set when
    // its file does not open as Ogg Vorbis.
    bool start(services::VoiceId owner, const std::shared_ptr<ClipSound>& sound, bool loop,
               bool oneShot, int volume, std::string& error);
    // Ends the owner's stream, and its one-shots too when asked.
    void stop(services::VoiceId owner, bool oneShotsToo);
    void setVolume(services::VoiceId owner, int volume);
    bool playing(services::VoiceId owner) const;

  private:
    struct Stream;
    static void postMix(void* self, unsigned char* out, int bytes);
    void mix(unsigned char* out, int bytes);

    int frequency_ = 0, channels_ = 0;
    unsigned short format_ = 0;
    mutable std::mutex mutex_;  // the game's thread against the device's
    std::vector<std::unique_ptr<Stream>> streams_;
    std::vector<unsigned char> scratch_;
};

}  // namespace nf::sdl
