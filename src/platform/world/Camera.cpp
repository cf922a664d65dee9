/*
 * Maps between screen pixels and world units for an unrotated orthographic view, and finds the
 * scene's camera. HalfHeight is the base figure: ViewHeight doubles it, ViewWidth scales that by
 * the screen's aspect, and the view rectangle and both point conversions build on the two.
 */
#include "platform/world/Camera.h"

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/device/Screen.h"

namespace platform {

float Camera::HalfHeightFor(const Screen& screen) {
    if (screen.width <= 0) return 0;
    // A 1080 x 1920 screen gives 1920 / 360 = 5.33, so the view is 10.67 high and 10.67 * 1080 /
    // 1920 = 6 wide.
    return float(screen.height) / (float(screen.width) / 3.0f);
}

float Camera::HalfHeight() const {
    return isWidthFixed ? HalfHeightFor(GetEngine().GetScreen()) : orthographicSize;
}

float Camera::ViewWidth() const {
    const Screen& screen = GetEngine().GetScreen();
    if (screen.height <= 0) return 0;
    return ViewHeight() * float(screen.width) / float(screen.height);
}

Rect Camera::ViewRect() const {
    Vec3 c = GetNode().Position();
    float w = ViewWidth(), h = ViewHeight();
    return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screenPx) const {
    const Screen& screen = GetEngine().GetScreen();
    Vec3 c = GetNode().Position();
    if (screen.width <= 0 || screen.height <= 0) return {c.x, c.y, c.z + screenPx.z};
    // u and v run from -0.5 to 0.5 across the screen: pixel x 810 of 1080 gives u = 0.25, which is
    // 1.5 units right of the centre in a 6-unit view.
    float u = screenPx.x / float(screen.width) - 0.5f;
    float v = screenPx.y / float(screen.height) - 0.5f;
    return {c.x + u * ViewWidth(), c.y + v * ViewHeight(), c.z + screenPx.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Screen& screen = GetEngine().GetScreen();
    Vec3 c = GetNode().Position();
    float w = ViewWidth(), h = ViewHeight();
    // An empty view would mean dividing by zero below, so x and y become 0.
    if (w <= 0 || h <= 0) return {0, 0, world.z - c.z};
    float u = (world.x - c.x) / w + 0.5f;
    float v = (world.y - c.y) / h + 0.5f;
    return {u * float(screen.width), v * float(screen.height), world.z - c.z};
}

Camera* Camera::Main(Engine& engine) {
    std::vector<const Node*> stack;
    const auto& roots = engine.Roots();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        const Node* n = stack.back();
        stack.pop_back();
        if (!n->IsActiveSelf() || n->IsDestroyed()) continue;
        for (auto& c : n->Components())
            if (auto* cam = ComponentCast<Camera>(c.get()); cam && cam->enabled) return cam;
        const auto& children = n->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(it->get());
    }
    return nullptr;
}

}  // namespace platform
