#pragma once
// SpriteRenderer: a world sprite drawn at its natural pixel size (one pixel per world unit)
// through the object's world transform, around the sprite's pivot.
#include "platform/engine/drawable.h"

namespace nf::engine {

class SpriteRenderer : public DrawableOf<SpriteRenderer> {
  public:
    services::SpritePtr sprite;
    bool additive = false;
    void emit(std::vector<DrawCommand>& out) const override;
    bool hitTest(Vec2 world) const override;
    // The sprite's corners in world units (false without a sprite).
    bool worldCorners(Vec2 (&corners)[4]) const;
};

}  // namespace nf::engine
