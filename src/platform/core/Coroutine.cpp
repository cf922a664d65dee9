#include "platform/core/Coroutine.h"

namespace platform {

void Coroutine::Resume() {
    auto& p = handle_.promise();
    p.wait = WaitKind::None;
    p.signal = nullptr;
    handle_.resume();
    if (p.error) std::rethrow_exception(std::exchange(p.error, nullptr));
}

void Coroutine::Begin() {
    if (handle_ && !handle_.done()) Resume();
}

void Coroutine::Wake() {
    if (IsDone()) return;
    auto& p = handle_.promise();
    if (p.wait == WaitKind::Signal && p.signal && p.signal->isDone) Resume();
}

void Coroutine::Step(float scaledDt, float realDt) {
    if (IsDone()) return;
    auto& p = handle_.promise();
    switch (p.wait) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            Resume();
            return;
        case WaitKind::ScaledSeconds:
            p.remaining -= scaledDt;
            break;
        case WaitKind::RealSeconds:
            p.remaining -= realDt;
            break;
        case WaitKind::Signal:
            // Ended without a wake (a killed tween): go on in the sequence phase.
            if (!p.signal || p.signal->isDone) Resume();
            return;
    }
    // A little slack so 60 steps of 1/60 s complete a one-second wait.
    if (p.remaining <= 1e-5f) Resume();
}

}  // namespace platform
