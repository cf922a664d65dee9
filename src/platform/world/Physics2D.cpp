#include "platform/world/Physics2D.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/world/BoxCollider2D.h"

namespace platform {

bool Physics2D::CircleOverlapsRect(Vec2 point, float radius, const Rect& rect) {
    // Nearest point of the box to the centre; inside the box it is the centre itself.
    float nx = std::clamp(point.x, rect.x, rect.XMax());
    float ny = std::clamp(point.y, rect.y, rect.YMax());
    float dx = point.x - nx, dy = point.y - ny;
    return dx * dx + dy * dy <= radius * radius;
}

namespace {

void Collect(const Node& node, Vec2 point, float radius, std::vector<BoxCollider2D*>& out) {
    // Destroy-pending nodes are gone for queries, as for updates.
    if (!node.IsActiveSelf() || node.IsDestroyed()) return;
    for (auto& c : node.Components()) {
        auto* box = ComponentCast<BoxCollider2D>(c.get());
        if (box && box->enabled && Physics2D::CircleOverlapsRect(point, radius, box->WorldBounds()))
            out.push_back(box);
    }
    for (auto& child : node.Children()) Collect(*child, point, radius, out);
}

}  // namespace

std::vector<BoxCollider2D*> Physics2D::OverlapCircleAll(Engine& engine, Vec2 point, float radius) {
    std::vector<BoxCollider2D*> out;
    if (radius < 0) return out;
    for (auto& root : engine.Roots()) Collect(*root, point, radius, out);
    return out;
}

}  // namespace platform
