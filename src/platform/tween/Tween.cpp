/*
 * Forwards handle operations to the manager that made the tween, which looks the record up again
 * on each call, so a handle never holds a pointer to a record. A default-made handle has no
 * manager and skips the call. Awaiting creates one signal shared by the coroutine's promise, the
 * awaiter and the manager.
 */
#include "platform/tween/Tween.h"

#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Node.h"

namespace platform {

Tween& Tween::SetEase(Ease ease) {
    if (manager_) manager_->SetEase(*this, ease);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (manager_) manager_->SetDelay(*this, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (manager_) manager_->SetLoops(*this, loops, type);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (manager_) manager_->SetOnUpdate(*this, std::move(callback));
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (manager_) manager_->SetOnComplete(*this, std::move(callback));
    return *this;
}

Tween& Tween::SetUpdate(bool isRealTime) {
    if (manager_) manager_->SetRealTime(*this, isRealTime);
    return *this;
}

Tween& Tween::SetLink(Node* node) {
    if (manager_) manager_->SetLink(*this, node);
    return *this;
}

Tween& Tween::SetLink(const Component& owner) {
    return SetLink(&owner.GetNode());
}

Tween::Awaiter Tween::operator co_await() const {
    return Awaiter(*this);
}

// Runs only after await_ready found the tween active, so manager_ is not null here. The wake
// function is filled in before the signal is handed over, because the manager calls it on
// completion. The awaiter keeps its own reference for await_resume.
void Tween::Awaiter::await_suspend(Coroutine::Handle h) {
    signal_ = std::make_shared<WaitSignal>();
    auto& promise = h.promise();
    signal_->wake = promise.wake;
    promise.wait = Coroutine::WaitKind::Signal;
    promise.signal = signal_;
    tween_.manager_->AddWaiter(tween_, signal_);
}

void Tween::Kill() {
    if (manager_) manager_->Kill(*this);
}

void Tween::Complete() {
    if (manager_) manager_->Complete(*this);
}

bool Tween::IsActive() const {
    return manager_ && manager_->IsActive(*this);
}

}  // namespace platform
