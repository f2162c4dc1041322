/*
 * Converts world positions to pixels using a centre and scale fixed at construction, so a changed
 * view or target size needs a new Projection.
 */
#include "platform/sdl/projection.h"

namespace nf::sdl {

// A size of zero or less falls back to one pixel per unit instead of dividing by it.
Projection::Projection(const engine::CameraView& view, int pixelWidth, int pixelHeight)
    : center_(view.center),
      scale_(view.orthographicSize > 0 ? float(pixelHeight) / (2 * view.orthographicSize) : 1.0f),
      halfPixelWidth_(float(pixelWidth) / 2),
      halfPixelHeight_(float(pixelHeight) / 2) {}

engine::Vec2 Projection::toPixels(engine::Vec2 world) const {
    // With height 600 and orthographicSize 5 the scale is 60, so one unit above the centre lands
    // at y 240.
    return {halfPixelWidth_ + (world.x - center_.x) * scale_,
            halfPixelHeight_ - (world.y - center_.y) * scale_};
}

float Projection::halfWidth() const {
    return halfPixelWidth_ / scale_;
}

}  // namespace nf::sdl
