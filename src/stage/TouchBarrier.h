#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Lifetime.h"

namespace platform {
class Node;
}
class TouchBarrier;

// One party's hold on a touch barrier: made by TouchBarrier::Hold(), let go by
// Release() or the destructor. Move-only, so a hold is let go exactly once; a
// hold that outlives its barrier (the scene is gone) lets go of nothing.
class BarrierHold {
public:
    BarrierHold() = default;
    BarrierHold(BarrierHold&& other) noexcept;
    BarrierHold& operator=(BarrierHold&& other) noexcept;
    BarrierHold(const BarrierHold&) = delete;
    BarrierHold& operator=(const BarrierHold&) = delete;
    ~BarrierHold();

    void Release();
    bool IsHeld() const { return isHeld_; }

private:
    friend class TouchBarrier;
    BarrierHold(TouchBarrier& barrier, std::uint32_t generation);

    platform::WeakRef<TouchBarrier> barrier_;
    std::uint32_t generation_ = 0;
    bool isHeld_ = false;
};

// The full-screen node that takes every touch while it is up. Several parties
// may need it at once (a window's opening, a reward flight, the stage's own
// steps), so it is up exactly while any of them holds it: one window letting go
// never lowers it under another.
class TouchBarrier : public platform::Component {
public:
    // The barrier on this node, added on first use.
    static TouchBarrier* On(platform::Node* node);

    [[nodiscard]] BarrierHold Hold();
    int HoldCount() const { return count_; }
    // The stage gives up (it cannot go on): every hold is dropped at once and
    // the holds still out let go of nothing later.
    void ReleaseAll();

private:
    friend class BarrierHold;
    void Let(std::uint32_t generation);
    void Show();

    int count_ = 0;
    std::uint32_t generation_ = 1;
};
