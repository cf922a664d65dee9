#include "platform/core/Behaviour.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Lifetime.h"

namespace platform {

namespace {
// Keeps the stepping depth right when a routine throws.
struct SteppingGuard {
    int& depth;
    ~SteppingGuard() { --depth; }
};
}  // namespace

Behaviour::~Behaviour() = default;

CoroutineId Behaviour::StartCoroutine(Coroutine routine) {
    Engine& engine = GetEngine();
    CoroutineId id{engine.NextCoroutineSerial()};
    // A signal (a tween it awaits) may outlive this behaviour: it wakes the
    // routine through the node's handle.
    routine.SetWake(Bind(*this, [id](Behaviour& self) { self.WakeCoroutine(id); }));
    // Run up to the first wait now; a routine that finishes at once is not kept.
    routine.Begin();
    if (routine.IsDone()) return id;
    coroutines_.push_back(Running{id, std::move(routine), engine.GetTime().frameCount, false});
    return id;
}

void Behaviour::StopCoroutine(CoroutineId id) {
    for (auto& r : coroutines_)
        if (r.id == id) r.isStopped = true;
    if (stepping_ == 0) std::erase_if(coroutines_, [](const Running& r) { return r.isStopped; });
}

void Behaviour::StopAllCoroutines() {
    for (auto& r : coroutines_) r.isStopped = true;
    if (stepping_ == 0) coroutines_.clear();
}

int Behaviour::RunningCoroutineCount() const {
    return int(std::count_if(coroutines_.begin(), coroutines_.end(),
                             [](const Running& r) { return !r.isStopped && !r.routine.IsDone(); }));
}

void Behaviour::WakeCoroutine(CoroutineId id) {
    // An inactive node's routines wait; the sequence phase resumes them once it is active.
    if (!GetNode().IsActiveInHierarchy()) return;
    SteppingGuard guard{++stepping_};
    for (std::size_t i = 0; i < coroutines_.size(); ++i) {
        if (coroutines_[i].id != id || coroutines_[i].isStopped) continue;
        coroutines_[i].lastFrame = GetEngine().GetTime().frameCount;
        // As in StepCoroutines: the routine may start others, so no reference is held.
        Coroutine routine = std::move(coroutines_[i].routine);
        routine.Wake();
        coroutines_[i].routine = std::move(routine);
        if (coroutines_[i].routine.IsDone()) coroutines_[i].isStopped = true;
        break;
    }
    if (stepping_ == 1) std::erase_if(coroutines_, [](const Running& r) { return r.isStopped; });
}

void Behaviour::StepCoroutines(float scaledDt, float realDt, std::uint64_t frame) {
    // Index loop: a routine may start new routines (appended) while it runs.
    SteppingGuard guard{++stepping_};
    for (std::size_t i = 0; i < coroutines_.size(); ++i) {
        if (coroutines_[i].isStopped || coroutines_[i].lastFrame == frame) continue;
        coroutines_[i].lastFrame = frame;
        // The step may push_back into coroutines_, so no reference is held across it.
        Coroutine routine = std::move(coroutines_[i].routine);
        routine.Step(scaledDt, realDt);
        coroutines_[i].routine = std::move(routine);
        if (coroutines_[i].routine.IsDone()) coroutines_[i].isStopped = true;
    }
    // Only the outermost step removes entries; inner ones still index them.
    if (stepping_ == 1) std::erase_if(coroutines_, [](const Running& r) { return r.isStopped; });
}

}  // namespace platform
