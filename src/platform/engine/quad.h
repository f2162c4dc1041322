#pragma once
// Quad geometry shared by the drawables and the pointer hit test: the four corners of a local
// rectangle through a world matrix, and whether a world point falls inside such a quad (turned,
// squashed or mirrored).
#include <vector>

#include "platform/engine/draw_list.h"
#include "platform/engine/transform.h"

namespace nf::engine {

// Corners in the DrawQuad order: bottom-left, bottom-right, top-right, top-left.
inline void quadCorners(const Affine& m, float left, float bottom, float right, float top,
                        Vec2 (&out)[4]) {
    out[0] = m.apply({left, bottom});
    out[1] = m.apply({right, bottom});
    out[2] = m.apply({right, top});
    out[3] = m.apply({left, top});
}

// A picture's quad command: a sprite (or, without one, a solid colour) over the corners.
inline void pushQuad(std::vector<DrawCommand>& out, const services::SpritePtr& sprite,
                     const Vec2 (&corners)[4], Color color, bool additive) {
    DrawQuad quad;
    quad.sprite = sprite;
    for (int i = 0; i < 4; ++i)
        quad.corners[i] = corners[i];
    quad.color = color;
    quad.additive = additive;
    out.push_back({std::move(quad)});
}

inline bool pointInQuad(const Vec2 (&q)[4], Vec2 p) {
    // Inside when the point is on the same side of all four edges (either winding: mirrored
    // pictures wind the other way). A quad squashed to a line has no inside.
    bool anyPositive = false, anyNegative = false;
    for (int i = 0; i < 4; ++i) {
        const Vec2 a = q[i];
        const Vec2 b = q[(i + 1) % 4];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (cross > 0)
            anyPositive = true;
        if (cross < 0)
            anyNegative = true;
    }
    const float area =
        (q[1].x - q[0].x) * (q[3].y - q[0].y) - (q[1].y - q[0].y) * (q[3].x - q[0].x);
    return area != 0 && !(anyPositive && anyNegative);
}

}  // namespace nf::engine
