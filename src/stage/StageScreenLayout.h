#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/device/Screen.h"

namespace platform {
class Canvas;
class RectTransform;
}  // namespace platform

// The stage screen's vertical plan on the canvas: top bar, slot row, the two
// picture frames, bottom bar. Frames keep 600 x 375 canvas units wherever
// they fit; taller screens give the spare height to the bars, shorter ones
// shrink the frames, and 3:4 screens draw the HUD groups at 0.7.
struct StagePlan {
    static constexpr float kTopBar = 72;
    static constexpr float kSlotRow = 50;
    static constexpr float kFrameW = 600;
    static constexpr float kFrameH = 375;
    // Wide enough that a tap between the frames (0.05 world units around the
    // finger) touches neither.
    static constexpr float kFrameGap = 12;
    static constexpr float kBottomBar = 76;
    // World units per canvas unit: the canvas is 640 wide, the view 6.
    static constexpr float kWorldPerCanvas = 6.0f / 640.0f;

    platform::Vec2 canvasSize{640, 960};
    float unsafe = 0;  // the cut-out, canvas units
    float hud = 1;     // scale of the HUD groups
    float topBar = kTopBar;
    float bottomBar = kBottomBar;
    float k = 1;       // scale of the frames against 600 x 375
    float firstY = 0;  // frame centres, canvas units from the canvas centre
    float secondY = 0;
    float frameScale = 0;  // world units across a frame
    float halfHeight = 0;  // the camera's half-height

    static StagePlan For(const platform::Screen& screen, const platform::Canvas& canvas);
};

// Keeps the stage laid out for the screen: applies the plan when the scene is
// built and again whenever the screen changes size (a desktop window being
// resized). The pictures, markers and marks are children of the frames and
// follow them with their zoom and pan.
class StageScreenLayout : public platform::Behaviour {
public:
    void Update() override;
    void Apply(const StagePlan& plan);

    platform::Node* backdrop = nullptr;
    platform::Node* first = nullptr;
    platform::Node* second = nullptr;
    platform::Node* firstBorder = nullptr;
    platform::Node* secondBorder = nullptr;
    platform::Node* miniMap = nullptr;
    platform::RectTransform* topBar = nullptr;
    platform::RectTransform* bottomBar = nullptr;
    platform::RectTransform* top = nullptr;
    platform::RectTransform* clock = nullptr;
    platform::RectTransform* lefttop = nullptr;
    platform::RectTransform* righttop = nullptr;
    platform::RectTransform* slotRowBack = nullptr;
    platform::RectTransform* findChecks = nullptr;
    platform::RectTransform* bottom = nullptr;
    platform::RectTransform* tutorial = nullptr;
    platform::RectTransform* card = nullptr;
    platform::RectTransform* firstField = nullptr;
    platform::RectTransform* secondField = nullptr;

private:
    platform::Screen applied_;
    bool isApplied_ = false;
};
