/*
 * Models playback as one end time per voice against a game clock that update() moves on. Starting
 * a sound sets or extends that time, stop() pulls it back to the present, and isPlaying() compares
 * the two, so nothing has to run when a clip ends. Calls with an unknown voice id change nothing.
 */
#include "platform/sdl/silent_audio_output.h"

#include <algorithm>

namespace nf::sdl {

services::VoiceId SilentAudioOutput::createVoice() {
    const services::VoiceId id = next_++;
    voices_[id] = Voice{};
    return id;
}

void SilentAudioOutput::destroyVoice(services::VoiceId voice) {
    voices_.erase(voice);
}

bool SilentAudioOutput::audible(const services::AudioClipPtr& clip) {
    return clip && clip->lengthSeconds > 0;
}

void SilentAudioOutput::play(services::VoiceId voice, const services::AudioClipPtr& clip, bool loop,
                             float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end())
        return;
    Voice& v = it->second;
    v.volume = std::clamp(volume, 0.0f, 1.0f);
    v.looping = loop && audible(clip);
    // Replaces the old end time, one-shots included. A null or empty clip ends at once and cannot
    // loop, so the voice goes quiet.
    v.endsAt = audible(clip) ? now_ + clip->lengthSeconds : now_;
}

void SilentAudioOutput::playOneShot(services::VoiceId voice, const services::AudioClipPtr& clip,
                                    float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || !audible(clip))
        return;
    it->second.volume = std::clamp(volume, 0.0f, 1.0f);
    // Only ever extends: at time 5, a 2 second one-shot leaves a voice ending at 10 as it is, but
    // moves one ending at 6 to 7.
    it->second.endsAt = std::max(it->second.endsAt, now_ + clip->lengthSeconds);
}

void SilentAudioOutput::stop(services::VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end())
        return;
    // Both are reset, as isPlaying() counts a looping voice as playing whatever its end time.
    it->second.looping = false;
    it->second.endsAt = now_;
}

void SilentAudioOutput::setVolume(services::VoiceId voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end())
        it->second.volume = std::clamp(volume, 0.0f, 1.0f);
}

float SilentAudioOutput::volume(services::VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0f : it->second.volume;
}

bool SilentAudioOutput::isPlaying(services::VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && (it->second.looping || now_ < it->second.endsAt);
}

void SilentAudioOutput::update(double gameTime) {
    // The clock never runs back, so an earlier time cannot revive a sound that has ended.
    now_ = std::max(now_, gameTime);
}

}  // namespace nf::sdl
