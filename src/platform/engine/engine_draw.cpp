/*
 * Turns the active object tree into the sorted list of draw commands that a render backend shows.
 * Each enabled drawable gets a sort key, the keys are ordered back to front, and the drawables
 * then emit their commands in that order. Bars covering whatever the window shows beyond the
 * camera's design area are appended last, so they lie over the whole picture.
 */
#include "platform/engine/engine.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/button.h"
#include "platform/engine/camera.h"
#include "platform/engine/drawable.h"
#include "platform/engine/engine_impl.h"
#include "platform/engine/image.h"
#include "platform/engine/screen.h"

namespace nf::engine {

using namespace engine_detail;

// ---------------------------------------------------------------------------------------------
// Drawing

Camera* Engine::mainCamera() const {
    // The search callback stores the camera itself, since findActive yields the object and not the
    // component. The first enabled camera wins, scene roots before persistent ones; null if there
    // is none.
    Camera* found = nullptr;
    for (const auto* roots : {&impl_->sceneRoots, &impl_->persistentRoots}) {
        for (const auto& root : *roots) {
            findActive(*root, [&](const GameObject& o) {
                for (const auto& c : o.components()) {
                    if (c->kind_ == Component::Kind::Camera && c->enabled_) {
                        found = static_cast<Camera*>(c.get());
                        return true;
                    }
                }
                return false;
            });
            if (found != nullptr)
                return found;
        }
    }
    return found;
}

void Engine::collectDrawables(std::vector<DrawKey>& out) const {
    std::size_t tree = 0;
    // The lambda receives itself as an argument so that it can recurse. An inactive object ends
    // the walk for its whole subtree.
    auto visit = [&](auto& self, const GameObject& o) -> void {
        if (!o.activeSelf())
            return;
        for (const auto& c : o.components()) {
            if (!c->enabled_ || c->kind_ != Component::Kind::Drawable)
                continue;
            const auto* d = static_cast<const Drawable*>(c.get());
            // The running number is unique, so drawables with equal order and depth still have a
            // fixed order; std::sort alone would not keep one.
            out.push_back({d->sortingOrder, o.transform().worldMatrix().tz, tree++, d});
        }
        for (const auto& child : o.children())
            self(self, *child);
    };
    for (const auto& root : impl_->sceneRoots)
        visit(visit, *root);
    for (const auto& root : impl_->persistentRoots)
        visit(visit, *root);
}

void Engine::buildDrawList(DrawList& out) const {
    out.clear();
    out.view = cameraView();
    impl_->drawKeys.clear();
    collectDrawables(impl_->drawKeys);
    std::sort(impl_->drawKeys.begin(), impl_->drawKeys.end());
    for (const DrawKey& key : impl_->drawKeys)
        key.drawable->emit(out.commands);
    addOutsideBars(out);
}

bool Engine::outsideDesign(const CameraView& view, Vec2 world) {
    const Vec2 half = view.designHalfSize;
    // A zero design size means no limit, so no point is outside. With a half size of 320 x 568
    // around the origin, x = 320 is still inside and 321 is not.
    if (half.x <= 0 || half.y <= 0)
        return false;
    return std::fabs(world.x - view.center.x) > half.x ||
           std::fabs(world.y - view.center.y) > half.y;
}

void Engine::addOutsideBars(DrawList& out) const {
    const CameraView& view = out.view;
    const Vec2 half = view.designHalfSize;
    if (half.x <= 0 || half.y <= 0)
        return;
    // The visible half extents; a bar is drawn only where the view is larger than the design by
    // more than a sliver of rounding, so a screen of the design's own shape draws none.
    const float viewHalfY = view.orthographicSize;
    // With a half-height of 568, a 640 x 1136 window gives 568 * 640 / 1136 = 320, the design's
    // own half-width, so no bars. A square window gives 568, and the side bars run from 320 to
    // 569.
    const float viewHalfX = viewHalfY * static_cast<float>(impl_->screenWidth) /
                            static_cast<float>(impl_->screenHeight);
    constexpr float kSliver = 0.5f;
    const float cx = view.center.x, cy = view.center.y;
    // One unit beyond the visible edge, so no edge pixel is left uncovered.
    const float ex = std::max(viewHalfX, half.x) + 1, ey = std::max(viewHalfY, half.y) + 1;
    auto bar = [&](float x0, float y0, float x1, float y1) {
        DrawQuad q;
        q.corners[0] = {cx + x0, cy + y0};
        q.corners[1] = {cx + x1, cy + y0};
        q.corners[2] = {cx + x1, cy + y1};
        q.corners[3] = {cx + x0, cy + y1};
        q.color = view.outside;
        out.commands.push_back({q});
    };
    if (viewHalfX > half.x + kSliver) {
        bar(-ex, -ey, -half.x, ey);  // left
        bar(half.x, -ey, ex, ey);    // right
    }
    if (viewHalfY > half.y + kSliver) {
        // These span just the design's width because the side bars already take the full height,
        // so bars do not overlap in the corners.
        bar(-half.x, half.y, half.x, ey);    // top
        bar(-half.x, -ey, half.x, -half.y);  // bottom
    }
}

void Engine::setRenderBackend(RenderBackend* backend) {
    // The pointer is not owned: the backend must stay alive while frames run, or be unset with
    // null first.
    impl_->backend = backend;
}

}  // namespace nf::engine
