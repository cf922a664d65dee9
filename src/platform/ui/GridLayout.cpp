/*
 * Stacks a node's active children in one column, fitting the node's height first if asked.
 * Counting and placing must skip the same children, or the height will not match.
 */
#include "platform/ui/GridLayout.h"

#include <cmath>

#include "platform/core/Node.h"
#include "platform/ui/RectTransform.h"

namespace platform {

int GridLayout::ActiveCellCount() const {
    int count = 0;
    for (auto& child : GetNode().Children())
        if (child->IsActiveSelf() && !child->IsDestroyed() && child->GetRectTransform()) ++count;
    return count;
}

float GridLayout::PreferredHeight() const {
    int n = ActiveCellCount();
    // Three cells of 100 with spacing 10 take 320; no cells take no spacing.
    float cells = n > 0 ? float(n) * cellSize.y + float(n - 1) * spacing : 0;
    return padding.top + cells + padding.bottom;
}

void GridLayout::Layout() {
    Node& node = GetNode();
    RectTransform* self = node.GetRectTransform();
    if (!self) return;
    if (isFitHeight) {
        Vec2 size = self->Size();
        float want = PreferredHeight();
        // Only the height changes; the width keeps whatever the anchors give.
        // A tolerance, so float rounding cannot bounce the size for ever.
        if (std::abs(size.y - want) > 1e-3f) {
            Vec2 delta = self->SizeDelta();
            // Adding the difference, rather than assigning the height, also works with stretched
            // anchors.
            delta.y += want - size.y;
            self->SetSizeDelta(delta);  // lays the children out again, through here
            return;
        }
    }
    // Offset from the anchor: padding.left at alignment 0, -padding.right at 1, and their blend
    // between.
    float x = padding.left + (-padding.right - padding.left) * childAlignX;
    float top = -padding.top;
    for (auto& child : node.Children()) {
        RectTransform* rt = child->GetRectTransform();
        if (!rt || !child->IsActiveSelf() || child->IsDestroyed()) continue;
        rt->anchorMin = rt->anchorMax = Vec2(childAlignX, 1.0f);
        rt->SetSizeDelta(cellSize);
        // Positions place the pivot: at pivot.y 0.5, a cell 100 high sits 50 below top.
        rt->SetAnchoredPosition(
            {x + cellSize.x * (rt->pivot.x - childAlignX), top - cellSize.y * (1 - rt->pivot.y)});
        top -= cellSize.y + spacing;
    }
}

}  // namespace platform
