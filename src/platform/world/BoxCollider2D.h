#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

// An axis-aligned box in its node's local space (world units at scale 1), seen
// by Physics2D queries while active and enabled.
class BoxCollider2D : public Component {
public:
    Vec2 size{1, 1};
    Vec2 offset{0, 0};

    // World-space axis-aligned bounds: the box's corners through the node's
    // world matrix (parent scale, rotation and mirroring included).
    Rect WorldBounds() const;
};

}  // namespace platform
