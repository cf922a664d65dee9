#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

// A one-column grid: arranges the node's active children (those with a
// RectTransform) top-down in cells of cellSize, spacing apart, inside the
// padding, and, with isFitHeight, sizes the node's own height to fit them.
// Each child hangs from the top at childAlignX of the width (0 left, 0.5
// centre, 1 right); its pivot is kept. The UI pass arranges every frame;
// Layout() does it at once.
class GridLayout : public Component {
public:
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };

    Vec2 cellSize{100, 100};
    float spacing = 0;  // between cells, canvas units
    Padding padding;
    float childAlignX = 0.5f;
    bool isFitHeight = true;

    void Layout();
    // The height that fits the current active children.
    float PreferredHeight() const;
    int ActiveCellCount() const;
};

}  // namespace platform
