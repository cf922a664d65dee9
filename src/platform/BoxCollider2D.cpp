/*
 * Gives the axis-aligned world box around the collider by transforming its four corners; a 2 by 2
 * box turned 45 degrees gives about 2.83 by 2.83.
 */
#include "platform/BoxCollider2D.h"

#include "platform/Node.h"

namespace platform {

Rect BoxCollider2D::WorldBounds() const {
    Mat4 m = GetNode().WorldMatrix();
    Vec2 half = size * 0.5f;
    Vec2 local[4] = {offset - half,
                     {offset.x + half.x, offset.y - half.y},
                     offset + half,
                     {offset.x - half.x, offset.y + half.y}};
    // Inverted start values, so the first corner replaces both.
    Vec2 lo(1e30f), hi(-1e30f);
    for (auto& l : local) {
        Vec2 w(m * Vec4(l, 0, 1));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace platform
