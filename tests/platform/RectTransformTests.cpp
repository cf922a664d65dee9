/*
 * Checks how RectTransform turns anchors, pivot, anchored position and size delta into a place on
 * a canvas, and how that stays in step with the node's own position. The table tests set the
 * layout values, run the layout and measure the result in canvas points. The fixture tests cover
 * single rules, some of them without a layout pass to show that setters act at once. The canvas is
 * 640 points wide at both screen sizes used, so its height follows the screen's shape.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/world/Camera.h"

using namespace platform;

namespace {

// The rect of a UI node in canvas points (origin at the canvas centre).
Rect CanvasRectOf(const Canvas& canvas, const RectTransform& rt) {
    // Corner 0 is the element's own bottom-left and corner 2 the opposite one, so a mirrored
    // element would come out with a negative width.
    auto corners = rt.GetWorldCorners();
    Vec2 a = canvas.WorldToCanvas(corners[0]);
    Vec2 b = canvas.WorldToCanvas(corners[2]);
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

void ExpectRectNear(Rect actual, Rect expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

// The layout inputs for one element directly under the canvas. The expected rect is a function
// because its y values depend on the canvas height, which the test works out from the screen size.
struct PlacementCase {
    const char* name;
    int width, height;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    // Expected rect in canvas points, with H the canvas height.
    Rect (*expected)(float H);
};

// Test names and listings show the case by its name.
void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << c.name;
}

class RectTransformPlacement : public testing::TestWithParam<PlacementCase> {};

TEST_P(RectTransformPlacement, LandsWhereAnchorsAndPivotSay) {
    const PlacementCase& c = GetParam();
    Engine engine;
    engine.GetScreen().SetSize(c.width, c.height);
    engine.CreateNode("Main Camera")->AddComponent<Camera>();
    Canvas* canvas = Canvas::Create(engine);
    RectTransform* rt = RectTransform::Create(engine, "Element", &canvas->GetNode());
    // Anchors and pivot are written as plain fields here, so the test runs LayoutNow before it
    // measures.
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->SetAnchoredPosition(c.anchoredPosition);
    rt->SetSizeDelta(c.sizeDelta);
    engine.GetUi().LayoutNow();

    // The width is fixed at 640 points: a 640 x 960 screen gives a height of 960, and a 1080 x
    // 2340 screen gives about 1386.67.
    float H = 640.0f * float(c.height) / float(c.width);
    ExpectRectNear(CanvasRectOf(*canvas, *rt), c.expected(H));
    // The anchored position survives the layout pass untouched.
    EXPECT_EQ(rt->AnchoredPosition(), c.anchoredPosition);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, RectTransformPlacement,
    testing::Values(PlacementCase{"CentreAt640x960",
                                  640,
                                  960,
                                  {0.5f, 0.5f},
                                  {0.5f, 0.5f},
                                  {0.5f, 0.5f},
                                  {10, 20},
                                  {100, 50},
                                  [](float) {
                                      // The pivot lands on (10, 20). Half the size is (50, 25), so
                                      // the rect starts at (-40, -5).
                                      return Rect{-40, -5, 100, 50};
                                  }},
                    PlacementCase{"TopLeftAt640x960",
                                  640,
                                  960,
                                  {0, 1},
                                  {0, 1},
                                  {0, 1},
                                  {10, -20},
                                  {100, 50},
                                  [](float H) {
                                      // The anchor is the corner (-320, 480) and the pivot is the
                                      // element's own top-left. That puts the left edge at -310,
                                      // the top at 460 and the bottom at 410.
                                      return Rect{-310, H / 2 - 20 - 50, 100, 50};
                                  }},
                    PlacementCase{"TopLeftTall",
                                  1080,
                                  2340,
                                  {0, 1},
                                  {0, 1},
                                  {0, 1},
                                  {10, -20},
                                  {100, 50},
                                  [](float H) {
                                      // The same margins on a taller canvas: the top left anchor
                                      // rises to 693.33, and the bottom edge with it to 623.33.
                                      return Rect{-310, H / 2 - 20 - 50, 100, 50};
                                  }},
                    PlacementCase{"BottomRightPivotCentreTall",
                                  1080,
                                  2340,
                                  {1, 0},
                                  {1, 0},
                                  {0.5f, 0.5f},
                                  {-60, 40},
                                  {80, 40},
                                  [](float H) {
                                      // From the corner (320, -H / 2) the centre goes to x 260.
                                      // Half of 80 takes the left edge to 220, and half of 40
                                      // takes the bottom to 20 above the canvas edge.
                                      return Rect{320 - 60 - 40, -H / 2 + 40 - 20, 80, 40};
                                  }},
                    PlacementCase{"StretchAllWithMargins",
                                  1080,
                                  2340,
                                  {0, 0},
                                  {1, 1},
                                  {0.5f, 0.5f},
                                  {0, 0},
                                  {-20, -40},
                                  [](float H) {
                                      // With anchors on opposite corners the size delta is added
                                      // to the canvas size, so a negative one makes margins: 640 -
                                      // 20 is 620, with 10 points left free on both sides.
                                      return Rect{-310, -H / 2 + 20, 620, H - 40};
                                  }},
                    PlacementCase{"StretchWidthTopPivot",
                                  640,
                                  960,
                                  {0, 1},
                                  {1, 1},
                                  {0.5f, 1},
                                  {0, -72},
                                  {0, 52},
                                  [](float H) {
                                      // Stretches in x, where a delta of 0 means full width. In y
                                      // the anchors coincide, so 52 is the height itself. With H =
                                      // 960 the top is at 408 and the bottom at 356.
                                      return Rect{-320, H / 2 - 72 - 52, 640, 52};
                                  }},
                    PlacementCase{"BottomLeftAnchorsCanvasSized",
                                  1080,
                                  2340,
                                  {0, 0},
                                  {0, 0},
                                  {0.5f, 0.5f},
                                  {320, 693.33333f},
                                  {640, 1386.6667f},
                                  [](float H) {
                                      // No stretching here: the size equals the canvas and the
                                      // centre is moved half a canvas from the bottom-left corner,
                                      // so the rect covers the canvas exactly.
                                      return Rect{-320, -H / 2, 640, H};
                                  }}),
    [](const testing::TestParamInfo<PlacementCase>& row) { return std::string(row.param.name); });

// A 640 x 960 screen with a camera and a canvas, built anew for each test. One canvas point is
// then one screen pixel, and the canvas edges lie at x -320 and 320, y -480 and 480.
class RectTransformTest : public testing::Test {
protected:
    void SetUp() override {
        engine.GetScreen().SetSize(640, 960);
        engine.CreateNode("Main Camera")->AddComponent<Camera>();
        canvas = Canvas::Create(engine);
    }
    // A null parent means the canvas. The node version of the parent is taken so that a node
    // without a RectTransform can be passed too.
    RectTransform* Make(std::string name, Node* parent = nullptr) {
        return RectTransform::Create(engine, std::move(name), parent ? parent : &canvas->GetNode());
    }
    Engine engine;
    Canvas* canvas = nullptr;
};

TEST_F(RectTransformTest, GetRectIsAroundThePivot) {
    RectTransform* rt = Make("A");
    rt->pivot = {0.25f, 1};
    rt->SetSizeDelta({200, 80});
    // The rect is given relative to the pivot: x is -0.25 x 200 = -50 and y is -1 x 80 = -80.
    Rect r = rt->GetRect();
    EXPECT_FLOAT_EQ(r.x, -50);
    EXPECT_FLOAT_EQ(r.y, -80);
    EXPECT_FLOAT_EQ(r.width, 200);
    EXPECT_FLOAT_EQ(r.height, 80);
}

TEST_F(RectTransformTest, SetSizeGivesTheSizeWhateverTheAnchors) {
    RectTransform* parent = Make("Parent");
    parent->SetSizeDelta({400, 300});
    RectTransform* child = Make("Child", &parent->GetNode());
    child->SetAnchors({0, 0}, {1, 0.5f});
    // The anchors span 400 x 150 of the parent, so the size delta must become 100 - 400 = -300 and
    // 100 - 150 = -50.
    child->SetSize({100, 100});
    EXPECT_EQ(child->Size(), Vec2(100, 100));
    EXPECT_EQ(child->SizeDelta(), Vec2(-300, -50));
}

TEST_F(RectTransformTest, AnchoredPositionAndLocalPositionStayInStepBothWays) {
    RectTransform* parent = Make("Parent");
    parent->SetSizeDelta({400, 300});
    RectTransform* child = Make("Child", &parent->GetNode());
    child->SetAnchors({1, 1}, {1, 1});  // hangs from the parent's top-right corner (200, 150)

    child->SetAnchoredPosition({-30, -40});
    EXPECT_EQ(child->GetNode().LocalPosition(), Vec3(170, 110, 0));

    // Writing the node's position must feed back into the anchored one: 100 - 200 = -100 and 0 -
    // 150 = -150. The z value has no anchored counterpart and has to survive both this and the
    // layout pass.
    child->GetNode().SetLocalPosition({100, 0, 5});
    EXPECT_EQ(child->AnchoredPosition(), Vec2(-100, -150));
    EXPECT_FLOAT_EQ(child->GetNode().LocalPosition().z, 5);
    engine.GetUi().LayoutNow();
    EXPECT_EQ(child->GetNode().LocalPosition(), Vec3(100, 0, 5));
}

TEST_F(RectTransformTest, WorldPositionMovesSurviveTheLayoutPass) {
    // A found spot's icon flies from a world marker to a UI slot.
    RectTransform* slot = Make("Slot");
    slot->SetAnchors({0, 1}, {0, 1});
    slot->SetAnchoredPosition({60, -100});
    RectTransform* icon = Make("Icon");
    Vec3 from{-1.5f, -2.0f, 0};
    // Read before a layout pass has run, so it relies on the setters above having already placed
    // the slot.
    Vec3 to = slot->GetNode().Position();
    icon->GetNode().SetPosition(from);
    EXPECT_NEAR(icon->GetNode().Position().x, from.x, 1e-5f);
    for (int i = 1; i <= 10; ++i) {
        icon->GetNode().SetPosition(from + (to - from) * (float(i) / 10.0f));
        engine.Step(1.0f / 60.0f);  // the layout pass runs each frame
        Vec3 expected = from + (to - from) * (float(i) / 10.0f);
        // A fatal check, so the loop stops at the first frame in which the layout pulls the icon
        // back.
        ASSERT_NEAR(icon->GetNode().Position().x, expected.x, 1e-4f) << "frame " << i;
        ASSERT_NEAR(icon->GetNode().Position().y, expected.y, 1e-4f) << "frame " << i;
    }
    // Arrived: in canvas terms it sits where the slot is.
    Vec2 slotInCanvas = canvas->WorldToCanvas(slot->WorldCenter());
    Vec2 iconInCanvas = canvas->WorldToCanvas(icon->WorldCenter());
    EXPECT_NEAR(iconInCanvas.x, slotInCanvas.x, 1e-2f);
    EXPECT_NEAR(iconInCanvas.y, slotInCanvas.y, 1e-2f);
    // The icon is still anchored to the canvas centre, so it holds the slot's place as an offset
    // from there: (-260, 380), not the slot's own (60, -100).
    EXPECT_NEAR(icon->AnchoredPosition().x, -320 + 60, 1e-2f);
    EXPECT_NEAR(icon->AnchoredPosition().y, 480 - 100, 1e-2f);
}

TEST_F(RectTransformTest, ScreenResizeMovesTopAnchoredElements) {
    RectTransform* bar = Make("TopBar");
    bar->SetAnchors({0, 1}, {1, 1});
    bar->pivot = {0.5f, 1};
    bar->SetSizeDelta({0, 72});
    engine.GetUi().LayoutNow();
    EXPECT_NEAR(CanvasRectOf(*canvas, *bar).YMax(), 480, 1e-3f);

    engine.GetScreen().SetSize(1080, 2340);
    // An ordinary frame, with no direct call to the layout, has to pick up the new screen size.
    // The top edge moves from 480 to about 693.33.
    engine.Step(1.0f / 60.0f);
    float H = 640.0f * 2340.0f / 1080.0f;
    Rect r = CanvasRectOf(*canvas, *bar);
    EXPECT_NEAR(r.YMax(), H / 2, 1e-2f);
    EXPECT_NEAR(r.width, 640, 1e-3f);
    EXPECT_NEAR(r.height, 72, 1e-3f);
}

TEST_F(RectTransformTest, ParentResizeReLaysStretchedChildrenAtOnce) {
    RectTransform* parent = Make("Parent");
    parent->SetSizeDelta({300, 200});
    RectTransform* child = Make("Child", &parent->GetNode());
    child->SetAnchors({0, 0}, {1, 0});
    child->pivot = {0.5f, 0};
    child->SetSizeDelta({-10, 30});
    // There is no layout call after this. The child's width must follow as 500 - 10 = 490, while
    // its height stays 30 because its two y anchors are the same.
    parent->SetSizeDelta({500, 400});
    EXPECT_EQ(child->Size(), Vec2(490, 30));
    // The bottom edge of the parent is now at -200 in its space.
    EXPECT_EQ(child->GetNode().LocalPosition(), Vec3(0, -200, 0));
}

TEST_F(RectTransformTest, PivotChangeKeepsTheAnchoredPosition) {
    RectTransform* rt = Make("A");
    rt->SetSizeDelta({100, 100});
    rt->SetAnchoredPosition({0, 0});
    // The pivot stays at the canvas centre and the rect moves around it: from -50..50 on both axes
    // to 0..100.
    rt->SetPivot({0, 0});
    EXPECT_EQ(rt->AnchoredPosition(), Vec2(0, 0));
    Rect r = CanvasRectOf(*canvas, *rt);
    EXPECT_NEAR(r.x, 0, 1e-3f);
    EXPECT_NEAR(r.y, 0, 1e-3f);
}

TEST_F(RectTransformTest, NodeWithoutRectParentUsesTheParentOrigin) {
    Node* plain = engine.CreateNode("Plain");
    RectTransform* rt = Make("UnderPlain", plain);
    // With no parent rect there is nothing to take a fraction of, so even a top-right anchor falls
    // on the parent's origin.
    rt->SetAnchors({1, 1}, {1, 1});
    rt->SetAnchoredPosition({5, 6});
    EXPECT_EQ(rt->GetNode().LocalPosition(), Vec3(5, 6, 0));
    EXPECT_EQ(rt->ParentRect(), Rect{});
}

TEST_F(RectTransformTest, WorldCornersFollowScaleAndMirror) {
    RectTransform* rt = Make("A");
    rt->SetSizeDelta({100, 50});
    rt->GetNode().SetLocalScale({2, 2, 1});
    Rect r = CanvasRectOf(*canvas, *rt);
    EXPECT_NEAR(r.width, 200, 1e-3f);
    EXPECT_NEAR(r.height, 100, 1e-3f);
    rt->GetNode().SetLocalEulerAngles({0, 180, 0});
    // Mirrored: the "bottom-left" corner is now on the right.
    auto corners = rt->GetWorldCorners();
    // Corner 3 is the element's own bottom-right, which the half turn brings to the left side.
    EXPECT_GT(canvas->WorldToCanvas(corners[0]).x, canvas->WorldToCanvas(corners[3]).x);
    Rect box = rt->WorldRect();
    // The camera shows 6 world units across 640 canvas points, so 200 points are 1.875 units.
    // Mirroring must not make this box's width negative.
    EXPECT_NEAR(box.width, 200 * 6.0f / 640.0f, 1e-4f);
}

}  // namespace
