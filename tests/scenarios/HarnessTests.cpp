/*
 * Tests the scenario harness itself: what its simulated taps, drags, pinches and back presses look
 * like to game code, and how its screen, world and canvas coordinates relate. The fixture builds a
 * scene with a camera, a canvas, one button and a behaviour that records the input at every
 * Update. A test drives the harness, which runs the frames, and then reads the recorded frames or
 * the click count. The other tests build their own harness to try tall screens, a tween and a
 * missing button.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <vector>

#include "data/GameShape.h"
#include "harness/Harness.h"
#include "platform/core/Behaviour.h"
#include "platform/device/Input.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/world/Camera.h"

using namespace platform;

namespace {

// Records what the game would read from Input in its Update.
class TouchRecorder : public Behaviour {
public:
    struct Frame {
        std::vector<Touch> touches;
        bool isBackKeyDown = false;
        bool isOverUi = false;
    };
    // Adds one entry per frame, so an index into the list is a frame number. The touches are
    // stored by value and stay readable after later frames.
    void Update() override {
        Input& input = GetEngine().GetInput();
        frames.push_back({input.Touches(), input.IsBackKeyDown(), GetEngine().GetUi().IsPointerOverUI()});
    }
    std::vector<Frame> frames;
};

class HarnessTest : public testing::Test {
protected:
    void SetUp() override {
        h.BuildScene([this](Engine& e) {
            e.CreateNode("Main Camera")->AddComponent<Camera>();
            Canvas* canvas = Canvas::Create(e);
            RectTransform* rt = RectTransform::Create(e, "Next", &canvas->GetNode());
            // Both anchors sit at the canvas's bottom-right corner, so the offset below is
            // measured from there: 100 to the left and 100 up.
            rt->SetAnchors({1, 0}, {1, 0});
            rt->SetAnchoredPosition({-100, 100});
            rt->SetSizeDelta({120, 60});
            rt->GetNode().AddComponent<Image>();
            rt->GetNode().AddComponent<Button>()->AddListener([this] { ++clicks; });
            recorder = e.CreateNode(std::string(game::nodes::kMainGame))->AddComponent<TouchRecorder>();
        });
        // Drops any frames recorded while the scene was built, so that frame 0 is the first one a
        // test causes.
        recorder->frames.clear();
    }
    // Gathers one finger's phases in frame order. A frame without that finger adds nothing, so an
    // unknown finger gives an empty list.
    std::vector<TouchPhase> PhasesOf(int fingerId) {
        std::vector<TouchPhase> out;
        for (auto& f : recorder->frames)
            for (auto& t : f.touches)
                if (t.fingerId == fingerId) out.push_back(t.phase);
        return out;
    }
    Harness h;
    TouchRecorder* recorder = nullptr;
    int clicks = 0;
};

TEST_F(HarnessTest, TapReachesUpdateAsBeganThenEnded) {
    h.Tap({100, 200});
    EXPECT_EQ(PhasesOf(0), (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));
    ASSERT_EQ(recorder->frames.size(), 2u);
    EXPECT_EQ(recorder->frames[0].touches[0].position, Vec2(100, 200));
    EXPECT_FALSE(recorder->frames[0].isOverUi);
    // One more frame shows that Ended is reported once and the touch is then gone.
    h.AdvanceFrames(1);
    EXPECT_TRUE(recorder->frames.back().touches.empty());
}

TEST_F(HarnessTest, DragReportsMovedPhasesWithTheirDeltas) {
    h.Drag({100, 100}, {160, 400}, 0.1f);  // 6 frames of moves
    auto phases = PhasesOf(0);
    // A drag of 0.1 s is six frames of moves at 60 a second, plus one frame each for Began and
    // Ended.
    ASSERT_EQ(phases.size(), 8u);
    EXPECT_EQ(phases.front(), TouchPhase::Began);
    EXPECT_EQ(phases.back(), TouchPhase::Ended);
    Vec2 travelled{0, 0};
    // The first and last frames are left out, so the six moves alone have to add up to the whole
    // way: 160 - 100 = 60 across and 400 - 100 = 300 up.
    for (std::size_t i = 1; i + 1 < phases.size(); ++i) {
        EXPECT_EQ(phases[i], TouchPhase::Moved) << "frame " << i;
        travelled += recorder->frames[i].touches[0].deltaPosition;
    }
    EXPECT_NEAR(travelled.x, 60, 1e-3f);
    EXPECT_NEAR(travelled.y, 300, 1e-3f);
    EXPECT_EQ(recorder->frames.back().touches[0].position, Vec2(160, 400));
}

TEST_F(HarnessTest, PinchGivesTwoTouchesSpreadingApart) {
    h.Pinch({320, 480}, 100, 300, 0.25f);
    float firstDistance = -1, lastDistance = -1;
    for (auto& f : recorder->frames) {
        // Every frame needs both fingers, including the one where they lift. Stopping here
        // otherwise also keeps the indexing below in range.
        ASSERT_EQ(f.touches.size(), 2u);
        float d = glm::distance(f.touches[0].position, f.touches[1].position);
        // A distance is never negative, so -1 marks that no frame has been read yet.
        if (firstDistance < 0) firstDistance = d;
        lastDistance = d;
        Vec2 mid = (f.touches[0].position + f.touches[1].position) * 0.5f;
        EXPECT_NEAR(mid.x, 320, 1e-3f);
        EXPECT_NEAR(mid.y, 480, 1e-3f);
    }
    EXPECT_NEAR(firstDistance, 100, 1e-3f);
    EXPECT_NEAR(lastDistance, 300, 1e-3f);
    EXPECT_EQ(PhasesOf(1).front(), TouchPhase::Began);
    EXPECT_EQ(PhasesOf(1).back(), TouchPhase::Ended);
}

TEST_F(HarnessTest, BackKeyShowsInOneFrame) {
    h.PressBack();
    h.AdvanceFrames(1);
    // PressBack runs a frame of its own, so one further frame makes two.
    ASSERT_EQ(recorder->frames.size(), 2u);
    EXPECT_TRUE(recorder->frames[0].isBackKeyDown);
    EXPECT_FALSE(recorder->frames[1].isBackKeyDown);
}

TEST_F(HarnessTest, AdvanceSecondsRunsSixtyFramesASecond) {
    double before = h.GetEngine().GetTime().time;
    h.AdvanceSeconds(1.5f);
    EXPECT_EQ(recorder->frames.size(), 90u);
    // The clock adds up 90 small steps, so it is compared with a tolerance.
    EXPECT_NEAR(h.GetEngine().GetTime().time - before, 1.5, 1e-4);
}

TEST_F(HarnessTest, ClickButtonTapsTheButtonCentre) {
    EXPECT_TRUE(h.ClickButton("Next"));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(recorder->frames[0].isOverUi);
    // Its centre, from the canvas's bottom-right corner: (640 - 100, 100) canvas units.
    Vec2 screen = recorder->frames[0].touches[0].position;
    EXPECT_NEAR(screen.x, 540, 1e-2f);
    EXPECT_NEAR(screen.y, 100, 1e-2f);
    // The canvas origin is the middle of the 640 by 960 screen, so (540, 100) becomes (540 - 320,
    // 100 - 480).
    h.TapCanvas({220, -380});  // the same point in canvas terms
    EXPECT_EQ(clicks, 2);
}

TEST_F(HarnessTest, ConversionsRoundTrip) {
    // The view is 6 world units wide, so the right edge is at 3 and the top at 3 * 960 / 640 =
    // 4.5.
    EXPECT_NEAR(h.ScreenToWorld({640, 960}).x, 3, 1e-5f);
    EXPECT_NEAR(h.ScreenToWorld({640, 960}).y, 4.5f, 1e-5f);
    for (Vec2 p : {Vec2(0, 0), Vec2(123, 456), Vec2(640, 960)}) {
        Vec2 w = h.ScreenToWorld(p);
        EXPECT_NEAR(h.WorldToScreen(w).x, p.x, 1e-3f);
        EXPECT_NEAR(h.WorldToScreen(w).y, p.y, 1e-3f);
        Vec2 c = h.ScreenToCanvas(p);
        EXPECT_NEAR(h.CanvasToScreen(c).x, p.x, 1e-3f);
        EXPECT_NEAR(h.CanvasToWorld(c).x, w.x, 1e-4f);
        EXPECT_NEAR(h.WorldToCanvas(w).y, c.y, 1e-3f);
    }
    EXPECT_EQ(h.ScreenToCanvas({320, 480}), Vec2(0, 0));
}

TEST(HarnessFlight, FoundSpotIconFliesFromAWorldMarkerToAUiSlot) {
    Harness h(Harness::Options{1080, 2340, 90});
    Node* marker = nullptr;
    RectTransform* slot = nullptr;
    RectTransform* icon = nullptr;
    h.BuildScene([&](Engine& e) {
        e.CreateNode("Main Camera")->SetPosition({0, 0, -10});
        e.Find("Main Camera")->AddComponent<Camera>();
        marker = e.CreateNode("Marker");
        marker->SetPosition({1.2f, -2.5f, 0});
        Canvas* canvas = Canvas::Create(e);
        slot = RectTransform::Create(e, "Slot", &canvas->GetNode());
        slot->SetAnchors({0, 1}, {0, 1});
        slot->SetAnchoredPosition({60, -100});
        slot->SetSizeDelta({48, 48});
        icon = RectTransform::Create(e, "Icon", &canvas->GetNode());
        icon->SetSizeDelta({48, 48});
    });
    // The icon hangs under the canvas but is placed by world position, so it should appear on
    // screen exactly where the marker does.
    icon->GetNode().SetPosition(marker->Position());
    Vec2 start = h.WorldToScreen({1.2f, -2.5f});
    EXPECT_NEAR(h.ScreenPointOf(icon->GetNode()).x, start.x, 0.05f);
    EXPECT_NEAR(h.ScreenPointOf(icon->GetNode()).y, start.y, 0.05f);

    TweenPosition(&icon->GetNode(), slot->GetNode().Position(), 0.5f);
    h.AdvanceSeconds(0.25f);
    Vec2 midway = h.ScreenPointOf(icon->GetNode());
    // Halfway through the tween only some movement is required, which holds whatever easing is
    // used.
    EXPECT_GT(glm::distance(midway, start), 1.0f);
    // This brings the total to 0.75 s, past the tween's 0.5 s, so the icon must have stopped at
    // the slot and not run beyond it.
    h.AdvanceSeconds(0.5f);
    Vec2 slotScreen = h.ScreenPointOf(slot->GetNode());
    EXPECT_NEAR(h.ScreenPointOf(icon->GetNode()).x, slotScreen.x, 0.05f);
    EXPECT_NEAR(h.ScreenPointOf(icon->GetNode()).y, slotScreen.y, 0.05f);
    // In canvas terms the icon now sits where the slot hangs: 60 in from the
    // left edge, 100 down from the top.
    Canvas* canvas = Canvas::Find(h.GetEngine());
    EXPECT_NEAR(icon->AnchoredPosition().x, -320 + 60, 0.01f);
    // The canvas is 640 * 2340 / 1080 = 1386.67 high, so its top is 693.33 above the centre and
    // the icon ends at 593.33.
    EXPECT_NEAR(icon->AnchoredPosition().y, canvas->Size().y / 2 - 100, 0.01f);
}

TEST(HarnessScreen, TallScreenWithSafeTop) {
    Harness h(Harness::Options{1080, 2340, 120});
    h.BuildScene([](Engine& e) {
        e.CreateNode("Main Camera")->AddComponent<Camera>();
        Canvas::Create(e);
    });
    const Screen& s = h.GetEngine().GetScreen();
    EXPECT_EQ(s.UnsafeHeight(), 120);
    Canvas* canvas = Canvas::Find(h.GetEngine());
    ASSERT_NE(canvas, nullptr);
    EXPECT_NEAR(canvas->Size().y, 640.0f * 2340 / 1080, 1e-2f);
    // The view's width stays 6 units on the taller screen, so the top edge moves up to 3 * 2340 /
    // 1080 = 6.5.
    EXPECT_NEAR(h.ScreenToWorld({1080, 2340}).y, 6.5f, 1e-4f);
    h.SetScreen(640, 960);
    // The same canvas has to follow the new screen size without the scene being built again.
    EXPECT_NEAR(canvas->GetNode().GetRectTransform()->Size().y, 960, 1e-3f);
}

void ClickMissingButton() {
    Harness h;
    h.BuildScene([](Engine& e) { e.CreateNode("Nothing"); });
    EXPECT_FALSE(h.ClickButton("Missing"));
}

TEST(HarnessLookup, ClickButtonOnAMissingNameFails) {
    // Exactly one nonfatal failure with this text is accepted. If ClickButton returned true, the
    // expectation inside the function would add a second one and this test would fail.
    EXPECT_NONFATAL_FAILURE(ClickMissingButton(), "no active node named 'Missing'");
}

}  // namespace
