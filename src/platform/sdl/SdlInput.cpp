/*
 * Turns SDL events into the engine's finger, wheel, key and text input, and passes window events
 * on as pauses, quits and screen size changes. Pump drains SDL's queue through Handle and then
 * runs Tick once, which moves the two made-up fingers of a wheel pinch. The left mouse button
 * plays finger 0, a Ctrl + drag adds finger 1, and touches and wheel pinches take ids from
 * AllocateFinger. Pointer positions become output pixels with y growing upwards before they are
 * queued. The held state (mouse, Ctrl drag, touches, wheel) decides which later events count, and
 * a pause cancels and clears it all.
 */
#include "platform/sdl/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/device/Input.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/ui/ScrollRect.h"

namespace platform {

namespace {
// Ticks over which the gap reaches its target, counted again from each notch.
constexpr int kWheelPinchFrames = 8;
constexpr float kWheelStep = 0.12f;  // change of the finger gap per wheel notch
// Screen pixels of Ctrl + drag that spread (or close) the fingers' gap e times.
constexpr float kCtrlDragPixels = 180.0f;
}  // namespace

// Gives the offset of one finger from the middle, so the fingers are twice this apart. The
// exponential makes equal drags scale by equal ratios: 90 pixels up multiplies the offset by about
// 1.65, and 90 back down undoes it.
Vec2 SdlInput::CtrlPinchOffset(Vec2 pointer) const {
    // Up (y grows upwards on the screen) spreads the fingers: zoom in; down
    // closes them: zoom out. Sideways does nothing, whichever way it goes.
    float gap = kPinchOffset * std::exp((pointer.y - dragStart_.y) / kCtrlDragPixels);
    // The floor keeps the two fingers from meeting however far down the pointer goes.
    return {std::max(4.0f, gap), 0};
}

SdlInput::SdlInput(Engine& engine, SdlDevice& device, int safeTop)
    : engine_(engine), device_(device), safeTop_(safeTop) {
    SyncScreen();
}

// Copies the device's output size to the engine's screen; needed after each change of size or safe
// top. The safe top is held between 0 and half the height: 500 on an output 800 high becomes 400.
void SdlInput::SyncScreen() {
    int w = device_.OutputWidth(), h = device_.OutputHeight();
    engine_.GetScreen().SetSize(w, h, std::clamp(safeTop_, 0, h / 2));
}

void SdlInput::SetSafeTop(int safeTop) {
    if (safeTop == safeTop_) return;
    safeTop_ = safeTop;
    SyncScreen();
}

// SDL gives the mouse in window points from the top left, so it is scaled to pixels and flipped.
// With 2 pixels per point and an output 1600 high, (100, 50) becomes (200, 1500).
Vec2 SdlInput::MouseToScreen(int x, int y) const {
    float k = device_.PixelsPerPoint();
    return {float(x) * k, float(device_.OutputHeight()) - float(y) * k};
}

// SDL's touch positions are fractions of the window, so no point scale is needed: (0.5, 0.25) on
// 800 x 1600 becomes (400, 1200).
Vec2 SdlInput::TouchToScreen(float x, float y) const {
    return {x * float(device_.OutputWidth()), (1.0f - y) * float(device_.OutputHeight())};
}

// Returns the lowest id not held by the mouse, the Ctrl drag, the wheel pinch or a touch. Nothing
// is reserved here: the caller must record the id before asking for another, or it gets the same
// one again.
int SdlInput::AllocateFinger() {
    for (int id = 0;; ++id) {
        bool isUsed = (id == 0 && isMouseDown_) || (isCtrlDrag_ && id == 1) ||
                      (wheel_.isActive && (id == wheel_.fingerA || id == wheel_.fingerB));
        for (auto& [sdlId, ours] : touchFingers_) isUsed = isUsed || ours == id;
        if (!isUsed) return id;
    }
}

// Several window events can report one change (focus lost, then minimized), so a repeated state is
// dropped and the engine hears of each change once. Held fingers are cancelled before the engine
// is told of the pause.
void SdlInput::SetPaused(bool isPaused) {
    if (isPaused == isPaused_) return;
    isPaused_ = isPaused;
    if (isPaused) CancelAll();
    engine_.SendApplicationPause(isPaused);
}

void SdlInput::CancelAll() {
    Input& input = engine_.GetInput();
    if (isMouseDown_) input.QueueFingerCancel(0);
    if (isCtrlDrag_) input.QueueFingerCancel(1);
    for (auto& [sdlId, ours] : touchFingers_) input.QueueFingerCancel(ours);
    if (wheel_.isActive) {
        input.QueueFingerCancel(wheel_.fingerA);
        input.QueueFingerCancel(wheel_.fingerB);
    }
    // With the state cleared, a later move or release of a cancelled finger finds no match in
    // Handle and is ignored until a new press.
    touchFingers_.clear();
    isMouseDown_ = isCtrlDrag_ = wheel_.isActive = false;
}

// Meant to run once a frame, as each call advances a wheel pinch by one step. Events go first, so
// a notch read now already moves the fingers in this call.
void SdlInput::Pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
    Tick();
}

