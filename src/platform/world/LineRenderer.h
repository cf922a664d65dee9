#pragma once

#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

// A polyline drawn as one quad per segment, in the world pass with the sprites.
class LineRenderer : public Component {
public:
    std::vector<Vec3> points;
    // Joins the last point back to the first (a closed outline).
    bool loop = false;
    // Width in world units; not scaled by the node's transform.
    float width = 0.05f;
    Color color = Color::White();
    // True: points are world positions. False: points are in the node's local
    // space and follow its transform.
    bool useWorldSpace = true;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;

    // The points in world space (x/y), after useWorldSpace is applied.
    std::vector<Vec2> WorldPoints() const;
};

}  // namespace platform
