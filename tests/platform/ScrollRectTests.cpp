/*
 * Tests a scroll view by feeding finger and wheel input to a small scene, running frames, and
 * reading the content's position and velocity back. GoogleTest makes a new fixture for each test,
 * and SetUp builds the default elastic scene, which a test may replace by calling Build again.
 * Content y is the scroll offset: 0 shows the top of the list, and it grows as the finger moves
 * up. Input calls are followed by at least one frame before the result is checked, and
 * parameterised tests cover the ends of the list and the tap-or-drag decision.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "harness/Harness.h"
#include "platform/device/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/world/Camera.h"

using namespace platform;

namespace {

constexpr float kViewHeight = 400;
constexpr float kContentHeight = 1200;
// 1200 - 400 = 800: the content y at which the bottom of the list meets the bottom of the view.
constexpr float kMaxScroll = kContentHeight - kViewHeight;

// A 300 x 400 viewport in the middle of a 640 x 960 screen (one pixel per
// canvas unit) holding a 1200-high list hung from its top, with a button at
// the top of the list.
class ScrollRectTest : public testing::Test {
protected:
    void SetUp() override { Build(kContentHeight, ScrollRect::MovementType::Elastic); }

    // Can run more than once in a test: each run points canvas, content and scroll at the newly
    // made nodes. It leaves clicks as it was, so a test that clicks and then rebuilds carries the
    // old count along.
    void Build(float contentHeight, ScrollRect::MovementType movement) {
        h.BuildScene([this, contentHeight, movement](Engine& e) {
            e.CreateNode("Main Camera")->AddComponent<Camera>();
            canvas = Canvas::Create(e);
            RectTransform* view = RectTransform::Create(e, "View", &canvas->GetNode());
            view->SetSizeDelta({300, kViewHeight});
            view->GetNode().AddComponent<Image>()->color = Color::Clear();
            view->GetNode().AddComponent<RectMask2D>();
            content = RectTransform::Create(e, "Content", &view->GetNode());
            // Anchored to the view's full top edge with the pivot at its own top, the content
            // takes the view's width (size delta 0) and hangs down from there. Anchored y 0
            // therefore puts both tops level, and a positive y lifts the list to show lower rows.
            content->SetAnchors({0, 1}, {1, 1});
            content->SetPivot({0.5f, 1});
            content->SetSizeDelta({0, contentHeight});
            content->SetAnchoredPosition({0, 0});
            RectTransform* item = RectTransform::Create(e, "Item", &content->GetNode());
            item->SetAnchors({0.5f, 1}, {0.5f, 1});
            item->SetPivot({0.5f, 1});
            item->SetSizeDelta({200, 80});
            item->SetAnchoredPosition({0, -10});
            item->GetNode().AddComponent<Image>();
            // The listener holds the fixture's this pointer, so presses are counted in clicks
            // whichever scene is current.
            item->GetNode().AddComponent<Button>()->AddListener([this] { ++clicks; });
            scroll = view->GetNode().AddComponent<ScrollRect>();
            scroll->content = content;
            scroll->movementType = movement;
        });
    }

    float Y() const { return scroll->ContentPosition().y; }
    Vec2 ViewCentre() { return h.CanvasToScreen({0, 0}); }
    Vec2 ItemCentre() { return h.ScreenPointOf(*h.Find("Item")); }
    // A slow drag: no speed left at the release.
    void SlowDrag(float dy) {
        Vec2 from = ViewCentre();
        h.FingerDown(0, from);
        h.AdvanceFrames(1);
        for (int i = 1; i <= 30; ++i) {
            h.FingerMove(0, from + Vec2(0, dy * float(i) / 30.0f));
            h.AdvanceFrames(1);
        }
        h.AdvanceFrames(20);  // held still: the speed dies down
        h.FingerUp(0, from + Vec2(0, dy));
        h.AdvanceFrames(1);
    }

    // Declared first and so destroyed last. The pointers below are not owned; they lead into the
    // scene h holds.
    Harness h;
    Canvas* canvas = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    int clicks = 0;
};

TEST_F(ScrollRectTest, AFingerDragsTheContentAlongTheScrollAxisOnly) {
    Vec2 from = ViewCentre();
    h.FingerDown(0, from);
    h.AdvanceFrames(1);
    // The move is diagonal on purpose: the 150 upwards must reach the content in full, while the
    // 70 sideways must leave x at 0.
    h.FingerMove(0, from + Vec2(70, 150));
    h.AdvanceFrames(1);
    EXPECT_TRUE(scroll->IsDragging());
    EXPECT_NEAR(Y(), 150, 0.5f);
    EXPECT_FLOAT_EQ(scroll->ContentPosition().x, 0);
    h.FingerUp(0, from + Vec2(70, 150));
    h.AdvanceFrames(1);
    EXPECT_FALSE(scroll->IsDragging());
}

TEST_F(ScrollRectTest, AFlickCoastsOnAfterReleaseAndSlowsToAStop) {
    // 200 pixels in 0.1 seconds averages 2000 pixels a second, far above the 500 asked for below.
    // The travel stays well inside the 800 of scroll range, so the list has room to coast.
    h.Drag(ViewCentre() - Vec2(0, 100), ViewCentre() + Vec2(0, 100), 0.1f);
    const float atRelease = Y();
    EXPECT_GT(scroll->Velocity().y, 500);
    h.AdvanceFrames(10);
    EXPECT_GT(Y(), atRelease + 50);  // went on after the finger left
    h.AdvanceSeconds(5);
    // EXPECT_FLOAT_EQ against 0 leaves practically no tolerance, so the slowing must end in a true
    // zero, not in an ever smaller remainder.
    EXPECT_FLOAT_EQ(scroll->Velocity().y, 0);
    const float rest = Y();
    h.AdvanceFrames(10);
    EXPECT_FLOAT_EQ(Y(), rest);
    EXPECT_LE(rest, kMaxScroll + 0.5f);
}

TEST_F(ScrollRectTest, WithoutInertiaTheContentStopsAtTheRelease) {
    scroll->isInertia = false;
    h.Drag(ViewCentre() - Vec2(0, 100), ViewCentre() + Vec2(0, 100), 0.1f);
    const float atRelease = Y();
    h.AdvanceFrames(10);
    EXPECT_FLOAT_EQ(Y(), atRelease);
}

struct EndCase {
    const char* name;
    ScrollRect::MovementType movement;
    float drag;        // finger travel, pixels (negative: pulls the list down past its top)
    bool isStretched;  // while held, the content lies past its end
    float rest;        // where it settles after the release
};

// GoogleTest prints a parameter through this operator, so a failure shows the case's name instead
// of raw bytes.
std::ostream& operator<<(std::ostream& os, const EndCase& c) {
    return os << c.name;
}

class ScrollRectEndTest : public ScrollRectTest, public testing::WithParamInterface<EndCase> {};

TEST_P(ScrollRectEndTest, EndsStretchAndSpringBackOrStopHard) {
    const EndCase& c = GetParam();
    // SetUp has already built an elastic scene; this one replaces it with the case's movement
    // type. It must come before ViewCentre and any touch.
    Build(kContentHeight, c.movement);
    Vec2 from = ViewCentre();
    h.FingerDown(0, from);
    h.AdvanceFrames(1);
    for (int i = 1; i <= 20; ++i) {
        h.FingerMove(0, from + Vec2(0, c.drag * float(i) / 20.0f));
        h.AdvanceFrames(1);
    }
    // Read while the finger is still down, before any spring back can begin.
    const float held = Y();
    if (c.isStretched) {
        // Past the end, but by less than the finger went past it.
        const float over = c.drag < 0 ? -held : held - kMaxScroll;
        // How far the finger itself went past the end: 200 for a drag of -200, and 1100 - 800 =
        // 300 for a drag of 1100. The content must be past the end by more than 1 but less than
        // this, which shows that the stretch resists the finger.
        const float fingerOver = c.drag < 0 ? -c.drag : c.drag - kMaxScroll;
        EXPECT_GT(over, 1);
        EXPECT_LT(over, fingerOver);
    } else {
        EXPECT_GE(held, -0.01f);
        EXPECT_LE(held, kMaxScroll + 0.01f);
    }
    // Holding still lets the drag speed die, so the settling after the release comes from the end
    // rule and not from a flick.
    h.AdvanceFrames(20);
    h.FingerUp(0, from + Vec2(0, c.drag));
    h.AdvanceSeconds(2);
    EXPECT_NEAR(Y(), c.rest, 0.5f);
    EXPECT_FLOAT_EQ(scroll->Velocity().y, 0);
}

// The lambda turns each row's name into the test's suffix, as in
// EndsStretchAndSpringBackOrStopHard/ElasticTop. GoogleTest needs these names to be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Ends, ScrollRectEndTest,
    testing::Values(EndCase{"ElasticTop", ScrollRect::MovementType::Elastic, -200, true, 0},
                    EndCase{"ElasticBottom", ScrollRect::MovementType::Elastic, 1100, true, kMaxScroll},
                    EndCase{"ClampedTop", ScrollRect::MovementType::Clamped, -200, false, 0},
                    EndCase{"ClampedBottom", ScrollRect::MovementType::Clamped, 1100, false, kMaxScroll}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ScrollRectTest, ContentShorterThanTheViewRestsAtTheTop) {
    // 200 of content in a view of 400 would give a range of -200; MaxScroll must report 0 instead,
    // and the dragged list must return to the top.
    Build(200, ScrollRect::MovementType::Elastic);
    SlowDrag(150);
    h.AdvanceSeconds(1);
    EXPECT_NEAR(Y(), 0, 0.5f);
    EXPECT_EQ(scroll->MaxScroll(), Vec2(0, 0));
}

struct TapCase {
    const char* name;
    Vec2 out;      // where the finger goes on the way, pixels from the press
    Vec2 release;  // where it lifts, pixels from the press
    int clicks;
};

std::ostream& operator<<(std::ostream& os, const TapCase& c) {
    return os << c.name;
}

class ScrollRectTapTest : public ScrollRectTest, public testing::WithParamInterface<TapCase> {};

TEST_P(ScrollRectTapTest, ATapThatBarelyMovesStillPressesAButtonInside) {
    const TapCase& c = GetParam();
    Vec2 at = ItemCentre();
    h.FingerDown(0, at);
    h.AdvanceFrames(1);
    // The outward move gets a frame of its own before the release. DraggedAndBack depends on this:
    // it lifts at the press point, so only the move in between can cancel the click.
    h.FingerMove(0, at + c.out);
    h.AdvanceFrames(1);
    h.FingerUp(0, at + c.release);
    h.AdvanceFrames(1);
    EXPECT_EQ(clicks, c.clicks);
}

// The rows pin the limit from both sides: 10 pixels of travel still clicks and 30 does not. Jitter
// moves about 5 pixels, in differing directions.
INSTANTIATE_TEST_SUITE_P(Taps, ScrollRectTapTest,
                         testing::Values(TapCase{"Still", {0, 0}, {0, 0}, 1},
                                         TapCase{"Jitter", {3, -4}, {2, 5}, 1},
                                         TapCase{"AtTheThreshold", {0, 10}, {0, 10}, 1},
                                         TapCase{"Dragged", {0, 30}, {0, 30}, 0},
                                         // Out and back: it scrolled on the way, so no press.
                                         TapCase{"DraggedAndBack", {0, 30}, {0, 0}, 0}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(ScrollRectTest, ADragFarFromAnyScrollViewStillClicksAsBefore) {
    // The same travel over a button outside every scroll view clicks.
    RectTransform* rt = RectTransform::Create(h.GetEngine(), "Outside", &canvas->GetNode());
    rt->SetSizeDelta({200, 100});
    // Centred at 350 and 100 high, the button spans y 300 to 400, clear of the view, which ends at
    // 200.
    rt->SetAnchoredPosition({0, 350});
    rt->GetNode().AddComponent<Image>();
    int outside = 0;
    rt->GetNode().AddComponent<Button>()->AddListener([&outside] { ++outside; });
    h.AdvanceFrames(1);
    Vec2 at = h.ScreenPointOf(rt->GetNode());
    h.FingerDown(0, at);
    h.AdvanceFrames(1);
    h.FingerMove(0, at + Vec2(0, 30));
    h.AdvanceFrames(1);
    h.FingerUp(0, at + Vec2(0, 30));
    h.AdvanceFrames(1);
    EXPECT_EQ(outside, 1);
}

TEST_F(ScrollRectTest, TheWheelScrollsOnlyOverTheViewAndNeverPastTheEnds) {
    Input& input = h.GetInput();
    input.QueueWheel(ViewCentre(), -2);  // towards the user: down the list
    h.AdvanceFrames(1);
    EXPECT_NEAR(Y(), 2 * scroll->scrollSensitivity, 0.01f);
    // Canvas y 400 is 200 above the view's top edge, so the offset must stay where the first wheel
    // step left it.
    input.QueueWheel(h.CanvasToScreen({0, 400}), -2);  // outside the view
    h.AdvanceFrames(1);
    EXPECT_NEAR(Y(), 2 * scroll->scrollSensitivity, 0.01f);
    // Ten steps up against two down would overshoot the top, so this checks the clamp. The -100
    // below does the same at the bottom, provided scrollSensitivity is at least 8 (100 x 8 = 800).
    input.QueueWheel(ViewCentre(), 10);
    h.AdvanceFrames(1);
    EXPECT_FLOAT_EQ(Y(), 0);
    input.QueueWheel(ViewCentre(), -100);
    h.AdvanceFrames(1);
    EXPECT_NEAR(Y(), kMaxScroll, 0.01f);
}

TEST_F(ScrollRectTest, CodeScrollsToAPositionAndTheEndsHoldAfterwards) {
    scroll->SetContentPosition({0, 500});
    h.AdvanceFrames(5);
    EXPECT_FLOAT_EQ(Y(), 500);
    // 5000 is far past the end at 800. The check waits two seconds because an elastic list may
    // take time to come back.
    scroll->SetContentPosition({0, 5000});
    h.AdvanceSeconds(2);
    EXPECT_NEAR(Y(), kMaxScroll, 0.5f);
}

TEST_F(ScrollRectTest, AWindowOverTheViewTakesTheTouch) {
    RectTransform* barrier = RectTransform::Create(h.GetEngine(), "Barrier", &canvas->GetNode());
    // Anchors at opposite corners with no size delta cover the whole canvas. The image is fully
    // transparent, yet it must still keep drags and wheel steps from the view beneath.
    barrier->SetAnchors({0, 0}, {1, 1});
    barrier->SetSizeDelta({0, 0});
    barrier->GetNode().AddComponent<Image>()->color = Color::Clear();
    h.AdvanceFrames(1);
    h.Drag(ViewCentre(), ViewCentre() + Vec2(0, 200), 0.3f);
    EXPECT_FLOAT_EQ(Y(), 0);
    h.GetInput().QueueWheel(ViewCentre(), -2);
    h.AdvanceFrames(1);
    EXPECT_FLOAT_EQ(Y(), 0);
}

TEST_F(ScrollRectTest, ATouchCatchesACoastingList) {
    h.Drag(ViewCentre() - Vec2(0, 100), ViewCentre() + Vec2(0, 100), 0.1f);
    h.AdvanceFrames(3);
    // ASSERT, not EXPECT: if the list had already stopped, the zero velocity after the touch would
    // prove nothing.
    ASSERT_GT(scroll->Velocity().y, 0);
    h.FingerDown(0, ViewCentre());
    h.AdvanceFrames(1);
    EXPECT_FLOAT_EQ(scroll->Velocity().y, 0);
    const float caught = Y();
    h.AdvanceFrames(5);
    EXPECT_FLOAT_EQ(Y(), caught);
    h.FingerUp(0, ViewCentre());
    h.AdvanceFrames(1);
}

TEST_F(ScrollRectTest, TheContentGoingAwayMidScrollIsSafe) {
    h.Drag(ViewCentre() - Vec2(0, 100), ViewCentre() + Vec2(0, 100), 0.1f);
    // The list is still coasting when its view goes. The scroll pointer belonged to that node, so
    // from here on the test looks things up by name only.
    h.GetEngine().Destroy(h.Find("View"));
    h.AdvanceFrames(3);
    EXPECT_EQ(h.Find("View"), nullptr);
}

}  // namespace
