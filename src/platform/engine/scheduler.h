#pragma once
// Scheduler: delayed calls, repeating timers and waiting routines, each owned by the object that
// started it and cancelled when that object is removed. Due work runs in the scheduler phase of a
// frame (after update). A delayed call never runs in the frame that scheduled it, even with a
// delay of 0; a repeating timer fires first after `first` seconds and then every `period`; all
// runs that fell due within one frame are made in that frame, in time order.
#include <cstdint>
#include <functional>

#include "platform/engine/handle.h"
#include "platform/engine/routine.h"

namespace nf::engine {

class GameObject;

using TaskId = std::uint64_t;

class Scheduler {
  public:
    virtual ~Scheduler() = default;
    virtual TaskId invoke(GameObject& owner, float delaySeconds, std::function<void()> fn) = 0;
    virtual TaskId invokeRepeating(GameObject& owner, float firstSeconds, float periodSeconds,
                                   std::function<void()> fn) = 0;
    // Starts the routine: its first step runs now, inside this call.
    virtual TaskId startRoutine(GameObject& owner, Routine routine) = 0;
    virtual void cancel(TaskId id) = 0;
    virtual void cancelAll(const GameObject& owner) = 0;
    virtual bool isPending(TaskId id) const = 0;
};

}  // namespace nf::engine
