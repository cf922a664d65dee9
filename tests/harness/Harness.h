#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/device/Input.h"
#include "platform/ui/UiSystem.h"

namespace platform {
class Button;
class Canvas;
class Camera;
}  // namespace platform

// Drives a real Engine with no window and a fixed 1/60 s clock, through the
// same Input model the game reads. Points are screen pixels (origin
// bottom-left) unless the name says canvas (canvas units, origin at the
// canvas centre) or world.
//
//   Harness h;                              // 640 x 960
//   h.BuildScene([](platform::Engine& e) { ... });
//   h.ClickButton("Next");
//   h.AdvanceSeconds(1.0f);
class Harness {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    struct Options {
        int width = 640;
        int height = 960;
        int safeTop = 0;      // pixels taken by a cut-out at the top
        bool isQuiet = true;  // drop Info messages from the log
    };

    Harness();
    explicit Harness(Options options);

    platform::Engine& GetEngine() { return engine_; }
    platform::Input& GetInput();

    // Sets the screen (and the safe area, minus safeTop pixels at the top); the
    // UI is laid out again at once.
    void SetScreen(int width, int height, int safeTop = 0);

    // --- scenes ----------------------------------------------------------
    void RegisterScene(std::string_view name, platform::Engine::SceneBuilder builder);
    // Loads a registered scene now and runs one frame (Starts run).
    void LoadScene(std::string_view name);
    // Registers builder as the scene "Test" and loads it.
    void BuildScene(platform::Engine::SceneBuilder builder, std::string name = "Test");

    // --- time ------------------------------------------------------------
    void AdvanceFrames(int frames = 1);
    // Whole frames of 1/60 s covering the seconds (rounded to the nearest frame, at least one).
    void AdvanceSeconds(float seconds);

    // --- input (each helper runs the frames it needs) ------------------------
    // Finger down, one frame, finger up, one frame.
    void Tap(platform::Vec2 screenPx, int fingerId = 0);
    void TapCanvas(platform::Vec2 canvasPoint, int fingerId = 0);
    void TapWorld(platform::Vec2 worldPoint, int fingerId = 0);
    // Down at from, one frame; moves along the line over the seconds, a frame
    // each; up at to, one frame.
    void Drag(platform::Vec2 fromPx, platform::Vec2 toPx, float seconds, int fingerId = 0);
    // Fingers 0 and 1 on a horizontal line through center, startDistance apart,
    // moving to endDistance apart over the seconds, then lifted.
    void Pinch(platform::Vec2 centerPx, float startDistance, float endDistance, float seconds);
    // The back key in the next frame.
    void PressBack();
    // Raw fingers, for gestures the helpers above do not cover; no frame runs.
    void FingerDown(int fingerId, platform::Vec2 screenPx);
    void FingerMove(int fingerId, platform::Vec2 screenPx);
    void FingerUp(int fingerId, platform::Vec2 screenPx);

    // --- conversions -------------------------------------------------------
    // Through Camera::Main, or the view a camera at the origin would have.
    platform::Vec2 WorldToScreen(platform::Vec2 world);
    platform::Vec2 ScreenToWorld(platform::Vec2 screenPx);
    // Through the canvas named "Canvas" (same result for any canvas: they cover the screen).
    platform::Vec2 CanvasToScreen(platform::Vec2 canvasPoint);
    platform::Vec2 ScreenToCanvas(platform::Vec2 screenPx);
    platform::Vec2 WorldToCanvas(platform::Vec2 world) { return ScreenToCanvas(WorldToScreen(world)); }
    platform::Vec2 CanvasToWorld(platform::Vec2 canvasPoint) {
        return ScreenToWorld(CanvasToScreen(canvasPoint));
    }
    // Screen point of a UI node's rect centre, or of a world node's position.
    platform::Vec2 ScreenPointOf(const platform::Node& node);

    // --- lookups ----------------------------------------------------------
    platform::Node* Find(std::string_view name) { return engine_.Find(name); }
    template <class T>
    T* FindComponent(std::string_view name) {
        platform::Node* n = Find(name);
        return n ? n->GetComponent<T>() : nullptr;
    }
    // Taps the centre of the button's rect. False (and a test failure) when
    // there is no active node of that name with a Button.
    bool ClickButton(std::string_view name);

private:
    platform::Engine engine_;
};
