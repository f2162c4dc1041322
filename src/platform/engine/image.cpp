/*
 * Sizes, draws and hit-tests a picture; drawing and hit-testing share worldCorners(), so presses
 * match the rectangle as drawn.
 */
#include "platform/engine/image.h"

#include "platform/engine/game_object.h"
#include "platform/engine/quad.h"

namespace nf::engine {

void Image::setNativeSize() {
    if (!sprite)
        return;
    width = static_cast<float>(sprite->width);
    height = static_cast<float>(sprite->height);
}

void Image::worldCorners(Vec2 (&corners)[4]) const {
    float w = width, h = height;
    if (preserveAspect && sprite && sprite->width > 0 && sprite->height > 0 && w > 0 && h > 0) {
        const float spriteAspect = float(sprite->width) / float(sprite->height);
        // The side that is too long shrinks: a square sprite in a 200x100 rectangle gives 100x100.
        if (w / h > spriteAspect) {
            w = h * spriteAspect;
        } else {
            h = w / spriteAspect;
        }
    }
    quadCorners(transform().worldMatrix(), -w / 2, -h / 2, w / 2, h / 2, corners);
}

void Image::emit(std::vector<DrawCommand>& out) const {
    // A fully transparent image draws nothing, yet hitTest() ignores colour, so it can still catch
    // presses.
    if (color.a <= 0)
        return;
    Vec2 corners[4];
    worldCorners(corners);
    pushQuad(out, sprite, corners, color, additive);
}

bool Image::hitTest(Vec2 world) const {
    Vec2 corners[4];
    worldCorners(corners);
    return pointInQuad(corners, world);
}

}  // namespace nf::engine
