#pragma once
// Drawable: base of every component that puts something on screen. Draw order is the explicit
// sortingOrder; at equal order the nearer object (smaller world z) is drawn in front; then tree
// order. Each screen documents its layers in one place.
#include "platform/engine/component.h"
#include "platform/engine/draw_list.h"
#include "platform/engine/math.h"

namespace nf::engine {

class Drawable : public Component {
  public:
    Drawable() : Component(Kind::Drawable) {}

    int sortingOrder = 0;
    Color color = Color::white();

    // Appends this drawable's commands for the current frame (world coordinates).
    virtual void emit(std::vector<DrawCommand>& out) const = 0;
    // Whether a world point falls on what this drawable shows (pointer presses on buttons).
    virtual bool hitTest(Vec2 /*world*/) const { return false; }
};

template <class Derived>
class DrawableOf : public Drawable {
  public:
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace nf::engine
