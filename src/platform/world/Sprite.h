#pragma once

#include <memory>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace platform {

// A picture cut from a texture: a sub-rectangle in pixels (origin at the
// texture's bottom-left, y up), a pivot (0..1 of the rectangle) and the pixels
// per world unit.
class Sprite {
public:
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect,
                                          Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);
    // The whole texture, pivot at the centre.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture,
                                               float pixelsPerUnit = 100.0f);

    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    Rect GetRect() const { return rect_; }
    Vec2 Pivot() const { return pivot_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    // Size in world units at scale 1.
    Vec2 Size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
    // Local bounds in world units around the pivot.
    Rect LocalBounds() const;
    // Texture coordinates of the rectangle (v = 0 at the texture's top row).
    Vec2 UvMin() const;
    Vec2 UvMax() const;

private:
    Sprite() = default;
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vec2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100.0f;
};

}  // namespace platform
