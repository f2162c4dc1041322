#pragma once
// ClipSound: what the SDL backend keeps of a clip while an audio device is open (the clip's
// `samples`). Either
//   decoded   the whole sound as a Mix_Chunk at the device's format, decoded once from its file:
//             whoever asks first decodes it (the resources' loading thread ahead of time, or the
//             game when it plays the clip first), and anyone asking meanwhile waits for that; or
//   streamed  the compressed file, held in memory and decoded while it plays (SoundStreams), so
//             a long music loop costs its file's size rather than tens of megabytes of samples;
//   arriving  a file that is not there yet (the browser fetches it behind the title): when it is
//             first played, by then arrived, it becomes one of the two: streamed when it is an
//             Ogg Vorbis file longer than the given seconds, decoded otherwise.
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
    static std::shared_ptr<ClipSound> arriving(std::string file, double streamedSeconds);
    ~ClipSound();
    ClipSound(const ClipSound&) = delete;
    ClipSound& operator=(const ClipSound&) = delete;

    const std::string& file() const { return file_; }
    bool isStreamed() {
        settle();
        return streamed_;
    }
    // The decoded sound: decoded now on this thread unless done already or under way on another
    // (then waited for); null for a streamed clip or one that does not decode (see error()).
    Mix_Chunk* chunk();
    // Whether chunk() would answer without decoding or waiting.
    bool ready() const;
    // Why the decode failed; empty while it has not.
    std::string error() const;
    // The whole file of a streamed clip.
    const std::vector<unsigned char>& bytes() {
        settle();
        return bytes_;
    }

  private:
    ClipSound(std::string file, bool streamed, std::vector<unsigned char> bytes);
    // An arriving clip's file is read once, at its first use, to know which kind it is.
    void settle();

    const std::string file_;
    // Set when the clip is made, or for an arriving one once, in settle(), before any use.
    bool streamed_;
    std::vector<unsigned char> bytes_;
    double arrivingStreamedSeconds_ = -1;  // >= 0 for an arriving clip (set as it is made)
    std::once_flag settleOnce_;
    std::once_flag decodeOnce_;
    mutable std::mutex mutex_;  // guards what follows
    bool done_ = false;
    Mix_Chunk* chunk_ = nullptr;
    std::string error_;
};

}  // namespace nf::sdl
