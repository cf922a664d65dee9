#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Handle.h"
#include "platform/core/Node.h"

namespace platform {

// A weak reference to a component, held through its node's handle. Get()
// gives the component while its node lives and is not marked for destruction,
// nullptr afterwards (components live exactly as long as their node).
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    explicit WeakRef(T& component)
        : engine_(&component.GetEngine()), id_(component.GetNode().Id()), component_(&component) {}

    T* Get() const {
        if (!engine_) return nullptr;
        Node* node = engine_->Resolve(id_);
        return node && !node->IsDestroyed() ? component_ : nullptr;
    }
    explicit operator bool() const { return Get() != nullptr; }
    NodeId Id() const { return id_; }

private:
    Engine* engine_ = nullptr;
    NodeId id_;
    T* component_ = nullptr;
};

// Makes a callback safe to hand to a tween, a sequence, a service or another
// object: it holds `owner` by handle and calls `fn(owner, args...)` only while
// the owner lives; once the owner is gone (or marked for destruction) the call
// is dropped. `fn` must not capture a bare `this`; it gets the owner as its
// first argument instead:
//
//   TweenAlpha(fade, 0, 0.5f).OnComplete(Bind(*this, [](MainGame& self) { self.Resume(); }));
//   ads->ShowReward(Bind(*this, [](MainGame& self, bool isWatched) { ... }));
template <class T, class F>
auto Bind(T& owner, F fn) {
    return [ref = WeakRef<T>(owner), fn = std::move(fn)](auto&&... args) mutable {
        if (T* self = ref.Get()) std::invoke(fn, *self, std::forward<decltype(args)>(args)...);
    };
}

}  // namespace platform
