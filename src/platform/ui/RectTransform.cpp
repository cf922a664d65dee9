/*
 * Derives a node's rect and local position from its anchors, pivot, size delta and anchored
 * position, relative to the parent's rect. Sizes are not stored but worked out up the parent chain
 * on each request, while positions are written into the node by Apply. A change to size, anchors
 * or pivot therefore has to be followed by a layout pass down the tree, parent before child, which
 * the setters here run themselves.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ui/GridLayout.h"

namespace platform {

RectTransform* RectTransform::Create(Engine& engine, std::string name, Node* parent) {
    Node* node = engine.CreateNode(std::move(name), parent);
    auto* rt = node->AddComponent<RectTransform>();
    rt->Apply();
    return rt;
}

RectTransform* RectTransform::ParentRectTransform() const {
    Node* parent = GetNode().Parent();
    return parent ? parent->GetRectTransform() : nullptr;
}

Rect RectTransform::ParentRect() const {
    if (RectTransform* p = ParentRectTransform()) return p->GetRect();
    return {};
}

// Recurses up to the first parent without a RectTransform, which counts as size 0. In a parent 640
// wide, anchors 0 to 1 with a delta of -40 give 600; equal anchors give the delta itself.
Vec2 RectTransform::Size() const {
    Vec2 parentSize{0, 0};
    if (RectTransform* p = ParentRectTransform()) parentSize = p->Size();
    return parentSize * (anchorMax - anchorMin) + sizeDelta_;
}

// The pivot is the local origin: 200 wide with pivot 0.5 runs from -100 to 100.
Rect RectTransform::GetRect() const {
    Vec2 size = Size();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::AnchorReference() const {
    Rect parent = ParentRect();
    // With stretched anchors the pivot picks the point between them, so the
    // anchored position of a stretched node is the offset of its pivot.
    Vec2 anchor = anchorMin + (anchorMax - anchorMin) * pivot;
    return {parent.x + parent.width * anchor.x, parent.y + parent.height * anchor.y};
}

// Leaves z alone. The node's own size plays no part in its position, only the parent's rect does.
void RectTransform::Apply() {
    Node& node = GetNode();
    Vec2 xy = AnchorReference() + anchoredPosition_;
    // Written straight into the node: going through SetLocalPosition would
    // sync the anchored position back from what we just derived from it.
    node.localPosition_.x = xy.x;
    node.localPosition_.y = xy.y;
}

// The inverse of Apply, for when the node was moved directly: keeps the position and recomputes
// the offset.
void RectTransform::SyncFromLocalPosition() {
    Vec3 local = GetNode().LocalPosition();
    anchoredPosition_ = Vec2(local.x, local.y) - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    anchoredPosition_ = position;
    Apply();
}

// Only the children need placing again, as the node's own position doesn't depend on its size.
void RectTransform::SetSizeDelta(Vec2 sizeDelta) {
    sizeDelta_ = sizeDelta;
    LayoutChildren();
}

// Solves Size for the delta. The result holds for the parent's present size; with stretched
// anchors the node still resizes along with the parent.
void RectTransform::SetSize(Vec2 size) {
    Vec2 parentSize{0, 0};
    if (RectTransform* p = ParentRectTransform()) parentSize = p->Size();
    SetSizeDelta(size - parentSize * (anchorMax - anchorMin));
}

// The stored offset and delta are kept, so the node may move and change size.
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
    LayoutSubtree();
}

void RectTransform::SetPivot(Vec2 p) {
    pivot = p;
    LayoutSubtree();
}

void RectTransform::LayoutChildren() {
    Node& node = GetNode();
    // The grid goes first, so that the subtrees below are laid out from the rects it leaves. A
    // child without a RectTransform is skipped together with everything under it.
    if (auto* grid = node.GetComponent<GridLayout>(); grid && grid->enabled) grid->Layout();
    for (auto& child : node.Children())
        if (RectTransform* rt = child->GetRectTransform()) rt->LayoutSubtree();
}

void RectTransform::LayoutSubtree() {
    Apply();
    LayoutChildren();
}

// Order: bottom-left, top-left, top-right, bottom-right, as seen in the node's own space.
std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    Rect r = GetRect();
    Mat4 world = GetNode().WorldMatrix();
    auto at = [&world](float x, float y) { return Vec3(world * Vec4(x, y, 0, 1)); };
    return {at(r.x, r.y), at(r.x, r.YMax()), at(r.XMax(), r.YMax()), at(r.XMax(), r.y)};
}

// For a rotated node the box is larger than the rect: a 100 by 100 square turned by 45 degrees
// gives about 141 each way.
Rect RectTransform::WorldRect() const {
    auto corners = GetWorldCorners();
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec3& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// Differs from the node's position unless the pivot is 0.5 on both axes or the size is zero.
Vec3 RectTransform::WorldCenter() const {
    Rect r = GetRect();
    return GetNode().TransformPoint(Vec3(r.Center(), 0));
}

}  // namespace platform
