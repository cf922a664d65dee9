#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
// Keys that edit a text field.
enum class EditKey { Backspace, Enter };

// One finger in this frame. Positions are screen pixels, origin bottom-left.
struct Touch {
    int fingerId = 0;
    Vec2 position{0, 0};
    Vec2 deltaPosition{0, 0};  // movement since the last frame
    TouchPhase phase = TouchPhase::Began;
};

// The input model the game reads. A backend (SDL) or a scripted source (tests,
// input scripts) queues raw events between frames; BeginFrame turns them into
// this frame's touches. A finger that goes down and up between two frames still
// shows one Began frame and then one Ended frame.
class Input {
public:
    // --- fed by a backend or a script, between frames ------------------------
    void QueueFingerDown(int fingerId, Vec2 screenPos);
    void QueueFingerMove(int fingerId, Vec2 screenPos);
    void QueueFingerUp(int fingerId, Vec2 screenPos);
    // The gesture was taken away (window lost focus): the finger ends Canceled.
    void QueueFingerCancel(int fingerId);
    void QueueBackKey();
    // Mouse-wheel notches at a screen point (positive: away from the user).
    // Notches queued between two frames add up.
    void QueueWheel(Vec2 screenPos, float notches);
    // Text typed on a keyboard (UTF-8), and the editing keys of a text field.
    void QueueText(std::string_view utf8);
    void QueueEditKey(EditKey key);
    // A real mouse has been used (the backend says so on its first event), so
    // hints may show its wheel as well as the fingers.
    void MarkMouseUsed() { hasMouse_ = true; }
    // Called by Engine::Step at the start of every frame.
    void BeginFrame();

    // --- read by the game during a frame --------------------------------------
    int TouchCount() const { return int(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(index); }
    const std::vector<Touch>& Touches() const { return touches_; }
    // The first finger's position, or the last known one when no finger is down.
    Vec2 PointerPosition() const { return pointer_; }
    // True while the primary pointer (first finger) is down.
    bool IsPointerDown() const;
    // The back key went down in this frame.
    bool IsBackKeyDown() const { return isBackKeyDown_; }
    // Wheel notches of this frame (0 when the wheel did not turn) and where
    // the pointer was.
    float WheelNotches() const { return wheelNotches_; }
    Vec2 WheelPosition() const { return wheelPosition_; }
    bool HasMouse() const { return hasMouse_; }

    // --- system screens ------------------------------------------------------
    // While a system screen (a games-service or rewarded-video overlay) is up
    // it takes all input, as another app's screen would on a phone: from the
    // next frame on the game sees no touches and no back key, and the screen
    // reads them through the Captured* calls instead. Captures nest.
    void BeginCapture() { ++captureDepth_; }
    void EndCapture() {
        if (captureDepth_ > 0) --captureDepth_;
    }
    bool IsCaptured() const { return captureDepth_ > 0; }
    const std::vector<Touch>& CapturedTouches() const { return capturedTouches_; }
    bool IsCapturedBackKeyDown() const { return isCapturedBackKeyDown_; }
    // Text and editing keys of this frame (kept for whoever holds the capture;
    // nothing in the game reads them).
    const std::string& TypedText() const { return typed_; }
    const std::vector<EditKey>& EditKeys() const { return editKeys_; }

private:
    enum class EventKind { Down, Move, Up, Cancel };
    struct Event {
        EventKind kind;
        int fingerId;
        Vec2 position;
    };
    struct Finger {
        int fingerId;
        Vec2 position;
        Vec2 lastFramePosition;
        TouchPhase phase;
        bool isReleasePending = false;  // went up before its Began frame was seen
        bool isCancelPending = false;
    };
    Finger* FindFinger(int fingerId);

    std::vector<Event> queue_;
    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
    Vec2 pointer_{0, 0};
    bool isBackKeyQueued_ = false;
    bool hasMouse_ = false;
    float wheelQueued_ = 0;
    float wheelNotches_ = 0;
    Vec2 wheelPosition_{0, 0};
    Vec2 wheelQueuedPosition_{0, 0};
    bool isBackKeyDown_ = false;
    int captureDepth_ = 0;
    std::vector<Touch> capturedTouches_;
    bool isCapturedBackKeyDown_ = false;
    std::string typedQueue_, typed_;
    std::vector<EditKey> editKeyQueue_, editKeys_;
};

}  // namespace platform
