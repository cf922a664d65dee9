#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/world/Sprite.h"

namespace platform {

// Clips everything drawn in its node's subtree (sprites, lines, particles, the
// node's own renderers included) to the world-space axis-aligned bounds of its
// sprite. Nested masks intersect. Only an active, enabled mask with a sprite
// clips; the mask itself draws nothing.
class SpriteMask : public Component {
public:
    std::shared_ptr<Sprite> sprite;

    // World-space axis-aligned bounds of the mask's sprite; an empty rect at the
    // node's position without a sprite.
    Rect WorldBounds() const;
    // True when this mask clips right now.
    bool IsClipping() const { return sprite && IsActiveAndEnabled(); }
};

}  // namespace platform
