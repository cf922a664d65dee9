#include "platform/ui/Canvas.h"

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/device/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/world/Camera.h"

namespace platform {

Canvas* Canvas::Create(Engine& engine, Node* parent) {
    Node* node = engine.CreateNode("Canvas", parent);
    node->AddComponent<RectTransform>();
    auto* canvas = node->AddComponent<Canvas>();
    canvas->Apply();
    return canvas;
}

Canvas* Canvas::Find(Engine& engine) {
    Node* node = engine.Find("Canvas");
    return node ? node->GetComponent<Canvas>() : nullptr;
}

Vec2 Canvas::Size() const {
    const Screen& screen = GetEngine().GetScreen();
    if (screen.width <= 0) return {kReferenceWidth, 0};
    return {kReferenceWidth, kReferenceWidth * float(screen.height) / float(screen.width)};
}

float Canvas::PixelsPerUnit() const {
    return float(GetEngine().GetScreen().width) / kReferenceWidth;
}

Rect Canvas::SafeArea() const {
    const Screen& screen = GetEngine().GetScreen();
    float k = PixelsPerUnit();
    if (k <= 0) return {};
    Vec2 size = Size();
    return {screen.safeArea.x / k - size.x * 0.5f, screen.safeArea.y / k - size.y * 0.5f,
            screen.safeArea.width / k, screen.safeArea.height / k};
}

int Canvas::UnsafeHeightPixels() const {
    return GetEngine().GetScreen().UnsafeHeight();
}

float Canvas::UnsafeHeight() const {
    float k = PixelsPerUnit();
    return k > 0 ? float(UnsafeHeightPixels()) / k : 0;
}

// The canvas covers the screen exactly (it is laid on the camera's view), so
// screen and canvas points convert without the camera.
Vec2 Canvas::ScreenToCanvasFromBottomLeft(Vec2 screenPx) const {
    float k = PixelsPerUnit();
    return k > 0 ? screenPx / k : Vec2(0);
}

Vec2 Canvas::CanvasFromBottomLeftToScreen(Vec2 canvasPoint) const {
    return canvasPoint * PixelsPerUnit();
}

Vec2 Canvas::ScreenToCanvas(Vec2 screenPx) const {
    return ScreenToCanvasFromBottomLeft(screenPx) - Size() * 0.5f;
}

Vec2 Canvas::CanvasToScreen(Vec2 canvasPoint) const {
    return CanvasFromBottomLeftToScreen(canvasPoint + Size() * 0.5f);
}

Vec3 Canvas::CanvasToWorld(Vec2 canvasPoint) const {
    return GetNode().TransformPoint(Vec3(canvasPoint, 0));
}

Vec2 Canvas::WorldToCanvas(Vec3 world) const {
    Vec3 local = GetNode().InverseTransformPoint(world);
    return {local.x, local.y};
}

Camera* Canvas::ViewCamera() const {
    return worldCamera ? worldCamera : Camera::Main(GetEngine());
}

void Canvas::Apply() {
    Node& node = GetNode();
    RectTransform* rt = node.GetRectTransform();
    if (!rt) rt = node.AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = Vec2(0.5f);

    // Without a camera the canvas lies on the view a camera at the origin would have.
    Camera* camera = ViewCamera();
    float viewWidth = camera ? camera->ViewWidth() : Camera::kViewWidth;
    Vec3 centre = camera ? camera->GetNode().Position() : Vec3(0);
    // A zero-sized screen (not reported yet) must not collapse the canvas to nothing.
    float scale = (viewWidth > 0 ? viewWidth : Camera::kViewWidth) / kReferenceWidth;
    Vec3 parentScale = node.Parent() ? node.Parent()->LossyScale() : Vec3(1);
    node.SetLocalScale(Vec3(scale / parentScale.x, scale / parentScale.y, 1.0f / parentScale.z));
    node.SetLocalEulerAngles(Vec3(0));
    node.SetPosition(Vec3(centre.x, centre.y, planeZ));
    // Children are laid out again only when the screen changed the canvas size.
    if (rt->SizeDelta() != Size()) rt->SetSizeDelta(Size());
}

}  // namespace platform
