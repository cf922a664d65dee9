/*
 * Takes the clip box from the RectTransform's world rect, or makes a zero-size one at the node's
 * position.
 */
#include "platform/ui/RectMask2D.h"

#include "platform/core/Node.h"
#include "platform/ui/RectTransform.h"

namespace platform {

Rect RectMask2D::WorldBounds() const {
    Node& node = GetNode();
    if (const RectTransform* rt = node.GetRectTransform()) return rt->WorldRect();
    Vec3 p = node.Position();
    return {p.x, p.y, 0, 0};
}

}  // namespace platform
