#pragma once
// SdlResources: the resources folder built with the game, read through SDL_image and SDL_mixer.
//   sprite "Sprites/reel/cherry"  -> <root>/Sprites/reel/cherry.png, the whole picture; when there
//                                     is no such file, the sprite "cherry" of the sheet
//                                     "Sprites/reel" if that sheet has one.
//                                     Where there is no .png, a .webp of the same name is read
//                                     (the web build ships most pictures so).
//   sheet  "Sprites/reel"         -> <root>/Sprites/reel.png cut by <root>/Sprites/reel.sheet
//                                     (see SheetIndex), in the index's order.
//   clip   "Sounds/BGM/Title"     -> <root>/Sounds/BGM/Title.ogg or .wav. Its length is read from
//                                     the file's headers; when an audio device is open
//                                     (SdlAudioOutput made first) the clip carries a ClipSound
//                                     for playing, decoded as ClipDecoding says.
// Everything is loaded on first request and kept for the launch, missing results included, so a
// missing file costs one warning per path. All calls lock one mutex: simulator threads can share
// one instance. decodeAhead() has pictures a coming screen will ask for decoded on the loading
// thread meanwhile (where the build has threads), so the screen change only picks them up.
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "platform/services/log.h"
#include "platform/services/resource_arrival.h"
#include "platform/services/resources.h"

namespace nf::sdl {

class ClipSound;

class SdlResources : public services::Resources {
  public:
    // When a sound is decoded with an audio device open:
    //   AtLoad       as its clip is loaded;
    //   AtFirstPlay  when it is first played (the web build: start-up must not wait for every
    //                clip, and the browser lets sound start only after the first tap anyway);
    //                the music loops are streamed while they play, as below;
    //   Ahead        on a loading thread of its own, in the order clips are asked for, so the
    //                first frame does not wait for it (the desktop). A clip played before its
    //                turn is decoded then, or waited for while the thread is at it: it starts on
    //                the frame it is played, which may come late by that decode (a few ms; at
    //                start-up the thread is done long before the logo has faded in). Clips longer
    //                than kStreamedSeconds (the music loops) are not decoded but streamed while
    //                they play, where the build has the stream decoder.
    enum class ClipDecoding { AtLoad, AtFirstPlay, Ahead };
    static constexpr double kStreamedSeconds = 12;

    // `log` may be null (no warnings) and must outlive this object, as must `arrival`: where
    // resources arrive after the start (the browser's packages), a picture of its own asked for
    // before its file has come gives a sprite of the size the arrival lists, its image arriving
    // until pictureReady finds the file there (the engine holds the game rather than draw it
    // sooner); any other picture asked for too soon gives null without being remembered as
    // missing (the scenes wait for theirs, so that is a fault, said once); a sound gives a clip
    // that decodes its file when it is first played (the engine holds the game until the file
    // is there); sounds that arrive later are Ogg Vorbis files.
    SdlResources(std::filesystem::path root, services::Log* log,
                 ClipDecoding decoding = ClipDecoding::AtLoad,
                 services::ResourceArrival* arrival = nullptr);
    ~SdlResources() override;

    services::SpritePtr sprite(std::string_view path) override;
    std::vector<services::SpritePtr> sheet(std::string_view path) override;
    services::AudioClipPtr clip(std::string_view path) override;
    bool pictureReady(const services::ImageData& image) override;
    std::string root() const override;

    // Decodes ahead, on the loading thread, the pictures of `path`: a sprite or sheet picture
    // ("Sprites/reel" is Sprites/reel.png) or every picture of a folder ("Sprites/cabinet").
    // A picture asked for before its turn is decoded then; one never asked for stays decoded
    // (they are kept for the launch anyway). Nothing is reported here: a picture that does not
    // read is reported when it is asked for. Without threads (the web build) this does nothing.
    void decodeAhead(std::string_view path);

  private:
    using ImagePtr = std::shared_ptr<const services::ImageData>;
    ImagePtr loadImage(const std::filesystem::path& file, bool warnMissing);
    const std::vector<services::SpritePtr>& loadSheet(const std::string& path);
    services::AudioClipPtr loadClip(const std::string& path);
    void warnOnce(const std::string& key, const std::string& line);
    // Whether the files of `path` are still to arrive (warned once when asked for meanwhile).
    bool notArrived(const std::string& path);
    struct AheadPicture;
    void queueAhead(std::function<void()> job);
    void decodeLoop();

    std::filesystem::path root_;
    services::Log* log_;
    ClipDecoding decoding_;
    services::ResourceArrival* arrival_;
    std::mutex mutex_;
    std::uint32_t nextImageId_ = 1;
    std::map<std::string, ImagePtr> images_;  // by file path; null for a missing file
    std::map<std::string, services::SpritePtr, std::less<>> sprites_;
    // Pictures still arriving, by image id: sized, their pixels to come.
    struct Arriving {
        std::shared_ptr<services::ImageData> image;
        std::string resource;  // its resource path ("Sprites/rogo/win")
    };
    std::map<std::uint32_t, Arriving> arriving_;
    std::map<std::string, std::vector<services::SpritePtr>, std::less<>> sheets_;
    std::map<std::string, services::AudioClipPtr, std::less<>> clips_;
    std::set<std::string> warned_;
    // The loading thread's work, in the order it was asked for, and the pictures it decodes
    // by file path until they are asked for (guarded by aheadMutex_, not mutex_).
    std::mutex aheadMutex_;
    std::condition_variable aheadWake_;
    std::deque<std::function<void()>> aheadQueue_;
    std::map<std::string, std::shared_ptr<AheadPicture>> aheadPictures_;
    bool aheadStop_ = false;
    std::thread aheadThread_;
};

}  // namespace nf::sdl
