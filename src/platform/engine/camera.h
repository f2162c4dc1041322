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
    // The area the scene is laid out on: half its width and height in world units round the
    // camera's centre; zero: the whole view. Where the view is larger the engine covers the rest
    // with `outside`, over everything, and a press there reaches no button.
    Vec2 designHalfSize{};
    Color outside = Color::black();
};

}  // namespace nf::engine
