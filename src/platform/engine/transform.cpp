#include "platform/engine/transform.h"

#include <cmath>
#include <numbers>

#include "platform/engine/game_object.h"

namespace nf::engine {

namespace {
constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;
}

Affine Affine::operator*(const Affine& o) const {
    Affine r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    r.tz = tz + o.tz;
    return r;
}

Affine Transform::localMatrix() const {
    if (localEulerAngles.x == 0 && localEulerAngles.y == 0 && localEulerAngles.z == 0) {
        // Most objects never turn: no trigonometry for them.
        Affine m;
        m.a = localScale.x;
        m.d = localScale.y;
        m.tx = localPosition.x;
        m.ty = localPosition.y;
        m.tz = localPosition.z;
        return m;
    }
    // A turn about y narrows the width like a card seen edge-on, about x the height; past 90
    // degrees the cosine is negative and the picture is mirrored. Then the in-plane turn about z.
    const float sx = localScale.x * std::cos(localEulerAngles.y * kDegrees);
    const float sy = localScale.y * std::cos(localEulerAngles.x * kDegrees);
    const float cz = std::cos(localEulerAngles.z * kDegrees);
    const float sz = std::sin(localEulerAngles.z * kDegrees);
    Affine m;
    m.a = cz * sx;
    m.b = sz * sx;
    m.c = -sz * sy;
    m.d = cz * sy;
    m.tx = localPosition.x;
    m.ty = localPosition.y;
    m.tz = localPosition.z;
    return m;
}

Affine Transform::worldMatrix() const {
    Affine m = localMatrix();
    for (const GameObject* p = owner_->parent(); p != nullptr; p = p->parent())
        m = p->transform().localMatrix() * m;
    return m;
}

Vec3 Transform::position() const {
    const Affine m = worldMatrix();
    return {m.tx, m.ty, m.tz};
}

void Transform::setPosition(Vec3 world) {
    const GameObject* parent = owner_->parent();
    if (parent == nullptr) {
        localPosition = world;
        return;
    }
    const Affine p = parent->transform().worldMatrix();
    const float det = p.a * p.d - p.b * p.c;
    const float dx = world.x - p.tx;
    const float dy = world.y - p.ty;
    if (std::fabs(det) < 1e-12f) {
        // A parent squashed flat (a card turned exactly edge-on): keep what can be kept.
        localPosition = {dx, dy, world.z - p.tz};
        return;
    }
    localPosition.x = (p.d * dx - p.c * dy) / det;
    localPosition.y = (-p.b * dx + p.a * dy) / det;
    localPosition.z = world.z - p.tz;
}

}  // namespace nf::engine
