/*
 * Finds a mask's clipping area by passing its sprite's local bounds through the node's world
 * matrix.
 */
#include "platform/world/SpriteMask.h"

#include <algorithm>

#include "platform/core/Node.h"

namespace platform {

Rect SpriteMask::WorldBounds() const {
    Node& node = GetNode();
    if (!sprite) {
        Vec3 p = node.Position();
        return {p.x, p.y, 0, 0};
    }
    return TransformedBounds(node.WorldMatrix(), sprite->LocalBounds());
}

}  // namespace platform
