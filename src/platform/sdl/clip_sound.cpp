/*
 * Holds a clip either as a decoded Mix_Chunk or as compressed bytes for streaming. The factories
 * only record the choice and read nothing. chunk() runs settle() first, since that may turn an
 * arriving clip into a streamed one, then decodes at most once and publishes the result under the
 * mutex that ready() and error() also take.
 */
#include "platform/sdl/clip_sound.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <fstream>

#include "platform/sdl/clip_length.h"

namespace nf::sdl {

ClipSound::ClipSound(std::string file, bool streamed, std::vector<unsigned char> bytes)
    : file_(std::move(file)), streamed_(streamed), bytes_(std::move(bytes)) {}

std::shared_ptr<ClipSound> ClipSound::decoded(std::string file) {
    return std::shared_ptr<ClipSound>(new ClipSound(std::move(file), false, {}));
}

std::shared_ptr<ClipSound> ClipSound::streamed(std::string file, std::vector<unsigned char> bytes) {
    return std::shared_ptr<ClipSound>(new ClipSound(std::move(file), true, std::move(bytes)));
}

std::shared_ptr<ClipSound> ClipSound::arriving(std::string file, double streamedSeconds) {
    auto sound = std::shared_ptr<ClipSound>(new ClipSound(std::move(file), false, {}));
    // Clamped because a negative value marks a clip that is not arriving, and settle() would skip
    // it.
    sound->arrivingStreamedSeconds_ = std::max(0.0, streamedSeconds);
    return sound;
}

void ClipSound::settle() {
    if (arrivingStreamedSeconds_ < 0)
        return;
    std::call_once(settleOnce_, [this] {
        // The whole file in one read.
        std::ifstream in(file_, std::ios::binary | std::ios::ate);
        // Opened at its end, so tellg() gives the size; -1 stands for a file that did not open.
        const std::streamoff size = in ? std::streamoff(in.tellg()) : -1;
        std::vector<unsigned char> bytes(std::size_t(std::max<std::streamoff>(size, 0)));
        in.seekg(0);
        if (size <= 0 || !in.read(reinterpret_cast<char*>(bytes.data()), size))
            return;  // unreadable: decoded (and said) at its first play, as any faulty file
        const auto seconds = ClipLength::ofOggVorbis(bytes);
        // Strictly longer: with a limit of 30, a 30.0 s Ogg is decoded and a 30.5 s one streamed.
        // A WAV gives nullopt here and stays decoded.
        if (seconds && *seconds > arrivingStreamedSeconds_) {
            streamed_ = true;
            bytes_ = std::move(bytes);
        }
    });
}

ClipSound::~ClipSound() {
    if (chunk_)
        Mix_FreeChunk(chunk_);
}

Mix_Chunk* ClipSound::chunk() {
    settle();
    if (streamed_)
        return nullptr;
    std::call_once(decodeOnce_, [this] {
        Mix_Chunk* chunk = Mix_LoadWAV(file_.c_str());
        const std::string error = chunk ? std::string{} : std::string(Mix_GetError());
        // Locked only after the decode, so ready() and error() never wait for it.
        std::lock_guard lock(mutex_);
        chunk_ = chunk;
        error_ = chunk ? std::string{} : (error.empty() ? std::string("unreadable") : error);
        // Set after a failure too: the file is not tried again, and chunk() keeps returning null.
        done_ = true;
    });
    std::lock_guard lock(mutex_);
    return chunk_;
}

bool ClipSound::ready() const {
    std::lock_guard lock(mutex_);
    return streamed_ || done_;
}

std::string ClipSound::error() const {
    std::lock_guard lock(mutex_);
    return error_;
}

}  // namespace nf::sdl
