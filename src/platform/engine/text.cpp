#include "platform/engine/text.h"

#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/quad.h"

namespace nf::engine {

void Text::emit(std::vector<DrawCommand>& out) const {
    if (text.empty() || color.a <= 0)
        return;
    const Affine m = transform().worldMatrix();
    DrawText t;
    t.text = text;
    t.font = font;
    // The line height follows the object's vertical scale (a text grown by its parent grows).
    t.size = size * std::sqrt(m.c * m.c + m.d * m.d);
    t.align = align;
    quadCorners(m, -width / 2, -height / 2, width / 2, height / 2, t.corners);
    t.color = color;
    t.bold = bold;
    out.push_back({std::move(t)});
}

}  // namespace nf::engine
