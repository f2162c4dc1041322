#pragma once
// Sprite: a named rectangle of a loaded image. Sizes are in pixels, which are also world units on
// the 640 x 1136 design screen. Sprites are immutable and shared; the image they point into is
// owned by the Resources that made them.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace nf::services {

// The decoded pixels of an image: a backend-owned surface (SDL_Surface in the SDL backend). A
// renderer that holds the picture as a texture of its own, in a run where nothing else draws from
// the pixels, lets them go (release()); held() is null from then on. Safe to use from several
// threads.
class ImagePixels {
  public:
    std::shared_ptr<void> held() const {
        std::lock_guard lock(mutex_);
        return pixels_;
    }
    explicit operator bool() const { return held() != nullptr; }
    void hold(std::shared_ptr<void> pixels) {
        std::lock_guard lock(mutex_);
        pixels_ = std::move(pixels);
    }
    void release() const {
        std::shared_ptr<void> going;
        std::lock_guard lock(mutex_);
        going.swap(pixels_);
    }

  private:
    mutable std::mutex mutex_;
    mutable std::shared_ptr<void> pixels_;
};

// An image loaded by Resources. `id` is unique per Resources; renderers key their textures on it.
struct ImageData {
    std::uint32_t id = 0;
    int width = 0;
    int height = 0;
    std::string path;
    // Null when the pixels were not kept.
    ImagePixels pixels;
    // True while the picture's file is still on its way (the browser's packages): its size is
    // known, so it is laid out as any other, but there are no pixels yet and it must not be drawn
    // until Resources::pictureReady says it can be.
    std::atomic<bool> arriving{false};
};

struct Sprite {
    std::string name;
    std::shared_ptr<const ImageData> image;
    int x = 0, y = 0, width = 0, height = 0;  // region in the image, y down, pixels
    float pivotX = 0.5f, pivotY = 0.5f;       // 0..1 from the left / bottom
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace nf::services
