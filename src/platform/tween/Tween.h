#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/Coroutine.h"
#include "platform/tween/Ease.h"

namespace platform {

class Component;
class Node;
class TweenManager;

// How a tween with several loops goes round.
enum class LoopType {
    Restart,      // every loop runs from the start value to the end value
    Yoyo,         // forwards, then backwards, and so on
    Incremental,  // every loop starts where the last one ended (end - start is added each time)
};

// A weak handle to one tween, cheap to copy and store. A default-made handle,
// or one whose tween has finished, was killed or lost its node, is dead: every
// operation on it is a no-op and IsActive() is false. The setters return the
// handle so a tween reads as one line:
//
//   Tween t = TweenScale(node, Vec3(1), 0.5f).SetEase(Ease::OutBack).OnComplete(fn);
//
// Set options right after making the tween, before its first frame. The named
// tweens (TweenPosition, PunchScale, TweenText, ...) are in TweenShortcuts.h;
// generic tweens through TweenManager (Engine::Tweens()).
//
// A handle must not be used after its Engine is gone.
class Tween {
public:
    Tween() = default;

    // Curve of every loop; the default is Ease::OutQuad (punch, shake and typing: Linear).
    Tween& SetEase(Ease ease);
    // Seconds (scaled or real, as the tween runs) before it starts and takes its start value.
    Tween& SetDelay(float seconds);
    // Total number of loops (1: play once; -1: endless, never completes).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Runs after every step that changed the value (not during the delay).
    Tween& OnUpdate(std::function<void()> callback);
    // Runs once when the last loop ends or Complete() is called; never after
    // Kill() or when the node died. It may make tweens, kill tweens, destroy
    // nodes and load scenes.
    Tween& OnComplete(std::function<void()> callback);
    // True: runs on real time, unaffected by Time::timeScale (menus while paused).
    Tween& SetUpdate(bool isRealTime);
    // Also ends the tween silently when this node goes: link it to the node of
    // the behaviour whose `this` the callbacks capture.
    Tween& SetLink(Node* node);
    // Ties the tween to the component's node, so a tween started on behalf of
    // a behaviour dies with it: `TweenAlpha(fade, 0, 0.5f).SetLink(*this)`.
    Tween& SetLink(const Component& owner);

    // Stops the tween where it is, without running on-complete.
    void Kill();
    // Jumps to the end value (the end of the last loop; for endless loops the
    // end of the current one), runs on-update and on-complete, and ends.
    void Complete();
    // Running or waiting in its delay, and its node alive.
    bool IsActive() const;

    explicit operator bool() const { return IsActive(); }
    bool operator==(const Tween&) const = default;

    // Inside a coroutine, `co_await tween` waits for the tween to end and
    // gives true when it completed: the coroutine resumes right after the
    // tween's on-complete, in the same tween phase, so the next step starts
    // exactly as a nested on-complete would. Killed, or its node (or linked
    // node) gone: false, in the next frame's sequence phase. A dead handle
    // gives false at once. The wait never outlives the coroutine's Behaviour:
    // when it is destroyed the coroutine ends and the tween forgets the wait.
    class Awaiter;
    Awaiter operator co_await() const;

private:
    friend class TweenManager;
    Tween(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
        : manager_(manager), index_(index), generation_(generation) {}

    TweenManager* manager_ = nullptr;
    std::uint32_t index_ = 0;  // slot + 1; 0 = none
    std::uint32_t generation_ = 0;
};

class Tween::Awaiter {
public:
    explicit Awaiter(Tween tween) : tween_(tween) {}
    bool await_ready() const { return !tween_.IsActive(); }
    void await_suspend(Coroutine::Handle h);
    bool await_resume() const { return signal_ && signal_->isOk; }

private:
    Tween tween_;
    std::shared_ptr<WaitSignal> signal_;
};

}  // namespace platform

// Tween.h gives the whole generic facility.
#include "platform/tween/TweenManager.h"
