#pragma once

#include <cstdint>
#include <map>

#include "platform/core/Math.h"

union SDL_Event;

namespace platform {

class Engine;
class SdlDevice;

// Turns SDL events into the engine's input and app events:
// - the left mouse button is finger 0; touch-screen fingers are fingers 0, 1, ...
//   (the lowest free ids);
// - the mouse wheel over a scroll view scrolls it (Input::QueueWheel);
//   elsewhere it plays a short two-finger pinch around the pointer, and
//   ctrl + drag moves two fingers mirrored around the point where the drag began;
// - Escape and the phone's back button are the back key; F11 toggles fullscreen;
// - focus loss and minimising pause the app, their reverse resumes it; closing
//   the window quits; a resize updates the engine's screen.
// Screen positions are output pixels with the origin at the bottom-left.
class SdlInput {
public:
    SdlInput(Engine& engine, SdlDevice& device, int safeTop = 0);

    // Reads every waiting event; call once per frame before Engine::Step.
    void Pump();
    // Handles one event (exposed for tests).
    void Handle(const SDL_Event& event);
    // Moves the wheel pinch along; Pump calls it.
    void Tick();
    // Applies the device's output size to the engine's screen.
    void SyncScreen();
    // A new cut-out height in output pixels (a browser learns it from the
    // page, and it changes when the phone turns).
    void SetSafeTop(int safeTop);

    // Gap between the two pinch fingers and the pointer, in output pixels.
    static constexpr float kPinchOffset = 60;

private:
    Vec2 MouseToScreen(int x, int y) const;
    Vec2 TouchToScreen(float x, float y) const;
    // Half the gap of the Ctrl + drag pinch for the pointer at `pointer`.
    Vec2 CtrlPinchOffset(Vec2 pointer) const;
    int AllocateFinger();
    void SetPaused(bool isPaused);
    void CancelAll();

    Engine& engine_;
    SdlDevice& device_;
    int safeTop_;
    std::map<std::int64_t, int> touchFingers_;  // SDL finger id -> our finger id
    bool isMouseDown_ = false;
    bool isCtrlDrag_ = false;
    Vec2 dragStart_{0, 0};
    bool isPaused_ = false;
    struct WheelPinch {
        bool isActive = false;
        Vec2 center{0, 0};
        float radius = 0;
        float target = 0;
        int framesLeft = 0;
        int fingerA = 0, fingerB = 1;
    } wheel_;
};

}  // namespace platform
