/*
 * Hands out slots and takes them back, reusing the most recently freed one first; the generation
 * kept in each slot tells its present holder from earlier ones.
 */
#include "platform/engine/object_table.h"

namespace nf::engine {

void ObjectTable::add(GameObject& object) {
    std::uint32_t slot = 0;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(entries_.size());
        entries_.push_back({});
    }
    entries_[slot].object = &object;
    object.slot_ = slot;
    object.generation_ = entries_[slot].generation;
}

void ObjectTable::remove(GameObject& object) {
    if (object.slot_ >= entries_.size())
        return;
    Entry& e = entries_[object.slot_];
    if (e.object != &object || e.generation != object.generation_)
        return;  // already removed
    e.object = nullptr;
    // Handles stamped 1 stop matching here, and the slot's next object is stamped 2.
    ++e.generation;
    free_.push_back(object.slot_);
}

}  // namespace nf::engine
