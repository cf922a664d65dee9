#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class Camera;
class Engine;
class Node;

// The root of the UI: a component on the node named "Canvas", with a
// RectTransform the canvas drives. The canvas is 640 units wide at every
// screen size (it scales with the width) and 640 * screen height / screen
// width high; it is laid on its camera's view (the camera's x/y, z = planeZ,
// one canvas unit = 6/640 world units), so every UI element also has a world
// position in the same space as the sprites.
//
// Canvas points are canvas units in the canvas node's local space: the origin
// at the canvas centre, y up. Screen points are pixels, origin bottom-left.
class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 640.0f;

    // The camera to lie on; nullptr: Camera::Main, or the origin without a camera.
    Camera* worldCamera = nullptr;
    // World z of the canvas plane.
    float planeZ = 0.0f;
    // Canvases with a higher order draw (and are hit) above others; ties go by hierarchy.
    int sortingOrder = 0;

    // Makes a node named "Canvas" (a root when parent is nullptr) with a
    // RectTransform and a Canvas, laid out at once.
    static Canvas* Create(Engine& engine, Node* parent = nullptr);
    // The Canvas on the node named "Canvas", or nullptr.
    static Canvas* Find(Engine& engine);

    // Width and height in canvas units.
    Vec2 Size() const;
    // Screen pixels per canvas unit (screen width / 640).
    float PixelsPerUnit() const;
    // The safe area in canvas points (origin at the centre).
    Rect SafeArea() const;
    // The unsafe height (screen height minus safe-area height) in pixels and in canvas units.
    int UnsafeHeightPixels() const;
    float UnsafeHeight() const;

    Vec2 ScreenToCanvas(Vec2 screenPx) const;
    Vec2 CanvasToScreen(Vec2 canvasPoint) const;
    // The same with the origin at the canvas's bottom-left corner.
    Vec2 ScreenToCanvasFromBottomLeft(Vec2 screenPx) const;
    Vec2 CanvasFromBottomLeftToScreen(Vec2 canvasPoint) const;
    Vec3 CanvasToWorld(Vec2 canvasPoint) const;
    Vec2 WorldToCanvas(Vec3 world) const;

    // The camera the canvas lies on now, or nullptr.
    Camera* ViewCamera() const;
    // Lays the canvas on its camera and sizes it to the screen; the UI pass
    // calls it every frame for root canvases.
    void Apply();
};

}  // namespace platform
