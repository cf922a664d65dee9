/*
 * Gives the line's points as world x/y, copied as they are or taken through the node's matrix.
 */
#include "platform/world/LineRenderer.h"

#include "platform/core/Node.h"

namespace platform {

std::vector<Vec2> LineRenderer::WorldPoints() const {
    std::vector<Vec2> out;
    out.reserve(points.size());
    if (useWorldSpace) {
        for (auto& p : points) out.emplace_back(p.x, p.y);
        return out;
    }
    Mat4 m = GetNode().WorldMatrix();
    // The w of 1 lets the node's translation apply.
    for (auto& p : points) out.emplace_back(m * Vec4(p, 1));
    return out;
}

}  // namespace platform
