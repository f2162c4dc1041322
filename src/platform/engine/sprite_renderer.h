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
};

}  // namespace nf::engine
