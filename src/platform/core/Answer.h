#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/core/Coroutine.h"

namespace platform {

// A value that another party gives later (a service's answer), awaited by a
// coroutine: `const bool isPaid = co_await answer;`. Give() hands out the one
// callable that answers; the coroutine resumes at once when it is called (in
// the same call), or goes straight on when the answer came first. A second
// answer is ignored. The wait ends with the coroutine's Behaviour like any
// other: an answer after that reaches nothing.
template <class T>
class Answer {
public:
    Answer() : state_(std::make_shared<State>()) {}

    std::function<void(T)> Give() const {
        return [state = state_](T value) {
            if (state->value) return;
            state->value = std::move(value);
            state->signal->isDone = state->signal->isOk = true;
            if (auto wake = state->signal->wake) wake();
        };
    }
    bool IsGiven() const { return state_->value.has_value(); }

    bool await_ready() const noexcept { return IsGiven(); }
    void await_suspend(Coroutine::Handle h) const {
        auto& promise = h.promise();
        state_->signal->wake = promise.wake;
        promise.wait = Coroutine::WaitKind::Signal;
        promise.signal = state_->signal;
    }
    T await_resume() const { return *state_->value; }

private:
    struct State {
        std::shared_ptr<WaitSignal> signal = std::make_shared<WaitSignal>();
        std::optional<T> value;
    };
    std::shared_ptr<State> state_;
};

}  // namespace platform
