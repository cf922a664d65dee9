/*
 * Checks the orthographic camera's size, its mapping between screen and world points, and the
 * choice of the main camera. With a fixed width the view spans 6 world units on any tested screen
 * and its half height follows the aspect ratio. Each size test sets the screen, adds a camera and
 * runs a layout before it reads the results.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/UiSystem.h"
#include "platform/world/Camera.h"

using namespace platform;

namespace {

// The expected half height is 3 * height / width: 1080 x 2340 gives 3 * 2.1667 = 6.5.
struct CameraCase {
    int width, height;
    float halfHeight;
};

class CameraScreens : public testing::TestWithParam<CameraCase> {};

TEST_P(CameraScreens, IsSixUnitsWideAndRoundTrips) {
    const CameraCase& c = GetParam();
    Engine engine;
    engine.GetScreen().SetSize(c.width, c.height);
    Node* node = engine.CreateNode("Main Camera");
    // Off the origin, so that a conversion which ignores the camera's position fails.
    node->SetPosition({1.5f, -2, -10});
    Camera* camera = node->AddComponent<Camera>();
    engine.GetUi().LayoutNow();

    EXPECT_NEAR(camera->orthographicSize, c.halfHeight, 1e-4f);
    EXPECT_NEAR(camera->ViewWidth(), 6, 1e-4f);
    Vec3 bottomLeft = camera->ScreenToWorldPoint({0, 0, 0});
    Vec3 topRight = camera->ScreenToWorldPoint({float(c.width), float(c.height), 10});
    EXPECT_NEAR(bottomLeft.x, 1.5f - 3, 1e-4f);
    EXPECT_NEAR(bottomLeft.y, -2 - c.halfHeight, 1e-4f);
    EXPECT_NEAR(topRight.x, 1.5f + 3, 1e-4f);
    EXPECT_NEAR(topRight.y, -2 + c.halfHeight, 1e-4f);
    EXPECT_NEAR(topRight.z, 0, 1e-5f);  // 10 in front of a camera at z -10

    // Two screen corners or edges and two inner points; x and y are in pixels, hence the wider
    // tolerance than for the depth.
    for (Vec2 p : {Vec2(0, 0), Vec2(17.5f, 300), Vec2(float(c.width), 1), Vec2(321, float(c.height) - 3)}) {
        Vec3 world = camera->ScreenToWorldPoint(Vec3(p, 10));
        Vec3 back = camera->WorldToScreenPoint(world);
        EXPECT_NEAR(back.x, p.x, 1e-2f);
        EXPECT_NEAR(back.y, p.y, 1e-2f);
        EXPECT_NEAR(back.z, 10, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraScreens,
                         testing::Values(CameraCase{640, 960, 4.5f}, CameraCase{1080, 2340, 6.5f},
                                         CameraCase{1536, 2048, 4.0f}));

TEST(Camera, FreeSizeWhenWidthIsNotFixed) {
    Engine engine;
    engine.GetScreen().SetSize(640, 960);
    Camera* camera = engine.CreateNode("Cam")->AddComponent<Camera>();
    camera->isWidthFixed = false;
    camera->orthographicSize = 2;
    engine.GetUi().LayoutNow();
    EXPECT_FLOAT_EQ(camera->orthographicSize, 2);
    // The size is half the height, so the view is 4 high and 4 * 640 / 960 = 2.667 wide.
    EXPECT_NEAR(camera->ViewWidth(), 4 * 640.0f / 960.0f, 1e-5f);
    EXPECT_NEAR(camera->ScreenToWorldPoint({640, 960, 0}).y, 2, 1e-5f);
}

// Order follows the node tree: Off, then Disabled and Wanted under Root, then Later. Off is
// skipped while its node is inactive and Disabled while its component is off, which leaves Wanted.
// Once Off is active again it wins, so the answer must not be kept from an earlier call.
TEST(Camera, MainIsTheFirstActiveEnabledCamera) {
    Engine engine;
    EXPECT_EQ(Camera::Main(engine), nullptr);
    Node* off = engine.CreateNode("Off");
    Camera* inactive = off->AddComponent<Camera>();
    off->SetActive(false);
    Node* root = engine.CreateNode("Root");
    Camera* disabled = root->CreateChild("Disabled")->AddComponent<Camera>();
    disabled->enabled = false;
    Camera* wanted = root->CreateChild("Wanted")->AddComponent<Camera>();
    engine.CreateNode("Later")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(engine), wanted);
    off->SetActive(true);
    EXPECT_EQ(Camera::Main(engine), inactive);
}

}  // namespace
