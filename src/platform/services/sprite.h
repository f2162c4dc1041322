#pragma once
// Sprite: a named rectangle of a loaded image. Sizes are in pixels, which are also world units on
// the 640 x 1136 design screen. Sprites are immutable and shared; the image they point into is
// owned by the Resources that made them.
#include <cstdint>
#include <memory>
#include <string>

namespace nf::services {

// An image loaded by Resources. `id` is unique per Resources; renderers key their textures on it.
struct ImageData {
    std::uint32_t id = 0;
    int width = 0;
    int height = 0;
    std::string path;
    // Backend-owned pixel surface (SDL_Surface in the SDL backend); null when pixels were not kept.
    std::shared_ptr<void> pixels;
};

struct Sprite {
    std::string name;
    std::shared_ptr<const ImageData> image;
    int x = 0, y = 0, width = 0, height = 0;  // region in the image, y down, pixels
    float pivotX = 0.5f, pivotY = 0.5f;       // 0..1 from the left / bottom
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace nf::services
