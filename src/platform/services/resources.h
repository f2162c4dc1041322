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
    double lengthSeconds = 0;
    // The backend-owned decoded sound (Mix_Chunk in the SDL backend). A clip is read-only once
    // made, except that a backend which decodes sounds only when they are first played (the web
    // build, where decoding every clip would hold up start-up by seconds) fills this from
    // `file` then, on the one game thread.
    mutable std::shared_ptr<void> samples;
    std::string file;                  // what to decode on first play; empty: decoded at load
    mutable bool undecodable = false;  // a first-play decode failed (warned once)
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

class Resources {
  public:
    virtual ~Resources() = default;
    virtual SpritePtr sprite(std::string_view path) = 0;
    // Every sprite of a sheet, in the sheet's own order; empty when the sheet is missing.
    virtual std::vector<SpritePtr> sheet(std::string_view path) = 0;
    virtual AudioClipPtr clip(std::string_view path) = 0;
    // Folder of the resources on disk (fonts are read from <root>/Fonts).
    virtual std::string root() const = 0;
};

}  // namespace nf::services
