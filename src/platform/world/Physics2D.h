#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace platform {

class BoxCollider2D;
class Engine;

// Queries over the colliders of the scene (no simulation).
class Physics2D {
public:
    // Every active, enabled collider whose world bounds touch the circle
    // (touching the edge counts), in hierarchy order: scene roots in creation
    // order, each subtree depth-first, a node's colliders in component order.
    // The pointers are valid until the next node destruction.
    static std::vector<BoxCollider2D*> OverlapCircleAll(Engine& engine, Vec2 point, float radius);
    // The same test against one world rect.
    static bool CircleOverlapsRect(Vec2 point, float radius, const Rect& rect);
};

}  // namespace platform
