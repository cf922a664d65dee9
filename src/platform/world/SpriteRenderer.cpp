/*
 * Keeps named material values and works out where the sprite's quad lies in the world. Bounds
 * builds on WorldCorners, so flipping and the node's transform affect both alike.
 */
#include "platform/world/SpriteRenderer.h"

#include <algorithm>

#include "platform/core/Node.h"

namespace platform {

void SpriteRenderer::SetMaterialFloat(std::string name, float value) {
    materialFloats_[std::move(name)] = value;
}

float SpriteRenderer::GetMaterialFloat(std::string_view name, float fallback) const {
    auto it = materialFloats_.find(name);
    return it == materialFloats_.end() ? fallback : it->second;
}

bool SpriteRenderer::HasMaterialFloat(std::string_view name) const {
    return materialFloats_.find(name) != materialFloats_.end();
}

bool SpriteRenderer::WorldCorners(Vec3 (&corners)[4]) const {
    if (!sprite) return false;
    Rect r = sprite->LocalBounds();
    // Flipping mirrors the quad about the pivot; the uv stay with their corner.
    float x0 = r.x, x1 = r.XMax(), y0 = r.y, y1 = r.YMax();
    // After a flip x0 may be greater than x1: a span of -1..3 becomes 1..-3. The corner order
    // below stays the same, which is what mirrors the picture.
    if (flipX) x0 = -x0, x1 = -x1;
    if (flipY) y0 = -y0, y1 = -y1;
    Mat4 m = GetNode().WorldMatrix();
    corners[0] = Vec3(m * Vec4(x0, y0, 0, 1));
    corners[1] = Vec3(m * Vec4(x1, y0, 0, 1));
    corners[2] = Vec3(m * Vec4(x1, y1, 0, 1));
    corners[3] = Vec3(m * Vec4(x0, y1, 0, 1));
    return true;
}

Rect SpriteRenderer::Bounds() const {
    Vec3 c[4];
    if (!WorldCorners(c)) {
        Vec3 p = GetNode().Position();
        return {p.x, p.y, 0, 0};
    }
    // Any corner can be the extreme one once the quad is rotated or flipped, so all four are
    // compared.
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (auto& v : c) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace platform
