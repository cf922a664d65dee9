/*
 * Feeds hand-built SDL events to SdlInput and checks what the engine then reports as touches,
 * wheel notches, back key, pauses and quit requests. The fixture pairs an offscreen 400 x 600
 * device with an engine, so expected positions can be worked out from those sizes. Touch, wheel
 * and key tests go through the same steps: Handle() takes the event, Frame() starts the next input
 * frame, and only then is the result read. The wheel pinch also needs Tick() before each frame to
 * move it along.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/device/Input.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiSystem.h"
#include "platform/world/Camera.h"

using namespace platform;

namespace {

// Keeps each pause call in order, so a repeated notification would show up as an extra entry.
class PauseProbe : public Behaviour {
public:
    std::vector<bool> pauses;
    void OnApplicationPause(bool isPaused) override { pauses.push_back(isPaused); }
};

class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        SdlDeviceOptions options;
        options.isOffscreen = true;
        options.width = 400;
        options.height = 600;
        device = std::make_unique<SdlDevice>(options, engine.GetLog());
        input = std::make_unique<SdlInput>(engine, *device);
    }
    // SDL's modifier state is shared by the whole process. Without this reset, the Ctrl set by the
    // pinch test would still be held in later tests and turn their plain drags into pinches.
    void TearDown() override { SDL_SetModState(KMOD_NONE); }
    // SDL_Event is a union, so the coordinates must go into the member that matches the type:
    // motion for moves, button for presses and releases. Y counts down from the top, as SDL
    // reports it.
    static SDL_Event Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    static SDL_Event Key(SDL_Scancode code) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = code;
        return e;
    }
    static SDL_Event Window(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        return e;
    }
    // Returns nullptr when no current touch has this id, so tests assert on it before the first
    // dereference.
    const Touch* Finger(int id) {
        for (const Touch& t : engine.GetInput().Touches())
            if (t.fingerId == id) return &t;
        return nullptr;
    }
    void Frame() { engine.GetInput().BeginFrame(); }

    // Members are destroyed in reverse order: input goes first, while the engine and device it was
    // built on still exist.
    std::unique_ptr<SdlDevice> device;
    Engine engine;
    std::unique_ptr<SdlInput> input;
};

}  // namespace

TEST_F(SdlInputTest, ScreenFollowsTheDevice) {
    EXPECT_EQ(engine.GetScreen().width, 400);
    EXPECT_EQ(engine.GetScreen().height, 600);
    // Building the input is enough to update the screen; no event or frame is needed.
    SdlInput withCutOut(engine, *device, 44);
    EXPECT_EQ(engine.GetScreen().UnsafeHeight(), 44);
}

TEST_F(SdlInputTest, LeftMouseIsFingerZeroWithYFlipped) {
    input->Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
    Frame();
    ASSERT_NE(Finger(0), nullptr);
    EXPECT_EQ(Finger(0)->phase, TouchPhase::Began);
    // The 600 high screen turns y = 20 from the top into 600 - 20 = 580 from the bottom.
    EXPECT_EQ(Finger(0)->position, Vec2(10, 580));
    input->Handle(Mouse(SDL_MOUSEMOTION, 30, 20));
    Frame();
    EXPECT_EQ(Finger(0)->phase, TouchPhase::Moved);
    EXPECT_EQ(Finger(0)->deltaPosition, Vec2(20, 0));
    input->Handle(Mouse(SDL_MOUSEBUTTONUP, 30, 20));
    Frame();
    // A lifted finger is still listed for the one frame that reports Ended.
    EXPECT_EQ(Finger(0)->phase, TouchPhase::Ended);
    // Motion without a button held is no touch.
    input->Handle(Mouse(SDL_MOUSEMOTION, 50, 50));
    Frame();
    EXPECT_EQ(engine.GetInput().TouchCount(), 0);
}

// Ctrl + drag pinches around where it began: up spreads the fingers (zoom
// in), down closes them (zoom out), sideways leaves the gap, whichever way.
TEST_F(SdlInputTest, CtrlDragPinchesAroundTheStartUpInDownOut) {
    struct Case {
        int dx, dy;  // mouse motion (y down)
        int widens;  // +1 wider, -1 narrower, 0 same
    };
    for (const Case& c : {Case{0, -40, +1}, Case{50, -40, +1}, Case{-50, -40, +1}, Case{0, 40, -1},
                          Case{50, 40, -1}, Case{-50, 40, -1}, Case{60, 0, 0}, Case{-60, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        // The mouse events built here carry no modifiers, so Ctrl has to come from SDL's global
        // state, set before the press.
        SDL_SetModState(KMOD_LCTRL);
        input->Handle(Mouse(SDL_MOUSEBUTTONDOWN, 200, 300));
        Frame();
        ASSERT_EQ(engine.GetInput().TouchCount(), 2);
        const Vec2 start = (Finger(0)->position + Finger(1)->position) * 0.5f;
        const float before = glm::distance(Finger(0)->position, Finger(1)->position);
        input->Handle(Mouse(SDL_MOUSEMOTION, 200 + c.dx, 300 + c.dy));
        Frame();
        EXPECT_EQ((Finger(0)->position + Finger(1)->position) * 0.5f, start);
        const float after = glm::distance(Finger(0)->position, Finger(1)->position);
        // A change of gap of up to 5 units either way counts as the same, which is what the
        // sideways drags expect.
        const int widens = after > before + 5 ? 1 : after < before - 5 ? -1 : 0;
        EXPECT_EQ(widens, c.widens) << before << " -> " << after;
        input->Handle(Mouse(SDL_MOUSEBUTTONUP, 200 + c.dx, 300 + c.dy));
        Frame();
        EXPECT_EQ(Finger(0)->phase, TouchPhase::Ended);
        EXPECT_EQ(Finger(1)->phase, TouchPhase::Ended);
        // One more frame drops the two ended touches, so the next case starts with none.
        Frame();
    }
}

TEST_F(SdlInputTest, WheelPlaysAShortPinch) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = 1;
    input->Handle(e);
    Frame();
    ASSERT_EQ(engine.GetInput().TouchCount(), 2);
    float start = glm::distance(Finger(0)->position, Finger(1)->position);
    float last = start;
    bool isEnded = false;
    // The limit of 20 steps makes a pinch that never ends fail the check below instead of looping
    // forever.
    for (int i = 0; i < 20 && !isEnded; ++i) {
        input->Tick();
        Frame();
        ASSERT_EQ(engine.GetInput().TouchCount(), 2);
        float d = glm::distance(Finger(0)->position, Finger(1)->position);
        EXPECT_GE(d, last - 0.001f);
        last = d;
        isEnded = Finger(0)->phase == TouchPhase::Ended;
    }
    EXPECT_TRUE(isEnded);
    EXPECT_GT(last, start * 1.05f);  // wheel up spreads the fingers: zoom in
}

TEST_F(SdlInputTest, WheelOverAScrollViewScrollsInsteadOfPinching) {
    engine.CreateNode("Main Camera")->AddComponent<Camera>();
    Canvas* canvas = Canvas::Create(engine);
    RectTransform* view = RectTransform::Create(engine, "View", &canvas->GetNode());
    // Anchors at opposite corners with no size delta stretch the view over the whole canvas.
    view->SetAnchors({0, 0}, {1, 1});
    view->SetSizeDelta({0, 0});
    view->GetNode().AddComponent<Image>()->color = Color::Clear();
    view->GetNode().AddComponent<ScrollRect>();
    // No engine step runs in this test, so the layout is done by hand before the wheel event has
    // to find the view.
    engine.GetUi().LayoutNow();
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = -1;
    input->Handle(e);
    Frame();
    EXPECT_EQ(engine.GetInput().TouchCount(), 0);
    EXPECT_FLOAT_EQ(engine.GetInput().WheelNotches(), -1);
    Frame();
    EXPECT_FLOAT_EQ(engine.GetInput().WheelNotches(), 0);  // one frame only
}

TEST_F(SdlInputTest, TouchFingersTakeTheLowestFreeIds) {
    auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    };
    input->Handle(finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
    input->Handle(finger(SDL_FINGERDOWN, 99, 0.1f, 0.1f));
    Frame();
    ASSERT_NE(Finger(0), nullptr);
    ASSERT_NE(Finger(1), nullptr);
    // SDL gives finger positions as fractions of the window: 0.5 * 400 = 200, and 600 - 0.25 * 600
    // = 450 after the flip.
    EXPECT_EQ(Finger(0)->position, Vec2(200, 450));
    input->Handle(finger(SDL_FINGERUP, 77, 0.5f, 0.25f));
    Frame();
    // The first frame reports the lifted finger as Ended; the second drops it, which frees id 0.
    Frame();
    input->Handle(finger(SDL_FINGERDOWN, 55, 0.9f, 0.9f));
    Frame();
    ASSERT_NE(Finger(0), nullptr);  // the freed id is reused
    EXPECT_EQ(Finger(0)->phase, TouchPhase::Began);
    // Finger 99 keeps id 1 throughout: another finger lifting or landing does not renumber it.
    EXPECT_EQ(Finger(1)->phase, TouchPhase::Stationary);
}

TEST_F(SdlInputTest, KeysAndWindowEventsReachTheApp) {
    input->Handle(Key(SDL_SCANCODE_ESCAPE));
    Frame();
    EXPECT_TRUE(engine.GetInput().IsBackKeyDown());
    Frame();
    EXPECT_FALSE(engine.GetInput().IsBackKeyDown());
    input->Handle(Key(SDL_SCANCODE_AC_BACK));
    Frame();
    EXPECT_TRUE(engine.GetInput().IsBackKeyDown());

    auto* probe = engine.CreateNode("Probe")->AddComponent<PauseProbe>();
    input->Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
    Frame();
    input->Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    input->Handle(Window(SDL_WINDOWEVENT_MINIMIZED));  // already paused: heard once
    Frame();
    ASSERT_NE(Finger(0), nullptr);
    EXPECT_EQ(Finger(0)->phase, TouchPhase::Canceled);  // a gesture cut by the pause never clicks
    input->Handle(Window(SDL_WINDOWEVENT_RESTORED));
    // Read without a Frame() in between: pause and resume reach behaviours from within Handle().
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));

    EXPECT_FALSE(engine.IsQuitRequested());
    input->Handle(Window(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(engine.IsQuitRequested());
}
