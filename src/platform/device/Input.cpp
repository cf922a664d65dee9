#include "platform/device/Input.h"

#include <algorithm>
#include <utility>

namespace platform {

void Input::QueueFingerDown(int fingerId, Vec2 p) {
    queue_.push_back({EventKind::Down, fingerId, p});
}
void Input::QueueFingerMove(int fingerId, Vec2 p) {
    queue_.push_back({EventKind::Move, fingerId, p});
}
void Input::QueueFingerUp(int fingerId, Vec2 p) {
    queue_.push_back({EventKind::Up, fingerId, p});
}
void Input::QueueFingerCancel(int fingerId) {
    queue_.push_back({EventKind::Cancel, fingerId, {}});
}
void Input::QueueBackKey() {
    isBackKeyQueued_ = true;
}
void Input::QueueText(std::string_view utf8) {
    typedQueue_ += utf8;
}
void Input::QueueEditKey(EditKey key) {
    editKeyQueue_.push_back(key);
}

Input::Finger* Input::FindFinger(int fingerId) {
    for (auto& f : fingers_)
        if (f.fingerId == fingerId) return &f;
    return nullptr;
}

bool Input::IsPointerDown() const {
    return !touches_.empty() && touches_.front().phase != TouchPhase::Ended &&
           touches_.front().phase != TouchPhase::Canceled;
}

void Input::BeginFrame() {
    // Fingers that ended last frame are gone now.
    std::erase_if(fingers_, [](const Finger& f) {
        return f.phase == TouchPhase::Ended || f.phase == TouchPhase::Canceled;
    });
    for (auto& f : fingers_) {
        f.lastFramePosition = f.position;
        f.phase = TouchPhase::Stationary;
    }
    // Releases held back one frame so their Began frame could be seen.
    for (auto& f : fingers_) {
        if (f.isCancelPending) {
            f.phase = TouchPhase::Canceled;
            f.isCancelPending = false;
        } else if (f.isReleasePending) {
            f.phase = TouchPhase::Ended;
            f.isReleasePending = false;
        }
    }

    // Events are consumed in order; an event for a finger that is ending this
    // frame stays queued for the next frame.
    std::vector<Event> later;
    for (const Event& e : queue_) {
        Finger* f = FindFinger(e.fingerId);
        // A finger that ends this frame, or lifted before its Began frame was
        // seen, takes its next events next time: a quick second tap is not lost.
        bool isEnding = f && (f->phase == TouchPhase::Ended || f->phase == TouchPhase::Canceled ||
                              f->isReleasePending || f->isCancelPending);
        if (isEnding || !later.empty()) {
            later.push_back(e);
            continue;
        }
        switch (e.kind) {
            case EventKind::Down:
                if (!f) {
                    fingers_.push_back({e.fingerId, e.position, e.position, TouchPhase::Began});
                } else {
                    f->position = e.position;
                }
                break;
            case EventKind::Move:
                if (f) {
                    f->position = e.position;
                    if (f->phase == TouchPhase::Stationary) f->phase = TouchPhase::Moved;
                }
                break;
            case EventKind::Up:
                if (!f) break;
                f->position = e.position;
                if (f->phase == TouchPhase::Began)
                    f->isReleasePending = true;
                else
                    f->phase = TouchPhase::Ended;
                break;
            case EventKind::Cancel:
                if (!f) break;
                if (f->phase == TouchPhase::Began)
                    f->isCancelPending = true;
                else
                    f->phase = TouchPhase::Canceled;
                break;
        }
    }
    queue_ = std::move(later);

    touches_.clear();
    for (const auto& f : fingers_)
        touches_.push_back({f.fingerId, f.position, f.position - f.lastFramePosition, f.phase});
    // Stationary fingers whose position changed (Down on an existing finger) move.
    for (auto& t : touches_)
        if (t.phase == TouchPhase::Stationary && (t.deltaPosition.x != 0 || t.deltaPosition.y != 0))
            t.phase = TouchPhase::Moved;
    if (!touches_.empty()) pointer_ = touches_.front().position;

    isBackKeyDown_ = isBackKeyQueued_;
    isBackKeyQueued_ = false;
    typed_ = std::exchange(typedQueue_, {});
    editKeys_ = std::exchange(editKeyQueue_, {});

    // A system screen holds the input: the game sees an empty frame. Fingers
    // keep their tracking, so one that was down before the screen opened
    // ends normally once it closes.
    capturedTouches_.clear();
    isCapturedBackKeyDown_ = false;
    if (captureDepth_ > 0) {
        capturedTouches_.swap(touches_);
        isCapturedBackKeyDown_ = isBackKeyDown_;
        isBackKeyDown_ = false;
    }
}

}  // namespace platform
