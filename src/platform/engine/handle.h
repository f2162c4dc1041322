#pragma once
// Handle<T>: a weak reference to an engine object by slot and generation. get() is null once the
// object has been removed at a destroy flush (or its scene was unloaded), so holders never dangle.
#include <cstdint>

namespace nf::engine {

class ObjectTable;

template <class T>
class Handle {
  public:
    Handle() = default;
    Handle(const ObjectTable* table, std::uint32_t slot, std::uint32_t generation)
        : table_(table), slot_(slot), generation_(generation) {}
    T* get() const;  // defined in object_table.h
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    bool operator==(const Handle&) const = default;
    // The same object's slot read as another type (a component handle from an object handle).
    template <class U>
    Handle<U> as() const {
        return Handle<U>(table_, slot_, generation_);
    }

  private:
    const ObjectTable* table_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace nf::engine
