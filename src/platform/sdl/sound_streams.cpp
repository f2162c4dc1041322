#include "platform/sdl/sound_streams.h"

#include <SDL.h>
#include <SDL_mixer.h>
#ifndef __EMSCRIPTEN__
#include <vorbis/vorbisfile.h>
#endif

#include <algorithm>
#include <cstring>

#include "platform/sdl/clip_sound.h"

namespace nf::sdl {

namespace {

constexpr int kDecodeBytes = 4096;  // decoded at a time from the file

#ifdef __EMSCRIPTEN__
}  // namespace
}  // namespace nf::sdl

// The web build's SDL_mixer reads Ogg Vorbis with the stb_vorbis decoder built into it, which
// reads through SDL's RWops; its functions serve the streams too. The library's stb_vorbis_info
// begins with the two fields read here: the rest is room for whatever follows them in its
// version.
extern "C" {
struct stb_vorbis;
struct StbVorbisInfo {
    unsigned int sampleRate;
    int channels;
    unsigned int rest[16];
};
stb_vorbis* stb_vorbis_open_rwops(SDL_RWops* rwops, int closeOnFree, int* error, const void* alloc);
StbVorbisInfo stb_vorbis_get_info(stb_vorbis* f);
int stb_vorbis_get_samples_short_interleaved(stb_vorbis* f, int channels, short* buffer,
                                             int shorts);
int stb_vorbis_seek_start(stb_vorbis* f);
void stb_vorbis_close(stb_vorbis* f);
}

namespace nf::sdl {
namespace {

// One play's decoder on a file in memory: 16-bit samples, interleaved.
class VorbisDecoder {
  public:
    static constexpr long kHole = -2;  // a gap in the pages (never, with this decoder)
    VorbisDecoder() = default;
    VorbisDecoder(const VorbisDecoder&) = delete;
    VorbisDecoder& operator=(const VorbisDecoder&) = delete;
    ~VorbisDecoder() {
        if (vorbis_)
            stb_vorbis_close(vorbis_);
    }
    // False when the bytes are not an Ogg Vorbis stream.
    bool open(const std::vector<unsigned char>& bytes, int& channels, int& rate) {
        int error = 0;
        SDL_RWops* file = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
        if (!file)
            return false;
        // The decoder closes the file with itself, also when it does not open.
        vorbis_ = stb_vorbis_open_rwops(file, 1, &error, nullptr);
        if (!vorbis_)
            return false;
        const StbVorbisInfo info = stb_vorbis_get_info(vorbis_);
        channels_ = channels = info.channels;
        rate = int(info.sampleRate);
        return channels > 0 && rate > 0;
    }
    // Bytes decoded into `out` (at most `bytes`); 0 at the end, < 0 on a fault.
    long read(char* out, int bytes) {
        const int frames = stb_vorbis_get_samples_short_interleaved(
            vorbis_, channels_, reinterpret_cast<short*>(out), bytes / 2);
        return long(frames) * channels_ * 2;
    }
    bool rewind() { return stb_vorbis_seek_start(vorbis_) != 0; }

  private:
    stb_vorbis* vorbis_ = nullptr;
    int channels_ = 0;
};
#else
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

// One play's decoder on a file in memory: 16-bit samples, interleaved (libvorbisfile).
class VorbisDecoder {
  public:
    static constexpr long kHole = OV_HOLE;  // a gap in the pages: the samples after it follow
    VorbisDecoder() = default;
    VorbisDecoder(const VorbisDecoder&) = delete;
    VorbisDecoder& operator=(const VorbisDecoder&) = delete;
    ~VorbisDecoder() {
        if (open_)
            ov_clear(&vorbis_);
    }
    // False when the bytes are not an Ogg Vorbis stream.
    bool open(const std::vector<unsigned char>& bytes, int& channels, int& rate) {
        file_.bytes = &bytes;
        const ov_callbacks callbacks{readMemory, seekMemory, nullptr, tellMemory};
        if (ov_open_callbacks(&file_, &vorbis_, nullptr, 0, callbacks) != 0)
            return false;
        open_ = true;
        const vorbis_info* info = ov_info(&vorbis_, -1);
        if (!info)
            return false;
        channels = info->channels;
        rate = int(info->rate);
        return true;
    }
    // Bytes decoded into `out` (at most `bytes`); 0 at the end, kHole at a gap, < 0 on a fault.
    long read(char* out, int bytes) {
        int section = 0;
        return ov_read(&vorbis_, out, bytes, 0, 2, 1, &section);
    }
    bool rewind() { return ov_pcm_seek(&vorbis_, 0) == 0; }

  private:
    MemoryFile file_{};
    OggVorbis_File vorbis_{};
    bool open_ = false;
};
#endif

}  // namespace

struct SoundStreams::Stream {
    services::VoiceId owner = 0;
    bool loop = false;
    bool oneShot = false;
    bool ended = false;    // the last sample has been mixed (a stream that does not loop)
    bool drained = false;  // the decoder reached the end of a stream that does not loop
    int volume = MIX_MAX_VOLUME;
    std::shared_ptr<ClipSound> sound;
    VorbisDecoder decoder;
    SDL_AudioStream* convert = nullptr;

    ~Stream() {
        if (convert)
            SDL_FreeAudioStream(convert);
    }

    // Feeds the converter until it holds `bytes` or the sound has ended.
    void fill(int bytes) {
        char decoded[kDecodeBytes];
        bool restarted = false;  // a loop that holds no sample at all must not spin here
        while (!drained && SDL_AudioStreamAvailable(convert) < bytes) {
            const long n = decoder.read(decoded, sizeof decoded);
            if (n > 0) {
                SDL_AudioStreamPut(convert, decoded, int(n));
                restarted = false;
            } else if (n == VorbisDecoder::kHole) {
                continue;  // a gap in the pages: the samples after it follow
            } else if (n == 0 && loop && !restarted && decoder.rewind()) {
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
    int channels = 0, rate = 0;
    if (!s->decoder.open(sound->bytes(), channels, rate)) {
        error = "not an Ogg Vorbis stream";
        return false;
    }
    s->convert = SDL_NewAudioStream(AUDIO_S16LSB, Uint8(channels), rate, format_, Uint8(channels_),
                                    frequency_);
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
