#include "reels/tape_window_image.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/quad.h"

namespace nf::reels {

std::unique_ptr<engine::Component> TapeWindowImage::clone() const {
    auto copy = std::make_unique<TapeWindowImage>(*this);
    copy->cut_.reset();
    return copy;
}

void TapeWindowImage::emit(std::vector<engine::DrawCommand>& out) const {
    if (color.a <= 0 || width <= 0 || height <= 0)
        return;
    // The window in the tape's own units: the tape's local map is a move and a scale.
    const engine::Affine m = transform().localMatrix();
    if (m.a == 0 || m.d == 0)
        return;
    const float wx0 = (-windowWidth / 2 - m.tx) / m.a, wx1 = (windowWidth / 2 - m.tx) / m.a;
    const float wy0 = (-windowHeight / 2 - m.ty) / m.d, wy1 = (windowHeight / 2 - m.ty) / m.d;
    float left = std::max(-width / 2, std::min(wx0, wx1));
    float right = std::min(width / 2, std::max(wx0, wx1));
    float bottom = std::max(-height / 2, std::min(wy0, wy1));
    float top = std::min(height / 2, std::max(wy0, wy1));
    if (left >= right || bottom >= top)
        return;

    services::SpritePtr picture;
    if (sprite && sprite->width > 0 && sprite->height > 0) {
        // Whole pixels of the sprite: the picture's rows run down from its top edge. The cut is
        // taken back to those whole pixels so the rows keep their height.
        const float px = float(sprite->width) / width, py = float(sprite->height) / height;
        const int c0 = int(std::lround((left + width / 2) * px));
        const int c1 = int(std::lround((right + width / 2) * px));
        const int r0 = int(std::lround((height / 2 - top) * py));
        const int r1 = int(std::lround((height / 2 - bottom) * py));
        if (c1 <= c0 || r1 <= r0)
            return;
        left = float(c0) / px - width / 2;
        right = float(c1) / px - width / 2;
        top = height / 2 - float(r0) / py;
        bottom = height / 2 - float(r1) / py;
        const int x = sprite->x + c0, y = sprite->y + r0, w = c1 - c0, h = r1 - r0;
        if (!cut_ || cut_->image != sprite->image || cut_->x != x || cut_->y != y ||
            cut_->width != w || cut_->height != h) {
            auto cut = std::make_shared<services::Sprite>(*sprite);
            cut->x = x;
            cut->y = y;
            cut->width = w;
            cut->height = h;
            cut_ = std::move(cut);
        }
        picture = cut_;
    }
    engine::Vec2 corners[4];
    engine::quadCorners(transform().worldMatrix(), left, bottom, right, top, corners);
    engine::pushQuad(out, picture, corners, color, additive);
}

}  // namespace nf::reels
