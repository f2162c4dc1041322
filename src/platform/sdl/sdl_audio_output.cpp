/*
 * Turns requests made per voice into SDL_mixer calls, or passes them to silent_ while open_ is
 * false. Calls that name a voice look it up in voices_ and do nothing for an unknown id. A clip
 * then takes one of two paths: streamed sounds go to streams_, others become a decoded chunk on
 * the voice's channel or a pool channel. Both kinds of channel are numbered from voiceChannels_,
 * so pool channel numbers worked out before layoutChannels() runs are stale after it.
 */
#include "platform/sdl/sdl_audio_output.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/sdl/clip_sound.h"
#include "platform/sdl/sound_streams.h"

namespace nf::sdl {

SdlAudioOutput::SdlAudioOutput(services::Log* log) : log_(log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (log_)
            log_->warning(std::string("Audio: no audio device, running silent: ") + SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkSize) != 0) {
        if (log_)
            log_->warning(std::string("Audio: no audio device, running silent: ") + Mix_GetError());
        // Undone here because the destructor returns early while open_ is false.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    oneShots_.resize(kOneShotChannels);
    // voiceChannels_ is still 0, so no channel is halted. This makes 96 + 16 = 112 channels: 0 to
    // 95 for voices, 96 to 111 for the pool.
    layoutChannels(kInitialVoiceChannels);
#ifdef NINEFOLD_STREAMED_SOUND
    streams_ = std::make_shared<SoundStreams>();
#endif
}

SdlAudioOutput::~SdlAudioOutput() {
    if (!open_)
        return;
    // -1 halts all channels. This comes before the maps are cleared, since they hold the clips
    // whose chunks the mixer may be reading.
    Mix_HaltChannel(-1);
    streams_.reset();
    voices_.clear();
    oneShots_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Channels 0 .. voiceChannels-1 are reserved for voices (never picked by the mixer itself);
// the one-shot pool follows them as one group.
void SdlAudioOutput::layoutChannels(int voiceChannels) {
    // The pool moves up: what it plays now is cut rather than left on a voice's channel.
    for (int i = 0; i < kOneShotChannels && voiceChannels_ > 0; ++i) {
        // oneShotChannel() counts from the old voiceChannels_ here, so this loop must run before
        // the new value is stored.
        Mix_HaltChannel(oneShotChannel(i));
        oneShots_[std::size_t(i)] = OneShot{};
    }
    voiceChannels_ = voiceChannels;
    channelTaken_.resize(std::size_t(voiceChannels), false);
    Mix_AllocateChannels(voiceChannels + kOneShotChannels);
    Mix_ReserveChannels(voiceChannels);
    // Tag -1 takes channels out of their group. After growth from 96 to 192, channels 96 to 111
    // would otherwise stay in the one-shot group, and picking 96 would give pool index 96 - 192 =
    // -96.
    Mix_GroupChannels(0, voiceChannels - 1, -1);
    Mix_GroupChannels(oneShotChannel(0), oneShotChannel(kOneShotChannels - 1), kOneShotGroup);
}

int SdlAudioOutput::freeVoiceChannel() {
    auto it = std::find(channelTaken_.begin(), channelTaken_.end(), false);
    if (it == channelTaken_.end()) {
        // The old count is the first new channel: with 0 to 95 taken, the layout grows to 192 and
        // 96 is returned. The caller marks it taken.
        const int old = voiceChannels_;
        layoutChannels(voiceChannels_ * 2);
        return old;
    }
    return int(it - channelTaken_.begin());
}

ClipSound* SdlAudioOutput::soundOf(const services::AudioClipPtr& clip) {
    // The cast is unchecked, so samples must hold a ClipSound. A clip without samples gives null.
    return clip ? static_cast<ClipSound*>(clip->samples.get()) : nullptr;
}

Mix_Chunk* SdlAudioOutput::chunkOf(const services::AudioClipPtr& clip) const {
    ClipSound* sound = soundOf(clip);
    if (!sound || sound->isStreamed())
        return nullptr;
    Mix_Chunk* chunk = sound->chunk();
    // insert() reports true only the first time, so each sound is warned of once; startStream()
    // shares the same set.
    if (!chunk && log_ && warnedSounds_.insert(sound).second)
        log_->warning("Resources: cannot decode sound " + sound->file() + ": " + sound->error());
    return chunk;
}

// The stream calls exist only where the build streams (SoundStreams is not built elsewhere).
bool SdlAudioOutput::startStream(services::VoiceId voice, ClipSound& sound, bool loop, bool oneShot,
                                 float volume) {
    std::string error = "this build does not stream sounds";
#ifdef NINEFOLD_STREAMED_SOUND
    // shared_from_this() needs a sound that a shared_ptr already owns.
    if (streams_ &&
        streams_->start(voice, sound.shared_from_this(), loop, oneShot, mixVolume(volume), error))
        return true;
#else
    (void)voice, (void)loop, (void)oneShot, (void)volume;
#endif
    if (log_ && warnedSounds_.insert(&sound).second)
        log_->warning("Resources: cannot decode sound " + sound.file() + ": " + error);
    return false;
}

void SdlAudioOutput::stopStreams(services::VoiceId voice, bool oneShotsToo) {
#ifdef NINEFOLD_STREAMED_SOUND
    if (streams_)
        streams_->stop(voice, oneShotsToo);
#else
    (void)voice, (void)oneShotsToo;
#endif
}

void SdlAudioOutput::setStreamVolume(services::VoiceId voice, float volume) {
#ifdef NINEFOLD_STREAMED_SOUND
    if (streams_)
        streams_->setVolume(voice, mixVolume(volume));
#else
    (void)voice, (void)volume;
#endif
}

bool SdlAudioOutput::streamSounding(services::VoiceId voice) const {
#ifdef NINEFOLD_STREAMED_SOUND
    return streams_ && streams_->playing(voice);
#else
    (void)voice;
    return false;
#endif
}

int SdlAudioOutput::mixVolume(float volume) {
    // SDL_mixer volumes run from 0 to 128: 0.5 becomes 64, and 1.7 is clamped to 1 and becomes
    // 128.
    return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

services::VoiceId SdlAudioOutput::createVoice() {
    if (!open_)
        return silent_.createVoice();
    // Ids start at 1, which leaves 0 to mark a pool slot without an owner.
    const services::VoiceId id = next_++;
    const int channel = freeVoiceChannel();
    channelTaken_[std::size_t(channel)] = true;
    voices_[id] = Voice{channel, 1, nullptr};
    return id;
}

void SdlAudioOutput::destroyVoice(services::VoiceId voice) {
    if (!open_)
        return silent_.destroyVoice(voice);
    auto it = voices_.find(voice);
    if (it == voices_.end())
        return;
    // Must precede the erase, because stop() looks the voice up, and must precede the channel's
    // reuse, or the next voice would start with this one's sound.
    stop(voice);
    channelTaken_[std::size_t(it->second.channel)] = false;
    voices_.erase(it);
}

void SdlAudioOutput::play(services::VoiceId voice, const services::AudioClipPtr& clip, bool loop,
                          float volume) {
    if (!open_)
        return silent_.play(voice, clip, loop, volume);
    auto it = voices_.find(voice);
    if (it == voices_.end())
        return;
    Voice& v = it->second;
    v.volume = std::clamp(volume, 0.0f, 1.0f);
    // Channel and stream are both stopped, as the previous clip may have been of either kind, and
    // before v.clip lets go of it. The voice's one-shots play on. A null clip therefore just
    // silences the voice's main sound.
    Mix_HaltChannel(v.channel);
    stopStreams(voice, false);
    v.clip = clip;
    if (ClipSound* sound = soundOf(clip); sound && sound->isStreamed()) {
        startStream(voice, *sound, loop, false, v.volume);
        return;
    }
    Mix_Chunk* chunk = chunkOf(clip);
    if (!chunk)
        return;
    Mix_Volume(v.channel, mixVolume(v.volume));
    Mix_PlayChannel(v.channel, chunk, loop ? -1 : 0);
}

bool SdlAudioOutput::oneShotSounding(int index) const {
    const OneShot& s = oneShots_[std::size_t(index)];
    const int channel = oneShotChannel(index);
    // A slot keeps its owner after its sound ends, so the channel must also be playing, and
    // playing this slot's chunk.
    return s.owner != 0 && Mix_Playing(channel) && Mix_GetChunk(channel) == chunkOf(s.clip);
}

void SdlAudioOutput::playOneShot(services::VoiceId voice, const services::AudioClipPtr& clip,
                                 float volume) {
    if (!open_)
        return silent_.playOneShot(voice, clip, volume);
    auto it = voices_.find(voice);
    if (it == voices_.end())
        return;
    if (ClipSound* sound = soundOf(clip); sound && sound->isStreamed()) {
        it->second.volume = std::clamp(volume, 0.0f, 1.0f);
        startStream(voice, *sound, false, true, it->second.volume);
        return;
    }
    // Resolved before a channel is chosen, so a clip that does not decode cuts off no other
    // one-shot.
    Mix_Chunk* chunk = chunkOf(clip);
    if (!chunk)
        return;
    it->second.volume = std::clamp(volume, 0.0f, 1.0f);
    int channel = Mix_GroupAvailable(kOneShotGroup);
    if (channel < 0)
        channel = Mix_GroupOldest(kOneShotGroup);
    if (channel < 0)
        return;
    // Halted before the slot is overwritten, which may drop the last reference to the clip being
    // played.
    Mix_HaltChannel(channel);
    // The reverse of oneShotChannel(): with 96 voice channels, channel 100 is slot 4.
    const int index = channel - voiceChannels_;
    oneShots_[std::size_t(index)] = OneShot{voice, clip};
    Mix_Volume(channel, mixVolume(it->second.volume));
    Mix_PlayChannel(channel, chunk, 0);
}

void SdlAudioOutput::stop(services::VoiceId voice) {
    if (!open_)
        return silent_.stop(voice);
    auto it = voices_.find(voice);
    if (it == voices_.end())
        return;
    Mix_HaltChannel(it->second.channel);
    stopStreams(voice, true);
    for (int i = 0; i < kOneShotChannels; ++i) {
        if (oneShots_[std::size_t(i)].owner != voice)
            continue;
        Mix_HaltChannel(oneShotChannel(i));
        // Emptying the slot releases its clip and keeps later setVolume() calls for this voice off
        // the channel.
        oneShots_[std::size_t(i)] = OneShot{};
    }
}

void SdlAudioOutput::setVolume(services::VoiceId voice, float volume) {
    if (!open_)
        return silent_.setVolume(voice, volume);
    auto it = voices_.find(voice);
    if (it == voices_.end())
        return;
    it->second.volume = std::clamp(volume, 0.0f, 1.0f);
    Mix_Volume(it->second.channel, mixVolume(it->second.volume));
    setStreamVolume(voice, it->second.volume);
    for (int i = 0; i < kOneShotChannels; ++i)
        if (oneShots_[std::size_t(i)].owner == voice)
            Mix_Volume(oneShotChannel(i), mixVolume(it->second.volume));
}

bool SdlAudioOutput::isPlaying(services::VoiceId voice) const {
    if (!open_)
        return silent_.isPlaying(voice);
    auto it = voices_.find(voice);
    if (it == voices_.end())
        return false;
    // Pausing holds the device, not the channels, so a voice paused midway still counts as
    // playing.
    if (Mix_Playing(it->second.channel) || streamSounding(voice))
        return true;
    for (int i = 0; i < kOneShotChannels; ++i)
        if (oneShots_[std::size_t(i)].owner == voice && oneShotSounding(i))
            return true;
    return false;
}

void SdlAudioOutput::update(double gameTime) {
    // Forwarded even with a device open; silent_ then has no voices, since createVoice() gives it
    // some only while open_ is false.
    silent_.update(gameTime);
}

void SdlAudioOutput::setPaused(bool paused) {
    // Recorded without a device too, so paused() still answers with the last request.
    paused_ = paused;
    if (open_)
        SDL_PauseAudio(paused ? 1 : 0);  // the mixer's device, opened by Mix_OpenAudio
}

}  // namespace nf::sdl
