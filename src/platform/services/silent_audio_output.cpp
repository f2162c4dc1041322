/*
 * Reduces each voice to an end time on a clock that update() moves forward. Playing and stopping
 * change that end time or the loop flag, and isPlaying() checks both. Calls with an unknown voice
 * id change nothing.
 */
#include "platform/services/silent_audio_output.h"

#include <algorithm>

namespace nf::services {

VoiceId SilentAudioOutput::createVoice() {
    const VoiceId id = next_++;
    voices_[id] = Voice{};
    return id;
}

void SilentAudioOutput::destroyVoice(VoiceId voice) {
    voices_.erase(voice);
}

bool SilentAudioOutput::audible(const AudioClipPtr& clip) {
    return clip && clip->lengthSeconds > 0;
}

void SilentAudioOutput::play(VoiceId voice, const AudioClipPtr& clip, bool loop, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end())
        return;
    Voice& v = it->second;
    v.volume = std::clamp(volume, 0.0f, 1.0f);
    // A null or zero-length clip cannot loop, or the voice would count as playing until stop().
    v.looping = loop && audible(clip);
    v.endsAt = audible(clip) ? now_ + clip->lengthSeconds : now_;
}

void SilentAudioOutput::playOneShot(VoiceId voice, const AudioClipPtr& clip, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || !audible(clip))
        return;
    it->second.volume = std::clamp(volume, 0.0f, 1.0f);
    // The later end wins: at time 10, a 1 s one-shot leaves an end of 12 alone, while a 5 s one
    // moves it to 15.
    it->second.endsAt = std::max(it->second.endsAt, now_ + clip->lengthSeconds);
}

void SilentAudioOutput::stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end())
        return;
    it->second.looping = false;
    it->second.endsAt = now_;
}

void SilentAudioOutput::setVolume(VoiceId voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end())
        it->second.volume = std::clamp(volume, 0.0f, 1.0f);
}

float SilentAudioOutput::volume(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0f : it->second.volume;
}

bool SilentAudioOutput::isPlaying(VoiceId voice) const {
    auto it = voices_.find(voice);
    // The strict comparison lets stop() end a voice at once by setting endsAt to now_.
    return it != voices_.end() && (it->second.looping || now_ < it->second.endsAt);
}

void SilentAudioOutput::update(double gameTime) {
    now_ = std::max(now_, gameTime);
}

}  // namespace nf::services
