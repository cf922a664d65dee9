#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/world/Sprite.h"

namespace platform {

// Draws a sprite in the world at its node's transform. Drawn in the world pass,
// sorted by sorting layer (the order registered on the Renderer), then
// sortingOrder, then hierarchy order. Clipped by every SpriteMask above it.
class SpriteRenderer : public Component {
public:
    std::shared_ptr<Sprite> sprite;
    // Multiplies the sprite's pixels; alpha 0 draws nothing.
    Color color = Color::White();
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    // Mirror the sprite about its pivot (like a scale of -1 on that axis).
    bool flipX = false;
    bool flipY = false;

    // Per-renderer material parameters. "_FillAmount" (0..1) draws a radial
    // partial fill clockwise from 12 o'clock; unset means the whole sprite.
    void SetMaterialFloat(std::string name, float value);
    float GetMaterialFloat(std::string_view name, float fallback = 0) const;
    bool HasMaterialFloat(std::string_view name) const;

    // The four corners of the drawn sprite in world space, in the order
    // bottom-left, bottom-right, top-right, top-left of the sprite's own rect
    // (before flipping). False without a sprite.
    bool WorldCorners(Vec3 (&corners)[4]) const;
    // World-space axis-aligned bounds of the drawn sprite (x/y only). Without a
    // sprite: an empty rect at the node's position.
    Rect Bounds() const;

private:
    std::map<std::string, float, std::less<>> materialFloats_;
};

}  // namespace platform
