#pragma once
// GameObject: a node of the scene tree with a name, a tag, an active flag, a Transform and its
// components. The object owns its children and components; the scene tree owns the roots.
// Anyone else keeps a Handle (or a raw pointer only to an object of the same scene that outlives
// the holder).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/transform.h"

namespace nf::engine {

class Engine;

class GameObject {
  public:
    GameObject(Engine& engine, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool on);

    // Marked by destroy(); the object keeps running and stays findable until its flush.
    bool destroyPending() const { return destroyAt_ >= 0; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    // Moves this object under `parent` (null: a scene root). Local values are kept as they are.
    void setParent(GameObject* parent);
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    // Direct child by exact name, inactive children included.
    GameObject* findChild(std::string_view name) const;

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* p = dynamic_cast<T*>(c.get()))
                return p;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* p = dynamic_cast<T*>(c.get()))
                out.push_back(p);
        return out;
    }
    // This object's and every descendant's components of type T, tree order, inactive included.
    template <class T>
    std::vector<T*> getComponentsInChildren() const {
        std::vector<T*> out;
        collect<T>(out);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    Engine& engine() const { return *engine_; }
    Handle<GameObject> handle() const;

  private:
    friend class Engine;
    friend class ObjectTable;
    void attach(std::unique_ptr<Component> c);
    template <class T>
    void collect(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* p = dynamic_cast<T*>(c.get()))
                out.push_back(p);
        for (auto& ch : children_)
            ch->collect<T>(out);
    }

    Engine* engine_;
    std::string name_;
    std::string tag_;
    bool active_ = true;
    bool keepAlive_ = false;
    double destroyAt_ = -1;  // game time at which the flush removes it; < 0 when not marked
    GameObject* parent_ = nullptr;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace nf::engine

// Handle<T>::get needs the complete GameObject; every user of game_object.h gets it.
#include "platform/engine/object_table.h"
