#pragma once
// Camera: orthographic view centred on its object; y up, world units. `orthographicSize` is half
// the visible height. The engine draws through the first active camera of the scene.
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace nf::engine {

class Camera : public ComponentOf<Camera> {
  public:
    Camera() : ComponentOf(Kind::Camera) {}
    Camera(const Camera&) = default;

    float orthographicSize = 568;
    Color background = Color::black();
};

}  // namespace nf::engine
