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
    auto visit = [&](auto& self, const GameObject& o) -> void {
        if (!o.activeSelf())
            return;
        for (const auto& c : o.components()) {
            if (!c->enabled_ || c->kind_ != Component::Kind::Drawable)
                continue;
            const auto* d = static_cast<const Drawable*>(c.get());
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
}

void Engine::setRenderBackend(RenderBackend* backend) {
    impl_->backend = backend;
}

}  // namespace nf::engine
