/*
 * Runs delayed calls, repeating timers and routines when game time reaches them. Tasks live in a
 * table by id, while the heap holds light entries that name them. Cancelling touches only the
 * table; runDue() drops the stale heap entries as they surface. setNow() must come before
 * scheduling or running, since due times and the once-per-frame rule rest on its values.
 */
#include "platform/engine/frame_scheduler.h"

namespace nf::engine {

namespace {
// Due times are sums of float delays; a hair of slack keeps 0.1 + 0.2 due at 0.3.
constexpr double kDueSlack = 1e-9;
}  // namespace

TaskId FrameScheduler::add(Task task) {
    const TaskId id = nextId_++;
    task.frameScheduled = frame_;
    auto [it, inserted] = tasks_.emplace(id, std::move(task));
    (void)inserted;
    schedule(id, it->second);
    return id;
}

void FrameScheduler::schedule(TaskId id, Task& task) {
    // A fresh order number ties the task to its newest heap entry; an older entry for the same id
    // no longer matches and is skipped.
    task.order = nextOrder_++;
    heap_.push({task.due, task.order, id});
}

TaskId FrameScheduler::invoke(GameObject& owner, float delaySeconds, std::function<void()> fn) {
    Task task;
    task.kind = Kind::Call;
    task.owner = owner.handle();
    // A negative delay counts as zero, and the task still waits for a later frame.
    task.due = now_ + (delaySeconds > 0 ? delaySeconds : 0);
    task.fn = std::move(fn);
    return add(std::move(task));
}

TaskId FrameScheduler::invokeRepeating(GameObject& owner, float firstSeconds, float periodSeconds,
                                       std::function<void()> fn) {
    Task task;
    task.kind = Kind::Repeat;
    task.owner = owner.handle();
    task.due = now_ + (firstSeconds > 0 ? firstSeconds : 0);
    // A period of zero would run without end inside one frame: it means once per frame instead.
    task.period = periodSeconds > 0 ? periodSeconds : 0;
    task.fn = std::move(fn);
    return add(std::move(task));
}

// An invalid routine gives id 0. One that ends in its first step gives a real id that is not
// pending.
TaskId FrameScheduler::startRoutine(GameObject& owner, Routine routine) {
    if (!routine.valid())
        return 0;
    const TaskId id = nextId_++;
    // The first step runs now, inside this call, before the task is visible to the table, so a
    // routine that ends at once leaves nothing behind.
    const WaitRequest wait = routine.resume();
    if (routine.done()) {
        failed(routine);
        return id;
    }
    Task task;
    task.kind = Kind::Routine;
    task.owner = owner.handle();
    task.frameScheduled = frame_;
    task.routine = std::move(routine);
    auto [it, inserted] = tasks_.emplace(id, std::move(task));
    (void)inserted;
    park(id, it->second, wait);
    return id;
}

void FrameScheduler::park(TaskId id, Task& task, WaitRequest wait) {
    task.frameScheduled = frame_;
    // A wait of 2 seconds at time 10 is due at 12; other waits are due at once, but the frame
    // stamp holds them until a later frame.
    task.due =
        wait.kind == WaitRequest::Kind::Seconds && wait.seconds > 0 ? now_ + wait.seconds : now_;
    schedule(id, task);
}

bool FrameScheduler::failed(const Routine& routine) {
    const std::exception_ptr error = routine.error();
    if (!error)
        return false;
    std::string what = "unknown exception";
    // An exception_ptr can be read only by throwing it again.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    if (errorSink_)
        errorSink_("Routine ended by an exception: " + what);
    return true;
}

void FrameScheduler::cancel(TaskId id) {
    tasks_.erase(id);
}

void FrameScheduler::cancelAll(const GameObject& owner) {
    const Handle<GameObject> h = owner.handle();
    std::erase_if(tasks_, [&](const auto& entry) { return entry.second.owner == h; });
}

bool FrameScheduler::isPending(TaskId id) const {
    return tasks_.count(id) != 0;
}

void FrameScheduler::dropOrphans() {
    std::erase_if(tasks_, [](const auto& entry) { return entry.second.owner.get() == nullptr; });
}

void FrameScheduler::clear() {
    tasks_.clear();
    heap_ = {};
}

void FrameScheduler::runDue() {
    while (!heap_.empty()) {
        const HeapEntry top = heap_.top();
        // The heap's top is the earliest entry, so the first one not yet due ends the phase.
        if (top.due > now_ + kDueSlack)
            break;
        heap_.pop();
        auto it = tasks_.find(top.id);
        if (it == tasks_.end() || it->second.order != top.order)
            continue;  // cancelled or moved
        Task& task = it->second;
        if (task.frameScheduled == frame_) {
            // Set aside until the loop ends; pushed back now, it would surface again at once
            // without end.
            deferred_.push_back(top);  // scheduled in this frame: a later frame runs it
            continue;
        }
        if (task.owner.get() == nullptr) {
            tasks_.erase(it);
            continue;
        }
        const TaskId id = top.id;
        switch (task.kind) {
            case Kind::Call: {
                std::function<void()> fn = std::move(task.fn);
                // Erased before the call, so the task is no longer pending while its function
                // runs.
                tasks_.erase(it);
                fn();
                break;
            }
            case Kind::Repeat: {
                std::function<void()> fn = std::move(task.fn);
                fn();
                // Looked up again because the call may have cancelled the task or added others,
                // which can invalidate iterators.
                auto again = tasks_.find(id);
                if (again == tasks_.end())
                    break;  // cancelled by its own run
                again->second.fn = std::move(fn);
                if (again->second.period > 0) {
                    // Counted from the old due time, so lateness does not add up and missed runs
                    // are caught up. Due at 1.0 with period 0.5, a run at 1.3 is followed by one
                    // due at 1.5.
                    again->second.due += again->second.period;
                } else {
                    again->second.due = now_;
                    // The new stamp makes a zero period run once per frame.
                    again->second.frameScheduled = frame_;
                }
                schedule(id, again->second);
                break;
            }
            case Kind::Routine: {
                Routine routine = std::move(task.routine);
                const WaitRequest wait = routine.resume();
                auto again = tasks_.find(id);
                if (again == tasks_.end())
                    break;  // cancelled while it ran; frame freed here
                if (routine.done()) {
                    failed(routine);
                    tasks_.erase(again);
                    break;
                }
                again->second.routine = std::move(routine);
                park(id, again->second, wait);
                break;
            }
        }
    }
    for (const HeapEntry& e : deferred_)
        heap_.push(e);
    deferred_.clear();
}

}  // namespace nf::engine
