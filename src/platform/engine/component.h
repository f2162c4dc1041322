#pragma once
// Component: behaviour or drawable data attached to a GameObject. The engine alone calls the
// hooks, all no-ops by default: awake (when created, or when its object is first created active),
// start (before its first update), update (once per frame), fixedUpdate (once per physics step),
// onDestroy (at the destroy flush that removes it). A component whose object is inactive in the
// hierarchy, or which is itself disabled, gets no hooks. Derive through ComponentOf<T> so that
// instantiate can copy it.
#include <memory>

namespace nf::engine {

class GameObject;
class Transform;
class Engine;
class Launch;

class Component {
  public:
    virtual ~Component() = default;

    virtual void awake() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void onDestroy() {}

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;
    Launch& launch() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    bool started() const { return started_; }

    // A copy for instantiate; the copy is attached to the new object and gets its own hooks.
    virtual std::unique_ptr<Component> clone() const = 0;

  protected:
    // What the frame loop needs to know about a component without a cast on every frame.
    enum class Kind : unsigned char { Plain, Drawable, RigidBody, Camera };

    Component() = default;
    explicit Component(Kind kind) : kind_(kind) {}
    Component(const Component& other) : enabled_(other.enabled_), kind_(other.kind_) {}
    Component& operator=(const Component&) = delete;

  private:
    friend class GameObject;
    friend class Engine;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    Kind kind_ = Kind::Plain;
};

template <class Derived>
class ComponentOf : public Component {
  protected:
    ComponentOf() = default;
    explicit ComponentOf(Kind kind) : Component(kind) {}

  public:
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace nf::engine
