/*
 * Turns the points into a single DrawLine command, keeping only x and y, or adds nothing when the
 * line could not be seen.
 */
#include "platform/engine/line_renderer.h"

#include "platform/engine/game_object.h"

namespace nf::engine {

void LineRenderer::emit(std::vector<DrawCommand>& out) const {
    if (points.size() < 2 || color.a <= 0 || width <= 0)
        return;
    DrawLine line;
    line.points.reserve(points.size());
    if (worldSpace) {
        for (const Vec3& p : points)
            line.points.push_back({p.x, p.y});
    } else {
        // Fetched once before the loop, since worldMatrix() walks the whole parent chain on every
        // call.
        const Affine m = transform().worldMatrix();
        for (const Vec3& p : points)
            line.points.push_back(m.apply({p.x, p.y}));
    }
    line.width = width;
    line.color = color;
    line.additive = additive;
    out.push_back({std::move(line)});
}

}  // namespace nf::engine
