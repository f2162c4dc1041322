#pragma once
// Image: a UI picture filling a rectangle of `width` x `height` world units centred on its object
// (before the object's scale). Without a sprite it draws a solid rectangle in its colour.
// `preserveAspect` fits the sprite inside the rectangle instead of stretching it.
#include "platform/engine/drawable.h"

namespace nf::engine {

class Image : public DrawableOf<Image> {
  public:
    services::SpritePtr sprite;
    float width = 100, height = 100;
    bool preserveAspect = false;
    bool additive = false;
    // A picture that catches presses: a button beneath it in draw order does not get them
    // (dialog backgrounds, covers). Off by default: pictures let presses through.
    bool raycastTarget = false;
    // Size the rectangle to the sprite's own pixel size.
    void setNativeSize();
    void emit(std::vector<DrawCommand>& out) const override;
    bool hitTest(Vec2 world) const override;
    // The rectangle as drawn (after preserveAspect), in world units: bottom-left, bottom-right,
    // top-right, top-left.
    void worldCorners(Vec2 (&corners)[4]) const;
};

}  // namespace nf::engine
