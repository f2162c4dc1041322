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
    // Size the rectangle to the sprite's own pixel size.
    void setNativeSize();
    void emit(std::vector<DrawCommand>& out) const override;
};

}  // namespace nf::engine
