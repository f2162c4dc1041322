#pragma once
// SdlResources: the resources folder built with the game, read through SDL_image and SDL_mixer.
//   sprite "Sprites/reel/cherry"  -> <root>/Sprites/reel/cherry.png, the whole picture; when there
//                                     is no such file, the sprite "cherry" of the sheet
//                                     "Sprites/reel" if that sheet has one.
//   sheet  "Sprites/reel"         -> <root>/Sprites/reel.png cut by <root>/Sprites/reel.sheet
//                                     (see SheetIndex), in the index's order.
//   clip   "Sounds/BGM/Title"     -> <root>/Sounds/BGM/Title.ogg or .wav. When an audio device is
//                                     open (SdlAudioOutput made first) the clip is decoded for
//                                     playing; otherwise only its length is read from the file.
// Everything is loaded on first request and kept for the launch, missing results included, so a
// missing file costs one warning per path. All calls lock one mutex: simulator threads can share
// one instance.
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>

#include "platform/services/log.h"
#include "platform/services/resources.h"

namespace nf::sdl {

class SdlResources : public services::Resources {
  public:
    // When a sound is decoded with an audio device open: as its clip is loaded (the desktop),
    // or when it is first played (the web build: start-up must not wait for every clip).
    enum class ClipDecoding { AtLoad, AtFirstPlay };

    // `log` may be null (no warnings) and must outlive this object.
    SdlResources(std::filesystem::path root, services::Log* log,
                 ClipDecoding decoding = ClipDecoding::AtLoad);
    ~SdlResources() override;

    services::SpritePtr sprite(std::string_view path) override;
    std::vector<services::SpritePtr> sheet(std::string_view path) override;
    services::AudioClipPtr clip(std::string_view path) override;
    std::string root() const override;

  private:
    using ImagePtr = std::shared_ptr<const services::ImageData>;
    ImagePtr loadImage(const std::filesystem::path& file, bool warnMissing);
    const std::vector<services::SpritePtr>& loadSheet(const std::string& path);
    services::AudioClipPtr loadClip(const std::string& path);
    void warnOnce(const std::string& key, const std::string& line);

    std::filesystem::path root_;
    services::Log* log_;
    ClipDecoding decoding_;
    std::mutex mutex_;
    std::uint32_t nextImageId_ = 1;
    std::map<std::string, ImagePtr> images_;  // by file path; null for a missing file
    std::map<std::string, services::SpritePtr, std::less<>> sprites_;
    std::map<std::string, std::vector<services::SpritePtr>, std::less<>> sheets_;
    std::map<std::string, services::AudioClipPtr, std::less<>> clips_;
    std::set<std::string> warned_;
};

}  // namespace nf::sdl
