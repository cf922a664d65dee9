/*
 * Turns size and a centre offset into a local rect given by its minimum corner, then bounds it in
 * world space.
 */
#include "platform/world/BoxCollider2D.h"

#include "platform/core/Node.h"

namespace platform {

Rect BoxCollider2D::WorldBounds() const {
    Vec2 half = size * 0.5f;
    return TransformedBounds(GetNode().WorldMatrix(), {offset.x - half.x, offset.y - half.y, size.x, size.y});
}

}  // namespace platform
