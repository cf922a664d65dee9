#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

// Placement of a UI node inside its parent's rectangle (canvas units):
// anchors (0..1 of the parent), pivot (0..1 of itself), anchored position (the
// pivot's offset from the anchor point) and size delta (the size beyond the
// anchors' span; the size itself when both anchors meet). Filled in by the UI work.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};

    // Keeps the anchored position in step when the node's local position is set.
    void SyncFromLocalPosition() {}
};

}  // namespace platform
