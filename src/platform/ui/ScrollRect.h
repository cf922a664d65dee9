#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace platform {

class Engine;
class RectTransform;

// A scroll view. Its node is the viewport: a RectTransform with a
// raycast-target graphic (a clear Image does) so drags on empty parts are
// caught, usually with a RectMask2D so the content shows only inside it.
// `content` is a child RectTransform that a finger drags (on the enabled
// axes), that coasts on after release and slows down, and whose ends either
// stretch and spring back (Elastic) or stop hard (Clamped). The mouse wheel
// over the viewport scrolls it too.
//
// A touch that travels no more than dragThreshold pixels is a tap: a button
// inside the content still clicks on its release. A touch that goes further
// drags, and no button under it clicks (UiSystem asks IsDragTravel).
//
// Positions are the content's anchored position, canvas units: a vertical
// list hung from the top of the view at (0, 0) scrolls down by growing y.
class ScrollRect : public Behaviour {
public:
    enum class MovementType { Elastic, Clamped };

    RectTransform* content = nullptr;
    bool isHorizontal = false;
    bool isVertical = true;
    MovementType movementType = MovementType::Elastic;
    // Seconds the content takes to spring back inside after an overshoot.
    float elasticity = 0.1f;
    bool isInertia = true;
    // Share of the coasting speed left after one second.
    float decelerationRate = 0.135f;
    // Canvas units per wheel notch.
    float scrollSensitivity = 60;
    // Travel in screen pixels up to which a touch is still a tap.
    float dragThreshold = 10;

    void Update() override;

    // Content velocity in canvas units per second (coasting after release).
    Vec2 Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {0, 0}; }
    bool IsDragging() const { return isDragging_; }
    // The content's anchored position, canvas units.
    Vec2 ContentPosition() const;
    // Puts the content at an anchored position at once and stops any coasting;
    // the ends are respected on the next frame as after a drag.
    void SetContentPosition(Vec2 position);
    // How far the content lies outside its allowed range: what has to be
    // added to its position to bring it back inside (zero when inside).
    Vec2 OutOfBounds() const;
    // The highest position per axis the content can rest at (0 when it fits).
    Vec2 MaxScroll() const;

    // Whether a touch that travelled travelPx pixels over node is a drag of a
    // scroll view holding node, so a button there must not click.
    static bool IsDragTravel(const Node& node, float travelPx);
    // The innermost active scroll view under a screen point (its topmost UI
    // hit lies in it), or nullptr.
    static ScrollRect* At(Engine& engine, Vec2 screenPx);

private:
    // Moves the content without touching the coasting speed.
    void MoveContent(Vec2 position);
    void Follow();
    void Coast(float dt);
    void Wheel();
    bool IsInside(Vec2 screenPx) const;
    // Screen pixels per local canvas unit of the viewport.
    float PixelsPerUnit() const;
    Vec2 Axes(Vec2 v) const;

    Vec2 velocity_{0, 0};
    Vec2 startContent_{0, 0};
    Vec2 startPointer_{0, 0};
    Vec2 lastContent_{0, 0};
    int fingerId_ = -1;
    bool isDragging_ = false;
};

}  // namespace platform
