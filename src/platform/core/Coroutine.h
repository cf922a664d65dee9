#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace platform {

// A timed sequence written as a C++20 coroutine and started on a Behaviour:
//
//   Coroutine MainGame::RemoveFail(NodeId mark) {
//       co_await WaitForSeconds(1.0f);
//       ...
//   }
//   StartCoroutine(RemoveFail(id));
//
// It runs at once up to its first wait, then once per frame in the sequence
// phase when its wait is over. It ends with its Behaviour; it does not advance
// while the Behaviour's node is inactive. Write coroutines as member or free
// functions taking their arguments by value: a lambda's captures die with the
// lambda object, not with the coroutine.
//
// It may also wait for something outside it to end, such as a tween
// (`co_await tween`, see Tween.h): the waited-for side holds a WaitSignal and
// wakes the coroutine through it.
struct WaitSignal {
    bool isDone = false;  // the wait is over
    bool isOk = false;    // it ended the way it was waited for (a tween completed)
    // Set while a coroutine waits on it; resumes that coroutine at once (a
    // no-op once its Behaviour is gone). Called by the side that ends the wait.
    std::function<void()> wake;
};

class Coroutine {
public:
    enum class WaitKind { None, ScaledSeconds, RealSeconds, NextFrame, Signal };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        float remaining = 0;
        std::shared_ptr<WaitSignal> signal;  // WaitKind::Signal
        std::function<void()> wake;          // resumes this coroutine through its Behaviour
        std::exception_ptr error;

        Coroutine get_return_object() {
            return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : handle_(h) {}
    Coroutine(Coroutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Coroutine() { Reset(); }

    bool IsDone() const { return !handle_ || handle_.done(); }
    // Advances the clock by the frame's scaled and real seconds and resumes when
    // the current wait is over. Rethrows an exception that escaped the body.
    void Step(float scaledDt, float realDt);
    // Runs the body up to its first wait.
    void Begin();
    // Resumes at once when it waits on a signal that is done; used by the
    // signal's wake (outside the sequence phase). Rethrows like Step.
    void Wake();
    // How a signal wakes this coroutine; set by Behaviour::StartCoroutine.
    void SetWake(std::function<void()> wake) {
        if (handle_) handle_.promise().wake = std::move(wake);
    }
    Handle Release() { return std::exchange(handle_, {}); }

private:
    void Resume();
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    Coroutine::WaitKind kind;
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept {
        h.promise().wait = kind;
        h.promise().remaining = seconds;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits this many scaled seconds (they stop while Time::timeScale is 0).
inline detail::WaitAwaiter WaitForSeconds(float seconds) {
    return {Coroutine::WaitKind::ScaledSeconds, seconds};
}
// Waits this many real seconds, whatever the time scale.
inline detail::WaitAwaiter WaitForSecondsRealtime(float seconds) {
    return {Coroutine::WaitKind::RealSeconds, seconds};
}
// Waits until the next frame's sequence phase.
inline detail::WaitAwaiter NextFrame() {
    return {Coroutine::WaitKind::NextFrame, 0};
}

// Identifies a started coroutine for StopCoroutine. Zero means none.
struct CoroutineId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const CoroutineId&) const = default;
};

}  // namespace platform
