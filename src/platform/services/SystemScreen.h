#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/ui/TextLayout.h"

namespace platform {

class Device;
class Input;
class Renderer;
class Texture;
struct Time;

// A full-screen system screen drawn above the canvas (the local games
// service's sign-in and achievements screens, the rewarded video). While it is
// shown it takes all input (Input::BeginCapture). ServiceHost shows it, steps
// it once per frame and draws it as a renderer overlay.
//
// Screens lay themselves out in screen units: 640 wide at every screen size
// like the canvas, origin at the top-left, y down (the device's direction).
class SystemScreen {
public:
    static constexpr float kWidth = 640.0f;

    virtual ~SystemScreen() = default;
    // One frame: the captured touches and keys of this frame, the frame's
    // clock, and the screen's height in screen units.
    virtual void Step(const Input& input, const Time& time) = 0;
    virtual void Draw() = 0;
    // Told once when the host takes the screen down (closed or host gone).
    virtual void OnClosed() {}

    // The box of a field taking typed text (screen units, 640 wide, from the
    // top left), or nothing: a phone shows its keyboard only for a focused
    // text field, so a browser lays a field of the page over this one.
    virtual std::optional<Rect> TextField() const { return std::nullopt; }

    bool IsClosed() const { return isClosed_; }
    // Asks the host to take the screen down at the end of this frame's step.
    void Close() { isClosed_ = true; }

    // --- set by the host ---------------------------------------------------
    void Attach(Vec2 screenPixels) { screenPixels_ = screenPixels; }
    void BeginDraw(Device& device, Renderer& renderer);
    void EndDraw();

protected:
    // Screen units of the screen's height (640 wide).
    float Height() const;
    // A touch position (pixels, bottom-left origin) in screen units.
    Vec2 ToUnits(Vec2 screenPixels) const;
    // True when a finger was released in `box` this frame after going down in it.
    bool IsTapped(const Input& input, Rect box);

    // --- drawing, only inside Draw --------------------------------------------
    void Fill(Rect box, Color color);
    // A filled box with a 2-unit border.
    void Panel(Rect box, Color fill, Color border);
    void Label(std::string_view text, Rect box, float size, Color color,
               TextAlignment alignment = TextAlignment::MiddleCenter, bool isTitle = false);
    // The device's text layout, to measure labels with (none outside Draw).
    TextLayout* TextMeasurer() const;
    // Draws `source` (texture pixels, origin top-left) of the texture into `box`.
    void Picture(Texture& texture, Rect source, Rect box, float alpha = 1.0f);

private:
    float Scale() const;
    Vec2 screenPixels_{640, 960};
    Device* device_ = nullptr;
    Renderer* renderer_ = nullptr;
    Vec2 pressedAt_{-1, -1};
    bool isClosed_ = false;
};

}  // namespace platform