// Dividing the rest of the way by the ticks left gives equal steps and lands on the target: from
// 100 to 112 in 8 ticks is 1.5 each time. The fingers go up on the tick after the last move.
void SdlInput::Tick() {
    if (!wheel_.isActive) return;
    Input& input = engine_.GetInput();
    if (wheel_.framesLeft <= 0) {
        Vec2 d{wheel_.radius, 0};
        input.QueueFingerUp(wheel_.fingerA, wheel_.center - d);
        input.QueueFingerUp(wheel_.fingerB, wheel_.center + d);
        wheel_.isActive = false;
        return;
    }
    // Ease the gap towards its target over the remaining frames.
    wheel_.radius += (wheel_.target - wheel_.radius) / float(wheel_.framesLeft);
    --wheel_.framesLeft;
    Vec2 d{wheel_.radius, 0};
    input.QueueFingerMove(wheel_.fingerA, wheel_.center - d);
    input.QueueFingerMove(wheel_.fingerB, wheel_.center + d);
}

void SdlInput::Handle(const SDL_Event& e) {
    Input& input = engine_.GetInput();
    switch (e.type) {
        case SDL_QUIT:
            engine_.Quit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    SetPaused(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    SetPaused(false);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:  // moved to a screen of another pixel density
                    // One resize can arrive as more than one of these events; the screen is set
                    // again only when the output size really differs.
                    if (device_.RefreshOutputSize()) SyncScreen();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    device_.Invalidate();
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    engine_.Quit();
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
            // A held key acts once; otherwise holding F11 would keep switching fullscreen.
            if (e.key.repeat) break;
            if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK)
                input.QueueBackKey();
            else if (e.key.keysym.scancode == SDL_SCANCODE_F11) {
                if (device_.ToggleFullscreen()) SyncScreen();
            } else if (e.key.keysym.scancode == SDL_SCANCODE_BACKSPACE)
                input.QueueEditKey(EditKey::Backspace);
            else if (e.key.keysym.scancode == SDL_SCANCODE_RETURN ||
                     e.key.keysym.scancode == SDL_SCANCODE_KP_ENTER)
                input.QueueEditKey(EditKey::Enter);
            break;
        case SDL_TEXTINPUT:
            input.QueueText(e.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN: {
            // SDL also reports touches as mouse events under this id. They are skipped here and
            // below, since the finger events already carry them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || isMouseDown_)
                break;
            if (wheel_.isActive) {  // the mouse takes finger 0: end the wheel pinch first
                // No ticks left sends Tick into its lifting branch, so both releases are queued
                // before the new press.
                wheel_.framesLeft = 0;
                Tick();
            }
            Vec2 p = MouseToScreen(e.button.x, e.button.y);
            input.MarkMouseUsed();
            isMouseDown_ = true;
            // Ctrl is read only at the press: letting go of it during the drag does not end the
            // pinch.
            if (SDL_GetModState() & KMOD_CTRL) {
                isCtrlDrag_ = true;
                dragStart_ = p;
                Vec2 o{kPinchOffset, 0};
                input.QueueFingerDown(0, p + o);
                input.QueueFingerDown(1, p - o);
            } else {
                input.QueueFingerDown(0, p);
            }
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID || !isMouseDown_) break;
            Vec2 p = MouseToScreen(e.motion.x, e.motion.y);
            if (isCtrlDrag_) {
                // The fingers stay centred on where the drag began, not on the pointer, so the
                // pinch changes its gap without moving its middle.
                Vec2 o = CtrlPinchOffset(p);
                input.QueueFingerMove(0, dragStart_ + o);
                input.QueueFingerMove(1, dragStart_ - o);
            } else {
                input.QueueFingerMove(0, p);
            }
            break;
        }
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !isMouseDown_)
                break;
            Vec2 p = MouseToScreen(e.button.x, e.button.y);
            if (isCtrlDrag_) {
                Vec2 o = CtrlPinchOffset(p);
                input.QueueFingerUp(0, dragStart_ + o);
                input.QueueFingerUp(1, dragStart_ - o);
                isCtrlDrag_ = false;
            } else {
                input.QueueFingerUp(0, p);
            }
            isMouseDown_ = false;
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID || e.wheel.y == 0 || isMouseDown_) break;
            input.MarkMouseUsed();
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            // A flipped wheel reports reversed values; negating them gives the same sign for the
            // same turn on either setting.
            float notches =
                e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -float(e.wheel.y) : float(e.wheel.y);
            // Over a scroll view the wheel scrolls it; elsewhere it zooms.
            if (Vec2 at = MouseToScreen(mx, my); !wheel_.isActive && ScrollRect::At(engine_, at)) {
                // Reached only with no pinch running: once one has begun, further notches feed it
                // even over a scroll view.
                input.QueueWheel(at, notches);
                break;
            }
            if (!wheel_.isActive) {
                wheel_.center = MouseToScreen(mx, my);
                wheel_.radius = wheel_.target = kPinchOffset;
                wheel_.fingerA = wheel_.fingerB = AllocateFinger();
                wheel_.isActive = true;  // reserves fingerA, so the second id differs
                wheel_.fingerB = AllocateFinger();
                Vec2 d{wheel_.radius, 0};
                input.QueueFingerDown(wheel_.fingerA, wheel_.center - d);
                input.QueueFingerDown(wheel_.fingerB, wheel_.center + d);
            }
            // Wheel up spreads the fingers (zoom in), down brings them together.
            wheel_.target = std::max(8.0f, wheel_.target * (1.0f + kWheelStep * notches));
            // Further notches extend the running pinch and multiply its target: two from 100 give
            // 112, then about 125. The floor of 8 also catches fast downward turns, where nine
            // notches or more would make the factor negative.
            wheel_.framesLeft = kWheelPinchFrames;
            break;
        }
        case SDL_FINGERDOWN: {
            // A finger already tracked keeps its id; a second press would otherwise take a new one
            // and leave the first held.
            if (touchFingers_.count(e.tfinger.fingerId)) break;
            int id = AllocateFinger();
            touchFingers_[e.tfinger.fingerId] = id;
            input.QueueFingerDown(id, TouchToScreen(e.tfinger.x, e.tfinger.y));
            break;
        }
        case SDL_FINGERMOTION: {
            auto it = touchFingers_.find(e.tfinger.fingerId);
            if (it != touchFingers_.end())
                input.QueueFingerMove(it->second, TouchToScreen(e.tfinger.x, e.tfinger.y));
            break;
        }
        case SDL_FINGERUP: {
            auto it = touchFingers_.find(e.tfinger.fingerId);
            if (it == touchFingers_.end()) break;
            input.QueueFingerUp(it->second, TouchToScreen(e.tfinger.x, e.tfinger.y));
            // Erasing the entry frees the id for the next touch or pinch.
            touchFingers_.erase(it);
            break;
        }
        default:
            break;
    }
}

}  // namespace platform
