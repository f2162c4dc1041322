#pragma once
// ResourceArrival: where the resources reach the game after it has started (the browser, which
// fetches them in packages behind the title). It answers whether what a scene needs has arrived
// and whether a resource's files have, and is told what the game waits for, so the page can show
// it. A launch without one (the desktop, the tests) has every resource from the start.
#include <optional>
#include <string>
#include <string_view>

namespace nf::services {

// A picture still to come, as the list of what arrives describes it.
struct ArrivingPicture {
    std::string file;  // its file under the resources folder ("Sprites/rogo/win.webp")
    int width = 0;
    int height = 0;
};

class ResourceArrival {
  public:
    virtual ~ResourceArrival() = default;
    // Every file the scene shows or plays when it starts is present.
    virtual bool sceneArrived(std::string_view scene) = 0;
    // The files of the resource at this path ("Sounds/SE/Menu1A", "Sprites/reel") are present,
    // or are none the game waits for (a resource that is missing altogether).
    virtual bool resourceArrived(std::string_view path) = 0;
    // A picture of its own (not part of a sheet) at this resource path that has not arrived yet,
    // so a scene can be built with it before it is there (the game is held should it be drawn
    // before it comes); nullopt when there is none or it is there.
    virtual std::optional<ArrivingPicture> arrivingPicture(std::string_view path) {
        (void)path;
        return std::nullopt;
    }
    // The game waits for the scene, or for the sound or picture at this path (a picture by its
    // file's path); "" once it waits for nothing.
    virtual void waitingFor(std::string_view what) = 0;
};

}  // namespace nf::services
