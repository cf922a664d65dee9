/*
 * Gives the mask's world rectangle, or an empty one at the node's position when it has no
 * RectTransform.
 */
#include "platform/RectMask2D.h"

#include "platform/Node.h"
#include "platform/RectTransform.h"

namespace platform {

Rect RectMask2D::WorldBounds() const {
    Node& node = GetNode();
    if (const RectTransform* rt = node.GetRectTransform()) return rt->WorldRect();
    Vec3 p = node.Position();
    return {p.x, p.y, 0, 0};
}

}  // namespace platform
