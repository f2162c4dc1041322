#pragma once
// Transform: an object's place relative to its parent. Local position in world units, Euler angles
// in degrees, scale. The world transform is the parent chain applied in order. Turning about z is
// an in-plane rotation; turning about y (or x) is drawn as a card seen edge-on: the width (or
// height) shrinks with the cosine and mirrors past 90 degrees.
#include "platform/engine/math.h"

namespace nf::engine {

class GameObject;

// 2D affine map of the plane plus a depth: (x, y) -> (a x + c y + tx, b x + d y + ty), z -> z + tz.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine operator*(const Affine& o) const;  // this after o
};

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    Vec3 localPosition{};
    Vec3 localEulerAngles{};
    Vec3 localScale{1, 1, 1};

    GameObject& gameObject() const { return *owner_; }

    // World position (the origin of this object in world units, z included).
    Vec3 position() const;
    void setPosition(Vec3 world);
    Affine localMatrix() const;
    Affine worldMatrix() const;

  private:
    friend class GameObject;
    GameObject* owner_;
};

}  // namespace nf::engine
