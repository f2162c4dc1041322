#pragma once
// LineRenderer: a polyline through `points` (local to the object unless `worldSpace`), of constant
// `width` world units, optionally drawn additively (glowing lines over the reels).
#include <vector>

#include "platform/engine/drawable.h"

namespace nf::engine {

class LineRenderer : public DrawableOf<LineRenderer> {
  public:
    std::vector<Vec3> points;
    float width = 1;
    bool additive = false;
    bool worldSpace = true;
    void emit(std::vector<DrawCommand>& out) const override;
};

}  // namespace nf::engine
