/*
 * Plays one clip through a voice of the launch's audio output, made at the first sound and reused
 * until the player is destroyed. Play requests first ask waitsForFile, which hands a clip still
 * being fetched to the engine to play later. A voice_ of 0 means nothing has sounded yet.
 */
#include "platform/engine/audio_source.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/services/audio_output.h"
#include "platform/services/resource_arrival.h"

namespace nf::engine {

// voice_ is left out and stays 0, so the copy makes its own voice and the two destructors never
// destroy the same one.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf(other),
      clip(other.clip),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      volume_(other.volume_),
      gain_(other.gain_) {}

AudioSource::~AudioSource() {
    // The voice goes with the player; the output outlives every engine object.
    if (voice_ != 0) {
        if (services::AudioOutput* out = output())
            out->destroyVoice(voice_);
    }
}

services::AudioOutput* AudioSource::output() const {
    return launch().services().audio;
}

void AudioSource::setVolume(float v) {
    // The voice hears the product: volume 0.5 with gain 0.5 plays at 0.25. Before a voice exists
    // the value is only stored, and play passes it on.
    volume_ = std::clamp(v, 0.0f, 1.0f);
    if (voice_ != 0) {
        if (services::AudioOutput* out = output())
            out->setVolume(voice_, heard());
    }
}

void AudioSource::setGain(float g) {
    gain_ = std::clamp(g, 0.0f, 1.0f);
    if (voice_ != 0) {
        if (services::AudioOutput* out = output())
            out->setVolume(voice_, heard());
    }
}

bool AudioSource::waitsForFile(bool oneShot) {
    services::ResourceArrival* arrival = launch().services().arrival;
    // Without an arrival service files count as present, and nothing is held.
    if (arrival == nullptr || !clip || clip->path.empty() || arrival->resourceArrived(clip->path))
        return false;
    engine().holdSound(*this, oneShot);
    return true;
}

void AudioSource::play() {
    services::AudioOutput* out = output();
    if (out == nullptr)
        return;
    if (!clip) {
        // A player without a clip is silent, and playing it silences what it played before.
        if (voice_ != 0)
            out->stop(voice_);
        return;
    }
    if (waitsForFile(false)) {
        // Restarting: what played before stops now, as it would have.
        if (voice_ != 0)
            out->stop(voice_);
        return;
    }
    if (voice_ == 0)
        voice_ = out->createVoice();
    out->play(voice_, clip, loop, heard());
}

void AudioSource::playOneShot() {
    services::AudioOutput* out = output();
    // waitsForFile comes last because it can hold the game, which needs an output and a clip
    // first.
    if (out == nullptr || !clip || waitsForFile(true))
        return;
    if (voice_ == 0)
        voice_ = out->createVoice();
    out->playOneShot(voice_, clip, heard());
}

void AudioSource::stop() {
    // Done before the voice test, since a sound still held may belong to a player that has no
    // voice yet.
    engine().dropHeldSounds(*this);
    if (voice_ == 0)
        return;
    if (services::AudioOutput* out = output())
        out->stop(voice_);
}

bool AudioSource::isPlaying() const {
    if (voice_ == 0)
        return false;
    services::AudioOutput* out = output();
    return out != nullptr && out->isPlaying(voice_);
}

void AudioSource::awake() {
    if (playOnAwake)
        play();
}

void AudioSource::onDestroy() {
    stop();
}

}  // namespace nf::engine
