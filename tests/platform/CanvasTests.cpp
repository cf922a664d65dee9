/*
 * Checks that the canvas is 640 units wide on any tested screen, lies exactly on the camera's view
 * and converts points between screen, canvas and world. Canvas coordinates start at the centre,
 * with a second pair of conversions that start at the bottom left. The fixture uses a tall screen
 * with a cut-out, from which the safe area follows. Sizes and corners are read after a layout
 * pass, and following a moved camera takes one engine step.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/world/Camera.h"

using namespace platform;

namespace {

// The expected height is 640 * height / width: 1080 x 2340 gives 1386.67, and 320 x 480 gives 960
// just as 640 x 960 does, since only the aspect ratio counts.
struct ScreenCase {
    int width, height;
    float canvasHeight;
};

class CanvasSizeTest : public testing::TestWithParam<ScreenCase> {};

TEST_P(CanvasSizeTest, IsSixHundredFortyWideAndScalesWithTheWidth) {
    const ScreenCase& c = GetParam();
    Engine engine;
    engine.GetScreen().SetSize(c.width, c.height);
    Camera* camera = engine.CreateNode("Main Camera")->AddComponent<Camera>();
    Canvas* canvas = Canvas::Create(engine);
    engine.GetUi().LayoutNow();

    EXPECT_FLOAT_EQ(canvas->Size().x, 640);
    EXPECT_NEAR(canvas->Size().y, c.canvasHeight, 1e-2f);
    RectTransform* rt = canvas->GetNode().GetRectTransform();
    ASSERT_NE(rt, nullptr);
    EXPECT_NEAR(rt->Size().y, c.canvasHeight, 1e-2f);
    // Laid on the camera's view: the canvas corners are the view corners.
    auto corners = rt->GetWorldCorners();
    Rect view = camera->ViewRect();
    // Corner 0 is the bottom left and corner 2 the top right.
    EXPECT_NEAR(corners[0].x, view.x, 1e-4f);
    EXPECT_NEAR(corners[0].y, view.y, 1e-4f);
    EXPECT_NEAR(corners[2].x, view.XMax(), 1e-4f);
    EXPECT_NEAR(corners[2].y, view.YMax(), 1e-4f);
    // 640 canvas units cover 6 world units, so one unit is 0.009375 in the world.
    EXPECT_NEAR(canvas->GetNode().LossyScale().x, 6.0f / 640.0f, 1e-7f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasSizeTest,
                         testing::Values(ScreenCase{640, 960, 960}, ScreenCase{1080, 2340, 1386.6667f},
                                         ScreenCase{1536, 2048, 853.3333f}, ScreenCase{320, 480, 960}));

class CanvasTest : public testing::Test {
protected:
    void SetUp() override {
        // The third argument is the height in pixels that the cut-out takes from the top of the
        // screen.
        engine.GetScreen().SetSize(1080, 2340, 90);
        camera = engine.CreateNode("Main Camera")->AddComponent<Camera>();
        canvas = Canvas::Create(engine);
    }
    Engine engine;
    Camera* camera = nullptr;
    Canvas* canvas = nullptr;
};

TEST_F(CanvasTest, ScreenAndCanvasPointsRoundTrip) {
    // The full canvas height, about 1386.67, so the top edge is at about 693.33 from the centre.
    const float H = 640.0f * 2340.0f / 1080.0f;
    // (540, 1170) is the middle of the screen and so the canvas origin.
    EXPECT_NEAR(canvas->ScreenToCanvas({540, 1170}).x, 0, 1e-3f);
    EXPECT_NEAR(canvas->ScreenToCanvas({540, 1170}).y, 0, 1e-3f);
    Vec2 topRight = canvas->ScreenToCanvas({1080, 2340});
    EXPECT_NEAR(topRight.x, 320, 1e-3f);
    EXPECT_NEAR(topRight.y, H / 2, 1e-2f);
    // Same scale but another origin: the top is at H here and at H / 2 above.
    Vec2 fromBottomLeft = canvas->ScreenToCanvasFromBottomLeft({1080, 2340});
    EXPECT_NEAR(fromBottomLeft.y, H, 1e-2f);
    for (Vec2 p : {Vec2(0, 0), Vec2(13, 2000), Vec2(1079, 1)}) {
        Vec2 back = canvas->CanvasToScreen(canvas->ScreenToCanvas(p));
        EXPECT_NEAR(back.x, p.x, 1e-2f);
        EXPECT_NEAR(back.y, p.y, 1e-2f);
        Vec2 back2 = canvas->CanvasFromBottomLeftToScreen(canvas->ScreenToCanvasFromBottomLeft(p));
        EXPECT_NEAR(back2.x, p.x, 1e-2f);
    }
}

TEST_F(CanvasTest, CanvasPointsAndWorldPointsAgreeWithTheCamera) {
    // A quarter of the way across and up, which is (-160, -346.67) on the canvas. Going through
    // the world must give the same point as the direct conversion.
    Vec2 screen{270, 585};
    Vec3 world = camera->ScreenToWorldPoint(Vec3(screen, 0));
    Vec2 fromWorld = canvas->WorldToCanvas(world);
    Vec2 fromScreen = canvas->ScreenToCanvas(screen);
    EXPECT_NEAR(fromWorld.x, fromScreen.x, 1e-2f);
    EXPECT_NEAR(fromWorld.y, fromScreen.y, 1e-2f);
    // 320 is the right edge of the canvas, half of the 6 unit view.
    Vec3 w = canvas->CanvasToWorld({320, 0});
    EXPECT_NEAR(w.x, 3.0f, 1e-5f);
}

TEST_F(CanvasTest, SafeAreaAndUnsafeHeight) {
    EXPECT_EQ(canvas->UnsafeHeightPixels(), 90);
    // Pixels become canvas units by the width ratio: 90 * 640 / 1080 = 53.33.
    EXPECT_NEAR(canvas->UnsafeHeight(), 90 * 640.0f / 1080.0f, 1e-4f);
    Rect safe = canvas->SafeArea();
    const float H = 640.0f * 2340.0f / 1080.0f;
    // 693.33 - 53.33 = 640. Only the top is cut; the bottom edge and the width stay those of the
    // whole canvas.
    EXPECT_NEAR(safe.YMax(), H / 2 - canvas->UnsafeHeight(), 1e-2f);
    EXPECT_NEAR(safe.y, -H / 2, 1e-2f);
    EXPECT_NEAR(safe.width, 640, 1e-3f);
}

TEST_F(CanvasTest, TopElementMovedDownByTheUnsafeHeightClearsTheCutOut) {
    // What the game's layouts do with a cut-out: anchored y minus the unsafe height.
    RectTransform* clock = RectTransform::Create(engine, "Clock", &canvas->GetNode());
    // Anchors and pivot all sit at the top centre, so an anchored y of 0 puts the clock's top edge
    // on the canvas's top edge. Lowering it by 53.33 then brings that edge to the safe area's
    // limit.
    clock->SetAnchors({0.5f, 1}, {0.5f, 1});
    clock->pivot = {0.5f, 1};
    clock->SetSizeDelta({200, 60});
    clock->SetAnchoredPosition({0, clock->AnchoredPosition().y - canvas->UnsafeHeight()});
    engine.GetUi().LayoutNow();
    // Corner 1 is the top left, so its y is the clock's upper edge.
    float top = canvas->WorldToCanvas(clock->GetWorldCorners()[1]).y;
    EXPECT_NEAR(top, canvas->SafeArea().YMax(), 1e-2f);
}

TEST_F(CanvasTest, FollowsTheCameraWhenItMoves) {
    camera->GetNode().SetPosition({2, -1, -10});
    engine.Step(1.0f / 60.0f);
    Vec3 p = canvas->GetNode().Position();
    EXPECT_NEAR(p.x, 2, 1e-6f);
    EXPECT_NEAR(p.y, -1, 1e-6f);
    // The canvas takes over the camera's x and y but not its depth of -10.
    EXPECT_NEAR(p.z, 0, 1e-6f);
}

// With no camera the canvas falls back to a view 6 units wide around the origin. On 640 x 960 that
// is 9 high, so the corner (320, 480) lands at (3, 4.5). No layout call is needed between creating
// the canvas and converting points.
TEST(CanvasWithoutCamera, LiesOnTheViewAtTheOrigin) {
    Engine engine;
    engine.GetScreen().SetSize(640, 960);
    Canvas* canvas = Canvas::Create(engine);
    Vec3 corner = canvas->CanvasToWorld({320, 480});
    EXPECT_NEAR(corner.x, 3.0f, 1e-5f);
    EXPECT_NEAR(corner.y, 4.5f, 1e-5f);
    EXPECT_EQ(Canvas::Find(engine), canvas);
}

}  // namespace
