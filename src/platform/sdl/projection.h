#pragma once
// Projection: the camera's orthographic view onto the pixels of a render target. World units
// with the origin at the camera's centre and y up; `orthographicSize` is half the visible height,
// so the vertical scale is fixed by the target's height and the visible width follows the pixel
// aspect. Pixels have their origin at the top-left with y down.
#include "platform/engine/draw_list.h"

namespace nf::sdl {

class Projection {
  public:
    Projection(const engine::CameraView& view, int pixelWidth, int pixelHeight);

    engine::Vec2 toPixels(engine::Vec2 world) const;
    // Pixels per world unit (equal on both axes).
    float scale() const { return scale_; }
    // Half the visible width in world units.
    float halfWidth() const;

  private:
    engine::Vec2 center_;
    float scale_;
    float halfPixelWidth_, halfPixelHeight_;
};

}  // namespace nf::sdl
