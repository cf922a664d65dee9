/*
 * Gives the axis-aligned world box around the mask's sprite, or an empty box at the node's
 * position without one.
 */
#include "platform/SpriteMask.h"

#include <algorithm>

#include "platform/Node.h"

namespace platform {

Rect SpriteMask::WorldBounds() const {
    Node& node = GetNode();
    if (!sprite) {
        Vec3 p = node.Position();
        return {p.x, p.y, 0, 0};
    }
    Rect r = sprite->LocalBounds();
    Mat4 m = node.WorldMatrix();
    // All four corners are needed, since under rotation any of them can be the extreme.
    Vec2 local[4] = {{r.x, r.y}, {r.XMax(), r.y}, {r.XMax(), r.YMax()}, {r.x, r.YMax()}};
    Vec2 lo(1e30f), hi(-1e30f);
    for (auto& l : local) {
        Vec2 w(m * Vec4(l, 0, 1));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace platform
