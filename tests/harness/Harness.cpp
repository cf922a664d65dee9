/*
 * Runs an engine for tests by hand: gestures queue finger or key events on its input, then step
 * frames of fixed length so that the game reads them. Points given in canvas or world units are
 * turned into screen pixels first, so the tap helpers all end in the same Tap. Without a main
 * camera the world conversions fall back to a view centred on the origin. Lookups by name and the
 * layout calls work on that same engine, so a scene has to be loaded before a button can be
 * clicked.
 */
#include "harness/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/device/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/world/Camera.h"

using platform::Vec2;
using platform::Vec3;

namespace {
// Screen/canvas conversions without any canvas node: the canvas is 640 wide
// and covers the screen, so the formula is the same for every canvas.
Vec2 CanvasSize(const platform::Screen& s) {
    // The height follows the screen's shape: 640 x 960 gives a canvas 960 high, 1080 x 2340 one
    // about 1386.7 high.
    return {platform::Canvas::kReferenceWidth,
            platform::Canvas::kReferenceWidth * float(s.height) / float(s.width)};
}
}  // namespace

Harness::Harness() : Harness(Options{}) {}

Harness::Harness(Options options) {
    engine_.GetLog().SetVerbose(!options.isQuiet);
    engine_.GetScreen().SetSize(options.width, options.height, options.safeTop);
}

platform::Input& Harness::GetInput() {
    return engine_.GetInput();
}

void Harness::SetScreen(int width, int height, int safeTop) {
    // No frame runs here, so the layout call is what lets a test read the new rects straight away.
    engine_.GetScreen().SetSize(width, height, safeTop);
    engine_.GetUi().LayoutNow();
}

void Harness::RegisterScene(std::string_view name, platform::Engine::SceneBuilder builder) {
    engine_.RegisterScene(name, std::move(builder));
}

void Harness::LoadScene(std::string_view name) {
    engine_.LoadSceneNow(name);
    // Laid out before the first step, so that the frame below starts with rects in place.
    engine_.GetUi().LayoutNow();
    AdvanceFrames(1);
}

void Harness::BuildScene(platform::Engine::SceneBuilder builder, std::string name) {
    engine_.RegisterScene(name, std::move(builder));
    LoadScene(name);
}

void Harness::AdvanceFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine_.Step(kFrameSeconds);
}

void Harness::AdvanceSeconds(float seconds) {
    // 0.7 s gives 42 frames. 0.005 s rounds to 0 and is raised to 1, so a call moves the clock
    // even for a tiny time.
    AdvanceFrames(std::max(1, int(std::lround(seconds / kFrameSeconds))));
}

void Harness::FingerDown(int fingerId, Vec2 p) {
    GetInput().QueueFingerDown(fingerId, p);
}
void Harness::FingerMove(int fingerId, Vec2 p) {
    GetInput().QueueFingerMove(fingerId, p);
}
void Harness::FingerUp(int fingerId, Vec2 p) {
    GetInput().QueueFingerUp(fingerId, p);
}

void Harness::Tap(Vec2 screenPx, int fingerId) {
    FingerDown(fingerId, screenPx);
    // Down and up go into separate frames, so the game sees a finger that is held before it is
    // lifted.
    AdvanceFrames(1);
    FingerUp(fingerId, screenPx);
    AdvanceFrames(1);
}

void Harness::TapCanvas(Vec2 canvasPoint, int fingerId) {
    Tap(CanvasToScreen(canvasPoint), fingerId);
}

void Harness::TapWorld(Vec2 worldPoint, int fingerId) {
    Tap(WorldToScreen(worldPoint), fingerId);
}

void Harness::Drag(Vec2 fromPx, Vec2 toPx, float seconds, int fingerId) {
    // At least one step, which also keeps the division by steps below valid when seconds is 0.
    int steps = std::max(1, int(std::lround(seconds / kFrameSeconds)));
    FingerDown(fingerId, fromPx);
    AdvanceFrames(1);
    for (int i = 1; i <= steps; ++i) {
        // For 0.1 s there are 6 steps, at 1/6 to 6/6 of the way. The last one lands on toPx, so
        // lifting the finger there adds no movement.
        FingerMove(fingerId, fromPx + (toPx - fromPx) * (float(i) / float(steps)));
        AdvanceFrames(1);
    }
    FingerUp(fingerId, toPx);
    AdvanceFrames(1);
}

