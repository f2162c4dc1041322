#pragma once
// Routine: a waiting routine written as a C++20 coroutine. Its first step runs inside the call
// that starts it (Scheduler::startRoutine); `co_await waitSeconds(s)` resumes it in the scheduler
// phase of the first frame at which s game seconds have passed, `co_await nextFrame()` in the
// next frame's scheduler phase. A routine ends with its owner object.
//
//   engine::Routine LogoScreen::logoWork() {
//       fade.fadeIn(Color::black(), 1.4f);
//       co_await engine::waitSeconds(1.4f);
//       ...
//   }
#include <exception>
#include "platform/compat/coroutine.h"

namespace nf::engine {

struct WaitRequest {
    enum class Kind { Seconds, NextFrame } kind = Kind::NextFrame;
    float seconds = 0;
};

class Routine {
  public:
    struct promise_type {
        WaitRequest pending{};
        Routine get_return_object() {
            return Routine(compat::coroutine_handle<promise_type>::from_promise(*this));
        }
        compat::suspend_always initial_suspend() noexcept { return {}; }
        compat::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        // A routine that throws ends there; the scheduler logs what it threw.
        void unhandled_exception() { error = std::current_exception(); }
        std::exception_ptr error;
    };

    Routine() = default;
    explicit Routine(compat::coroutine_handle<promise_type> h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = o.handle_;
            o.handle_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    // What the routine threw, once it has ended by throwing; null otherwise.
    std::exception_ptr error() const { return handle_ ? handle_.promise().error : nullptr; }
    // Runs the routine up to its next wait; returns that wait (meaningless once done()).
    WaitRequest resume() {
        handle_.resume();
        return handle_.promise().pending;
    }

  private:
    void reset() {
        if (handle_)
            handle_.destroy();
        handle_ = {};
    }
    compat::coroutine_handle<promise_type> handle_{};
};

struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(compat::coroutine_handle<Routine::promise_type> h) noexcept {
        h.promise().pending = request;
    }
    void await_resume() const noexcept {}
};

inline WaitAwaiter waitSeconds(float s) {
    return {{WaitRequest::Kind::Seconds, s}};
}
inline WaitAwaiter nextFrame() {
    return {{WaitRequest::Kind::NextFrame, 0}};
}

}  // namespace nf::engine
