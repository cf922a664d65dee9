#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class Engine;
struct Screen;

// The orthographic camera. The view is always 6 world units wide: its
// half-height is screen height / (screen width / 3). The camera looks down
// the z axis and is not rotated; its node's world x/y is the view's centre.
// Screen points are pixels with the origin at the bottom-left, y up.
class Camera : public Component {
public:
    static constexpr float kViewWidth = 6.0f;

    // Half the view height in world units. While isWidthFixed, the UI pass
    // sets it every frame from the screen so the view stays 6 units wide.
    float orthographicSize = 4.5f;
    bool isWidthFixed = true;
    Color backgroundColor = Color::Black();

    // The half-height that keeps a screen 6 world units wide.
    static float HalfHeightFor(const Screen& screen);

    // The half-height in use: the screen's when isWidthFixed, else orthographicSize.
    float HalfHeight() const;
    float ViewWidth() const;
    float ViewHeight() const { return HalfHeight() * 2; }
    // The world rectangle on screen.
    Rect ViewRect() const;

    // Screen pixels (z: distance in front of the camera) to world; the result's
    // z is the camera's z plus screenPx.z.
    Vec3 ScreenToWorldPoint(Vec3 screenPx) const;
    // World to screen pixels; z is the world point's distance in front of the camera.
    Vec3 WorldToScreenPoint(Vec3 world) const;

    // The first active and enabled camera, depth-first over the roots in order; nullptr when none.
    static Camera* Main(Engine& engine);
};

}  // namespace platform
