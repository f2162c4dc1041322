#pragma once
// Resources: the read-only store of pictures and sounds built with the game, addressed by path
// without extension ("Sprites/reel/cherry", "Sounds/SE/Menu1A"). Missing resources give null,
// never an error. Thread-safe for reads after construction so simulator launches can share it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/sprite.h"

namespace nf::services {

struct AudioClip {
    std::string name;  // the resource name without folder ("Menu1A")
    std::string path;  // the resource path it was loaded by ("Sounds/SE/Menu1A")
    double lengthSeconds = 0;
    // The backend's sound for playing (a ClipSound in the SDL backend: decoded at load, ahead on
    // a loading thread, at first play, or streamed); null when there is no audio device. Set
    // when the clip is made; the backend makes what it points to safe to share between threads.
    std::shared_ptr<void> samples;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

class Resources {
  public:
    virtual ~Resources() = default;
    virtual SpritePtr sprite(std::string_view path) = 0;
    // Every sprite of a sheet, in the sheet's own order; empty when the sheet is missing.
    virtual std::vector<SpritePtr> sheet(std::string_view path) = 0;
    virtual AudioClipPtr clip(std::string_view path) = 0;
    // Whether the image can be drawn: one still arriving is read once its file has come (true
    // then, its pixels held), false while the file is on its way. Every other image: true.
    virtual bool pictureReady(const ImageData& image) { return !image.arriving; }
    // Folder of the resources on disk (fonts are read from <root>/Fonts).
    virtual std::string root() const = 0;
};

}  // namespace nf::services
