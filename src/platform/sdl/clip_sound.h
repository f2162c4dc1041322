#pragma once
// ClipSound: what the SDL backend keeps of a clip while an audio device is open (the clip's
// `samples`). Either
//   decoded   the whole sound as a Mix_Chunk at the device's format, decoded once from its file:
//             whoever asks first decodes it (the resources' loading thread ahead of time, or the
//             game when it plays the clip first), and anyone asking meanwhile waits for that; or
//   streamed  the compressed file, held in memory and decoded while it plays (SoundStreams), so
//             a long music loop costs its file's size rather than tens of megabytes of samples.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace nf::sdl {

class ClipSound : public std::enable_shared_from_this<ClipSound> {
  public:
    static std::shared_ptr<ClipSound> decoded(std::string file);
    static std::shared_ptr<ClipSound> streamed(std::string file, std::vector<unsigned char> bytes);
    ~ClipSound();
    ClipSound(const ClipSound&) = delete;
    ClipSound& operator=(const ClipSound&) = delete;

    const std::string& file() const { return file_; }
    bool isStreamed() const { return streamed_; }
    // The decoded sound: decoded now on this thread unless done already or under way on another
    // (then waited for); null for a streamed clip or one that does not decode (see error()).
    Mix_Chunk* chunk();
    // Whether chunk() would answer without decoding or waiting.
    bool ready() const;
    // Why the decode failed; empty while it has not.
    std::string error() const;
    // The whole file of a streamed clip.
    const std::vector<unsigned char>& bytes() const { return bytes_; }

  private:
    ClipSound(std::string file, bool streamed, std::vector<unsigned char> bytes);

    const std::string file_;
    const bool streamed_;
    const std::vector<unsigned char> bytes_;
    std::once_flag decodeOnce_;
    mutable std::mutex mutex_;  // guards what follows
    bool done_ = false;
    Mix_Chunk* chunk_ = nullptr;
    std::string error_;
};

}  // namespace nf::sdl
