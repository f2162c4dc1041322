#pragma once
// FrameScheduler: the engine's Scheduler. Work is kept by id; a min-heap orders due times, ties by
// the order of scheduling. runDue() is the scheduler phase of a frame: it runs, in time order,
// every delayed call, timer run and routine step that has fallen due at the frame's game time and
// was scheduled in an earlier frame. Work scheduled while the phase runs waits for a later frame.
// A task may cancel itself or others while it runs: the callable or routine is held outside the
// table for the duration of the call, so cancelling never destroys code that is executing.
#include <cstdint>
#include <functional>
#include <queue>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/scheduler.h"

namespace nf::engine {

class FrameScheduler : public Scheduler {
  public:
    TaskId invoke(GameObject& owner, float delaySeconds, std::function<void()> fn) override;
    TaskId invokeRepeating(GameObject& owner, float firstSeconds, float periodSeconds,
                           std::function<void()> fn) override;
    TaskId startRoutine(GameObject& owner, Routine routine) override;
    void cancel(TaskId id) override;
    void cancelAll(const GameObject& owner) override;
    bool isPending(TaskId id) const override;

    // The engine tells the scheduler where game time stands before each phase that may schedule.
    void setNow(double time, std::uint64_t frame) {
        now_ = time;
        frame_ = frame;
    }
    void runDue();
    // Drops every task whose owner is gone (after a destroy flush or a scene load).
    void dropOrphans();
    std::size_t size() const { return tasks_.size(); }
    // Where the failure of a routine that threw is reported (the engine's log).
    void setErrorSink(std::function<void(const std::string&)> sink) {
        errorSink_ = std::move(sink);
    }
    void clear();

  private:
    enum class Kind { Call, Repeat, Routine };
    struct Task {
        Kind kind = Kind::Call;
        Handle<GameObject> owner;
        double due = 0;
        double period = 0;
        std::uint64_t frameScheduled = 0;  // never due in this frame
        std::uint64_t order = 0;           // tie-break for equal due times
        std::function<void()> fn;
        engine::Routine routine;
    };
    struct HeapEntry {
        double due;
        std::uint64_t order;
        TaskId id;
        bool operator>(const HeapEntry& o) const {
            return due != o.due ? due > o.due : order > o.order;
        }
    };

    TaskId add(Task task);
    void schedule(TaskId id, Task& task);
    // Ends a routine that has thrown, reporting why; false when it did not throw.
    bool failed(const Routine& routine);
    // Puts a routine back on the heap for the wait it asked for, or ends it.
    void park(TaskId id, Task& task, WaitRequest wait);

    std::unordered_map<TaskId, Task> tasks_;
    std::priority_queue<HeapEntry, std::vector<HeapEntry>, std::greater<>> heap_;
    std::vector<HeapEntry> deferred_;  // popped this phase but not yet due to this frame
    std::function<void(const std::string&)> errorSink_;
    TaskId nextId_ = 1;
    std::uint64_t nextOrder_ = 0;
    double now_ = 0;
    std::uint64_t frame_ = 0;
};

}  // namespace nf::engine
