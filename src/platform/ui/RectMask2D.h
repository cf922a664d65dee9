#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

// Clips everything drawn in its UI node's subtree to the node's RectTransform
// rect (as a world-space axis-aligned box): the visible frame of a scrolled
// list. Nested masks (this or SpriteMask) intersect. Draws nothing itself.
class RectMask2D : public Component {
public:
    // World-space bounds of the node's rect; an empty rect at the node's
    // position without a RectTransform.
    Rect WorldBounds() const;
    bool IsClipping() const { return IsActiveAndEnabled(); }
};

}  // namespace platform
