/*
 * Counts the holds on a barrier and shows its node while the count is above 0. Hold raises the
 * count and hands out a BarrierHold stamped with the current generation, whose release comes back
 * through Let. ReleaseAll starts a new generation, so stamps given out before it no longer count.
 */
#include "stage/TouchBarrier.h"

#include <utility>

#include "platform/core/Node.h"

BarrierHold::BarrierHold(TouchBarrier& barrier, std::uint32_t generation)
    : barrier_(barrier), generation_(generation), isHeld_(true) {}

BarrierHold::BarrierHold(BarrierHold&& other) noexcept
    : barrier_(std::exchange(other.barrier_, {})),
      generation_(std::exchange(other.generation_, 0)),
      isHeld_(std::exchange(other.isHeld_, false)) {}

BarrierHold& BarrierHold::operator=(BarrierHold&& other) noexcept {
    if (this != &other) {
        // The hold it already had is let go first, or that barrier's count would stay one too
        // high.
        Release();
        barrier_ = std::exchange(other.barrier_, {});
        generation_ = std::exchange(other.generation_, 0);
        isHeld_ = std::exchange(other.isHeld_, false);
    }
    return *this;
}

BarrierHold::~BarrierHold() {
    Release();
}

void BarrierHold::Release() {
    if (!std::exchange(isHeld_, false)) return;
    if (TouchBarrier* barrier = std::exchange(barrier_, {}).Get()) barrier->Let(generation_);
}

TouchBarrier* TouchBarrier::On(platform::Node* node) {
    if (!node) return nullptr;
    if (auto* barrier = node->GetComponent<TouchBarrier>()) return barrier;
    return node->AddComponent<TouchBarrier>();
}

BarrierHold TouchBarrier::Hold() {
    count_ += 1;
    Show();
    return BarrierHold(*this, generation_);
}

void TouchBarrier::ReleaseAll() {
    count_ = 0;
    generation_ += 1;
    Show();
}

void TouchBarrier::Let(std::uint32_t generation) {
    // A generation 1 hold let go after ReleaseAll must not lower the count of generation 2 holds.
    if (generation != generation_ || count_ <= 0) return;
    count_ -= 1;
    Show();
}

void TouchBarrier::Show() {
    GetNode().SetActive(count_ > 0);
}
