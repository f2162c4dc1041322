#pragma once
// ObjectTable: the slots behind Handle<T>. Every live GameObject has one slot; removing the object
// bumps the slot's generation, so every handle to it reads null from then on, and a slot reused
// by a later object never answers an old handle. A handle to a component names its object's slot
// and finds the component again by type.
#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"

namespace nf::engine {

class ObjectTable {
  public:
    // Gives the object a slot and stamps it with the slot's current generation.
    void add(GameObject& object);
    // Frees the object's slot; handles to it turn null.
    void remove(GameObject& object);
    GameObject* lookup(std::uint32_t slot, std::uint32_t generation) const {
        if (slot >= entries_.size())
            return nullptr;
        const Entry& e = entries_[slot];
        return e.generation == generation ? e.object : nullptr;
    }
    std::size_t liveCount() const { return entries_.size() - free_.size(); }

  private:
    struct Entry {
        GameObject* object = nullptr;
        std::uint32_t generation = 1;
    };
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> free_;
};

template <class T>
T* Handle<T>::get() const {
    if (table_ == nullptr)
        return nullptr;
    GameObject* object = table_->lookup(slot_, generation_);
    if constexpr (std::is_same_v<T, GameObject>) {
        return object;
    } else {
        return object != nullptr ? object->template getComponent<T>() : nullptr;
    }
}

// A handle to a component: null once its object is gone.
template <class T>
Handle<T> handleOf(const T& component) {
    const Handle<GameObject> h = component.gameObject().handle();
    return h.template as<T>();
}

}  // namespace nf::engine
