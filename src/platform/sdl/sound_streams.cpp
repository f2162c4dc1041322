#include "platform/sdl/sound_streams.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

#include "platform/sdl/clip_sound.h"

namespace nf::sdl {

namespace {

constexpr int kDecodeBytes = 4096;  // decoded at a time from the file

// The decoder reads the file from memory.
struct MemoryFile {
    const std::vector<unsigned char>* bytes;
    std::size_t at = 0;
};

std::size_t readMemory(void* into, std::size_t size, std::size_t count, void* source) {
    auto& f = *static_cast<MemoryFile*>(source);
    const std::size_t n = std::min(size * count, f.bytes->size() - f.at);
    std::memcpy(into, f.bytes->data() + f.at, n);
    f.at += n;
    return size == 0 ? 0 : n / size;
}

int seekMemory(void* source, ogg_int64_t offset, int whence) {
    auto& f = *static_cast<MemoryFile*>(source);
    const auto size = ogg_int64_t(f.bytes->size());
    const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(f.at) : size;
    const ogg_int64_t to = base + offset;
    if (to < 0 || to > size)
        return -1;
    f.at = std::size_t(to);
    return 0;
}

long tellMemory(void* source) {
    return long(static_cast<MemoryFile*>(source)->at);
}

}  // namespace

struct SoundStreams::Stream {
    services::VoiceId owner = 0;
    bool loop = false;
    bool oneShot = false;
    bool ended = false;    // the last sample has been mixed (a stream that does not loop)
    bool drained = false;  // the decoder reached the end of a stream that does not loop
    int volume = MIX_MAX_VOLUME;
    std::shared_ptr<ClipSound> sound;
    MemoryFile file;
    OggVorbis_File vorbis{};
    bool open = false;
    SDL_AudioStream* convert = nullptr;

    ~Stream() {
        if (convert)
            SDL_FreeAudioStream(convert);
        if (open)
            ov_clear(&vorbis);
    }

    // Feeds the converter until it holds `bytes` or the sound has ended.
    void fill(int bytes) {
        char decoded[kDecodeBytes];
        bool restarted = false;  // a loop that holds no sample at all must not spin here
        while (!drained && SDL_AudioStreamAvailable(convert) < bytes) {
            int section = 0;
            const long n = ov_read(&vorbis, decoded, sizeof decoded, 0, 2, 1, &section);
            if (n > 0) {
                SDL_AudioStreamPut(convert, decoded, int(n));
                restarted = false;
            } else if (n == OV_HOLE) {
                continue;  // a gap in the pages: the samples after it follow
            } else if (n == 0 && loop && !restarted && ov_pcm_seek(&vorbis, 0) == 0) {
                restarted = true;  // the loop starts over at its first sample
            } else {
                // The end (or a damaged page): what is decoded is played out, then silence.
                SDL_AudioStreamFlush(convert);
                drained = true;
            }
        }
    }
};

SoundStreams::SoundStreams() {
    Mix_QuerySpec(&frequency_, &format_, &channels_);
    Mix_SetPostMix(&SoundStreams::postMix, this);
}

SoundStreams::~SoundStreams() {
    Mix_SetPostMix(nullptr, nullptr);  // waits for the device's step to finish
    std::lock_guard lock(mutex_);
    streams_.clear();
}

bool SoundStreams::start(services::VoiceId owner, const std::shared_ptr<ClipSound>& sound,
                         bool loop, bool oneShot, int volume, std::string& error) {
    auto s = std::make_unique<Stream>();
    s->owner = owner;
    s->loop = loop && !oneShot;
    s->oneShot = oneShot;
    s->volume = volume;
    s->sound = sound;
    s->file.bytes = &sound->bytes();
    const ov_callbacks callbacks{readMemory, seekMemory, nullptr, tellMemory};
    if (ov_open_callbacks(&s->file, &s->vorbis, nullptr, 0, callbacks) != 0) {
        error = "not an Ogg Vorbis stream";
        return false;
    }
    s->open = true;
    const vorbis_info* info = ov_info(&s->vorbis, -1);
    if (!info) {
        error = "no Vorbis stream information";
        return false;
    }
    s->convert = SDL_NewAudioStream(AUDIO_S16LSB, Uint8(info->channels), int(info->rate), format_,
                                    Uint8(channels_), frequency_);
    if (!s->convert) {
        error = SDL_GetError();
        return false;
    }
    std::lock_guard lock(mutex_);
    streams_.push_back(std::move(s));
    return true;
}

void SoundStreams::stop(services::VoiceId owner, bool oneShotsToo) {
    std::vector<std::unique_ptr<Stream>> gone;
    {
        std::lock_guard lock(mutex_);
        for (auto& s : streams_)
            if (s->owner == owner && (oneShotsToo || !s->oneShot))
                gone.push_back(std::move(s));
        std::erase(streams_, nullptr);
    }
    // Decoders close outside the lock, away from the device's step.
}

void SoundStreams::setVolume(services::VoiceId owner, int volume) {
    std::lock_guard lock(mutex_);
    for (auto& s : streams_)
        if (s->owner == owner)
            s->volume = volume;
}

bool SoundStreams::playing(services::VoiceId owner) const {
    std::lock_guard lock(mutex_);
    return std::any_of(streams_.begin(), streams_.end(),
                       [&](const auto& s) { return s->owner == owner && !s->ended; });
}

void SoundStreams::postMix(void* self, unsigned char* out, int bytes) {
    static_cast<SoundStreams*>(self)->mix(out, bytes);
}

void SoundStreams::mix(unsigned char* out, int bytes) {
    std::lock_guard lock(mutex_);
    if (scratch_.size() < std::size_t(bytes))
        scratch_.resize(std::size_t(bytes));
    for (auto& s : streams_) {
        if (s->ended)
            continue;
        s->fill(bytes);
        const int got = SDL_AudioStreamGet(s->convert, scratch_.data(), bytes);
        if (got > 0)
            SDL_MixAudioFormat(out, scratch_.data(), format_, Uint32(got), s->volume);
        if (s->drained && SDL_AudioStreamAvailable(s->convert) == 0)
            s->ended = true;
    }
}

}  // namespace nf::sdl
