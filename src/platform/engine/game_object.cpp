#include "platform/engine/game_object.h"

#include "platform/engine/engine.h"

namespace nf::engine {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), transform_(*this) {
    engine.objectTable().add(*this);
}

GameObject::~GameObject() {
    // Children and components go first (members), while this object is still readable by their
    // destructors; the slot is freed by the engine's flush or here for objects never in a tree.
    children_.clear();
    components_.clear();
    engine_->objectTable().remove(*this);
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_)
        if (!o->active_)
            return false;
    return true;
}

void GameObject::setActive(bool on) {
    if (active_ == on)
        return;
    active_ = on;
    if (on && activeInHierarchy())
        engine_->objectActivated(*this);
}

void GameObject::setParent(GameObject* parent) {
    if (parent == parent_)
        return;
    for (const GameObject* p = parent; p != nullptr; p = p->parent_)
        if (p == this)
            return;  // an object cannot move under its own descendant
    const bool wasActive = activeInHierarchy();
    std::unique_ptr<GameObject> self = engine_->release(*this);
    engine_->adopt(std::move(self), parent);
    if (!wasActive && activeInHierarchy())
        engine_->objectActivated(*this);
}

GameObject* GameObject::findChild(std::string_view name) const {
    for (const auto& child : children_)
        if (child->name_ == name)
            return child.get();
    return nullptr;
}

Handle<GameObject> GameObject::handle() const {
    return Handle<GameObject>(&engine_->objectTable(), slot_, generation_);
}

void GameObject::attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    engine_->componentAttached(ref);
}

}  // namespace nf::engine
