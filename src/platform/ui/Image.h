#pragma once

#include <memory>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class Sprite;

enum class ImageType {
    Simple,  // the sprite stretched over the rect
    Filled,  // a radial part of it: fillAmount of a full turn, clockwise from the top
};

// A UI picture: a sprite (or a flat colour without one) drawn over the node's
// RectTransform rect, tinted by color. With raycastTarget it is hit by UI
// raycasts even when fully transparent, which is how a touch barrier blocks.
class Image : public Component {
public:
    using ImageType = platform::ImageType;

    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool raycastTarget = true;
    ImageType type = ImageType::Simple;
    float fillAmount = 1.0f;  // 0..1, Filled only
    bool fillClockwise = true;
    // Fit the sprite inside the rect keeping its proportions (centred).
    bool preserveAspect = false;

    // The sprite's size in canvas units (pixels * 100 / pixels per unit); zero without a sprite.
    Vec2 NativeSize() const;
    // Sizes the rect to NativeSize.
    void SetNativeSize();
    void SetAlpha(float alpha) { color.a = alpha; }
    // Where the picture is drawn, in the node's local canvas units
    // (the rect, or the centred fit when preserveAspect).
    Rect DrawRect() const;
};

}  // namespace platform