void Harness::Pinch(Vec2 centerPx, float startDistance, float endDistance, float seconds) {
    int steps = std::max(1, int(std::lround(seconds / kFrameSeconds)));
    // Half the distance to either side: centre x 320 and distance 200 put the fingers at 220 and
    // 420.
    auto at = [&](float d, float side) { return centerPx + Vec2(side * d * 0.5f, 0); };
    FingerDown(0, at(startDistance, -1));
    FingerDown(1, at(startDistance, 1));
    AdvanceFrames(1);
    for (int i = 1; i <= steps; ++i) {
        float d = startDistance + (endDistance - startDistance) * (float(i) / float(steps));
        // Both moves are queued before the frame runs, so the game never sees one finger moved
        // ahead of the other.
        FingerMove(0, at(d, -1));
        FingerMove(1, at(d, 1));
        AdvanceFrames(1);
    }
    FingerUp(0, at(endDistance, -1));
    FingerUp(1, at(endDistance, 1));
    AdvanceFrames(1);
}

void Harness::PressBack() {
    GetInput().QueueBackKey();
    AdvanceFrames(1);
}

Vec2 Harness::WorldToScreen(Vec2 world) {
    if (platform::Camera* cam = platform::Camera::Main(engine_)) {
        Vec3 s = cam->WorldToScreenPoint(Vec3(world, 0));
        return {s.x, s.y};
    }
    const platform::Screen& s = engine_.GetScreen();
    float k = float(s.width) / platform::Camera::kViewWidth;  // pixels per world unit
    // The same k serves both axes, and the origin lands mid-screen. ScreenToWorld undoes this
    // formula, so the two must change together.
    return {world.x * k + float(s.width) * 0.5f, world.y * k + float(s.height) * 0.5f};
}

Vec2 Harness::ScreenToWorld(Vec2 screenPx) {
    if (platform::Camera* cam = platform::Camera::Main(engine_)) {
        Vec3 w = cam->ScreenToWorldPoint(Vec3(screenPx, 0));
        return {w.x, w.y};
    }
    const platform::Screen& s = engine_.GetScreen();
    float k = float(s.width) / platform::Camera::kViewWidth;
    return {(screenPx.x - float(s.width) * 0.5f) / k, (screenPx.y - float(s.height) * 0.5f) / k};
}

Vec2 Harness::CanvasToScreen(Vec2 canvasPoint) {
    const platform::Screen& s = engine_.GetScreen();
    float k = float(s.width) / platform::Canvas::kReferenceWidth;
    // Moves the origin from the canvas centre to its bottom-left corner, then scales. At 1080 x
    // 2340, k is 1.6875 and canvas point (0, 0) gives (540, 1170).
    return (canvasPoint + CanvasSize(s) * 0.5f) * k;
}

Vec2 Harness::ScreenToCanvas(Vec2 screenPx) {
    const platform::Screen& s = engine_.GetScreen();
    float k = float(s.width) / platform::Canvas::kReferenceWidth;
    return screenPx / k - CanvasSize(s) * 0.5f;
}

Vec2 Harness::ScreenPointOf(const platform::Node& node) {
    if (const platform::RectTransform* rt = node.GetRectTransform()) {
        Vec3 c = rt->WorldCenter();
        return WorldToScreen({c.x, c.y});
    }
    Vec3 p = node.Position();
    return WorldToScreen({p.x, p.y});
}

bool Harness::ClickButton(std::string_view name) {
    platform::Node* node = Find(name);
    // The failure doesn't stop the test, so callers that can't go on should check the result. True
    // means the tap was sent, not that the button reacted.
    if (!node || !node->GetComponent<platform::Button>() || !node->IsActiveInHierarchy()) {
        ADD_FAILURE() << "ClickButton: no active node named '" << name << "' with a Button";
        return false;
    }
    // The tap point comes from the rect, which may be out of date if the test changed the UI since
    // the last frame.
    engine_.GetUi().LayoutNow();
    Tap(ScreenPointOf(*node));
    return true;
}
