#pragma once

#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class Engine;
class Node;

// Placement of a UI node inside its parent's rectangle, in canvas units (the
// 640-wide UI space, y up):
// - anchors (0..1 of the parent's rect): where the node hangs; when min and max
//   differ on an axis the node stretches with the parent on that axis;
// - pivot (0..1 of its own rect): the node's origin, around which it scales
//   and turns;
// - anchored position: the pivot's offset from the anchor point (with
//   stretched anchors, from the point between them picked by the pivot);
// - size delta: the size beyond the anchors' span (the size itself when both
//   anchors meet).
//
// The node's local position and the anchored position stay in step both
// ways: setting one moves the other at once, so a tween of the node's world
// position works on a UI node. A node whose parent has no RectTransform uses
// its parent's origin as a zero-size rect. The UI pass lays every
// RectTransform out again each frame (parent rects may have changed with the
// screen), keeping the anchored position.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};

    // Makes a node with a RectTransform under parent (a root when nullptr).
    static RectTransform* Create(Engine& engine, std::string name, Node* parent = nullptr);

    Vec2 AnchoredPosition() const { return anchoredPosition_; }
    // Moves the node at once (its local x/y follow; z is kept).
    void SetAnchoredPosition(Vec2 position);
    Vec2 SizeDelta() const { return sizeDelta_; }
    // Resizes at once and lays the children out again.
    void SetSizeDelta(Vec2 sizeDelta);
    // Sets the size itself whatever the anchors (the size delta is derived).
    void SetSize(Vec2 size);
    // Change anchors or pivot and lay out again at once, keeping the anchored
    // position. Writing the fields directly takes effect at the next UI pass.
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 pivot);

    // Own size in canvas units: the parent's size times the anchor span, plus
    // the size delta.
    Vec2 Size() const;
    // Own rect in local canvas units around the pivot: x = -pivot.x * width.
    Rect GetRect() const;
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> GetWorldCorners() const;
    // World-space bounding box of the corners, and the world centre of the rect.
    Rect WorldRect() const;
    Vec3 WorldCenter() const;
    // The parent's rect in the parent's local space (a zero rect at the origin
    // when the parent has no RectTransform).
    Rect ParentRect() const;
    RectTransform* ParentRectTransform() const;

    // Puts the node's local position where the anchored position says, under
    // the parent's current rect.
    void Apply();
    // Apply for this node, its grid (if any), then its whole subtree.
    void LayoutSubtree();
    // Called by Node::SetLocalPosition: the anchored position follows.
    void SyncFromLocalPosition();

private:
    Vec2 AnchorReference() const;
    void LayoutChildren();

    Vec2 anchoredPosition_{0, 0};
    Vec2 sizeDelta_{100, 100};
};

}  // namespace platform
