/*
 * Scrolls a content rect inside its viewport by finger, wheel and leftover speed. Each Update lets
 * Follow handle the touch first; without a drag, Wheel and Coast then move the content, and during
 * one the drag speed is measured for the release. OutOfBounds is the shared rule for the ends: it
 * reads the content's current place, so the code moves the content first and asks for the
 * correction afterwards. velocity_ carries speed from the drag into Coast.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/device/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace platform {

namespace {

// How far a stretched end gives way: less and less the further it is pulled,
// never more than the view's size.
float RubberDelta(float overStretch, float viewSize) {
    // Avoids dividing by a zero-size view. Otherwise the result keeps the sign of overStretch: a
    // pull of 100 in a view of 200 gives k = 1 - 1/1.275, about 0.216, so the end gives way by
    // about 43.
    if (viewSize <= 0) return 0;
    float k = 1.0f - 1.0f / (std::abs(overStretch) * 0.55f / viewSize + 1.0f);
    return k * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards target that settles in about `time`
// seconds; velocity is carried between calls.
float SmoothDamp(float current, float target, float& velocity, float time, float dt) {
    time = std::max(0.0001f, time);
    float omega = 2.0f / time;
    float x = omega * dt;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // Never past the target.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

}  // namespace

Vec2 ScrollRect::Axes(Vec2 v) const {
    return {isHorizontal ? v.x : 0.0f, isVertical ? v.y : 0.0f};
}

Vec2 ScrollRect::ContentPosition() const {
    return content ? content->AnchoredPosition() : Vec2(0, 0);
}

void ScrollRect::SetContentPosition(Vec2 position) {
    MoveContent(position);
    velocity_ = {0, 0};
    lastContent_ = position;
}

// Takes effect at once, so OutOfBounds can be asked right after. Unlike SetContentPosition it
// leaves velocity_ alone, which Follow and Coast rely on.
void ScrollRect::MoveContent(Vec2 position) {
    if (content) content->SetAnchoredPosition(position);
}

// Compares both rects in the viewport's local space, which requires content to be a direct child
// of this node. With the view spanning y -100 to 100 and content 500 high, a content top at 80
// gives +20, a content bottom at -50 gives -50, and a top at 150 (bottom at -350) gives 0.
Vec2 ScrollRect::OutOfBounds() const {
    const RectTransform* view = GetNode().GetRectTransform();
    if (!content || !view) return {0, 0};
    Rect v = view->GetRect();
    Rect c = TransformedBounds(content->GetNode().LocalMatrix(), content->GetRect());
    Vec2 offset{0, 0};
    if (isHorizontal) {
        // Short content rests at the left; long content leaves no gap there.
        if (c.width <= v.width || c.x > v.x)
            offset.x = v.x - c.x;
        else if (c.XMax() < v.XMax())
            offset.x = v.XMax() - c.XMax();
    }
    if (isVertical) {
        // Short content rests at the top; long content leaves no gap there.
        if (c.height <= v.height || c.YMax() < v.YMax())
            offset.y = v.YMax() - c.YMax();
        else if (c.y > v.y)
            offset.y = v.y - c.y;
    }
    return offset;
}

// Scaled content size minus view size, never below 0, with disabled axes at 0: content 500 high in
// a view of 200 gives 300.
Vec2 ScrollRect::MaxScroll() const {
    const RectTransform* view = GetNode().GetRectTransform();
    if (!content || !view) return {0, 0};
    Vec2 c = content->Size() * Vec2(content->GetNode().LocalScale());
    Vec2 v = view->Size();
    return Axes(glm::max(c - v, Vec2(0, 0)));
}

// Corrects the canvas's pixel ratio by the viewport's own scale relative to the canvas. At 2
// pixels per canvas unit and a relative scale of 0.5, one local unit covers 1 pixel. The result is
// above 0, since Follow divides by it.
float ScrollRect::PixelsPerUnit() const {
    Canvas* canvas = GetNode().GetComponentInParent<Canvas>();
    if (!canvas) return 1;
    float canvasScale = canvas->GetNode().LossyScale().y;
    float ownScale = GetNode().LossyScale().y;
    float ppu = canvas->PixelsPerUnit() * (canvasScale != 0 ? ownScale / canvasScale : 1.0f);
    return ppu > 0 ? ppu : 1;
}

ScrollRect* ScrollRect::At(Engine& engine, Vec2 screenPx) {
    // The topmost hit decides: a window over the list takes the touch.
    Node* hit = engine.GetUi().Raycast(screenPx);
    for (Node* n = hit; n; n = n->Parent())
        if (auto* scroll = n->GetComponent<ScrollRect>(); scroll && scroll->IsActiveAndEnabled())
            return scroll;
    return nullptr;
}

// Because At returns the nearest active scroll view, a list nested in another takes the touch or
// wheel and the outer one stays still.
bool ScrollRect::IsInside(Vec2 screenPx) const {
    return At(GetEngine(), screenPx) == this;
}

void ScrollRect::Update() {
    if (!content) return;
    const float dt = GetEngine().GetTime().unscaledDeltaTime;
    Follow();
    if (!isDragging_) {
        Wheel();
        Coast(dt);
    } else if (dt > 0) {
        // The release speed is the recent drag speed, smoothed over a few frames.
        Vec2 now = ContentPosition();
        Vec2 frameVelocity = (now - lastContent_) / dt;
        // Takes a share dt * 10 of the newest speed: at 1/60 s a jump from 0 to 600 first gives
        // 100. The cap at 1 keeps a frame longer than 0.1 s from overshooting the measured speed.
        velocity_ = glm::mix(velocity_, frameVelocity, std::min(1.0f, dt * 10.0f));
    }
    lastContent_ = ContentPosition();
}

void ScrollRect::Follow() {
    const Input& input = GetEngine().GetInput();
    if (fingerId_ < 0) {
        // One finger scrolls; a pinch is no scroll.
        if (input.TouchCount() != 1) return;
        const Touch& t = input.GetTouch(0);
        if (t.phase != TouchPhase::Began || !IsInside(t.position)) return;
        fingerId_ = t.fingerId;
        startPointer_ = t.position;
        startContent_ = ContentPosition();
        isDragging_ = false;
        velocity_ = {0, 0};  // a touch catches a coasting list
        return;
    }
    const Touch* touch = nullptr;
    for (const Touch& t : input.Touches())
        if (t.fingerId == fingerId_) touch = &t;
    // A tracked finger missing from the list counts as released. velocity_ survives when isInertia
    // is set, and Coast uses it in this same Update because isDragging_ is now false.
    if (!touch || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled) {
        fingerId_ = -1;
        isDragging_ = false;
        if (!isInertia) velocity_ = {0, 0};
        return;
    }
    Vec2 travel = touch->position - startPointer_;
    // Once the drag has begun the threshold no longer applies, so moving back near the start does
    // not turn it into a tap.
    if (!isDragging_ && glm::length(travel) <= dragThreshold) return;
    isDragging_ = true;
    // Measured from the press, not from the current position, so the rubber effect of one frame
    // does not build up in the next.
    Vec2 target = startContent_ + Axes(travel / PixelsPerUnit());
    MoveContent(target);
    Vec2 offset = OutOfBounds();
    if (offset == Vec2(0, 0)) return;
    const RectTransform* view = GetNode().GetRectTransform();
    Vec2 viewSize = view ? view->Size() : Vec2(0, 0);
    // target + offset is the end itself; Elastic then gives part of the pull back. With target y
    // -100, offset 100 and a view height of 200, the content sits at about -43. Clamped stays at
    // the end.
    Vec2 position = target + offset;
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewSize.x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewSize.y);
    }
    MoveContent(position);
}

void ScrollRect::Wheel() {
    const Input& input = GetEngine().GetInput();
    float notches = input.WheelNotches();
    if (notches == 0 || !IsInside(input.WheelPosition())) return;
    // Wheel away from the user goes back towards the start of the list.
    Vec2 step = isVertical ? Vec2(0, -notches * scrollSensitivity) : Vec2(notches * scrollSensitivity, 0);
    SetContentPosition(ContentPosition() + Axes(step));
    SetContentPosition(ContentPosition() + OutOfBounds());  // the wheel never overshoots
}

void ScrollRect::Coast(float dt) {
    if (dt <= 0) return;
    Vec2 position = ContentPosition();
    Vec2 offset = OutOfBounds();
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 && !isHorizontal) || (axis == 1 && !isVertical)) {
            velocity_[axis] = 0;
            continue;
        }
        // An overshoot springs back even when isInertia is off; the release speed feeds into the
        // spring.
        if (movementType == MovementType::Elastic && offset[axis] != 0) {
            float v = velocity_[axis];
            position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], v, elasticity, dt);
            velocity_[axis] = std::abs(v) < 1.0f ? 0.0f : v;
        } else if (isInertia) {
            // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a
            // speed of 1000 is about 367 after half a second.
            velocity_[axis] *= std::pow(decelerationRate, dt);
            if (std::abs(velocity_[axis]) < 1.0f) velocity_[axis] = 0;
            position[axis] += velocity_[axis] * dt;
        } else {
            velocity_[axis] = 0;
        }
    }
    if (position == ContentPosition()) return;
    MoveContent(position);
    // The move may have run past an end: its axis loses its speed and the content is put back on
    // the end in the same frame.
    if (movementType == MovementType::Clamped) {
        Vec2 over = OutOfBounds();
        if (over.x != 0) velocity_.x = 0;
        if (over.y != 0) velocity_.y = 0;
        MoveContent(position + over);
    }
}

// Checks node and its ancestors, so with nested scroll views the smallest threshold decides.
bool ScrollRect::IsDragTravel(const Node& node, float travelPx) {
    for (const Node* n = &node; n; n = n->Parent())
        if (auto* scroll = n->GetComponent<ScrollRect>(); scroll && scroll->IsActiveAndEnabled())
            if (travelPx > scroll->dragThreshold) return true;
    return false;
}

}  // namespace platform
