/*
 * Drawing and hit testing share the corners from worldCorners(), so a press is tested against the
 * same quad that is drawn.
 */
#include "platform/engine/sprite_renderer.h"

#include "platform/engine/game_object.h"
#include "platform/engine/quad.h"

namespace nf::engine {

bool SpriteRenderer::worldCorners(Vec2 (&corners)[4]) const {
    if (!sprite)
        return false;
    const auto w = static_cast<float>(sprite->width);
    const auto h = static_cast<float>(sprite->height);
    // A width of 100 with pivotX 0.5 runs from -50 to 50, putting the pivot on the object's
    // origin.
    const float left = -sprite->pivotX * w;
    const float bottom = -sprite->pivotY * h;
    quadCorners(transform().worldMatrix(), left, bottom, left + w, bottom + h, corners);
    return true;
}

void SpriteRenderer::emit(std::vector<DrawCommand>& out) const {
    Vec2 corners[4];
    if (color.a <= 0 || !worldCorners(corners))
        return;
    pushQuad(out, sprite, corners, color, additive);
}

// Colour plays no part here: a sprite with alpha 0 is not drawn but can still be hit.
bool SpriteRenderer::hitTest(Vec2 world) const {
    Vec2 corners[4];
    return worldCorners(corners) && pointInQuad(corners, world);
}

}  // namespace nf::engine
