/*
 * Checks the ui helpers that build nodes, panels, labels and buttons from a placement and a style.
 * The harness builds a scene with a camera, a canvas and one parent panel, and the tests hang
 * their nodes on that panel. Button tests send taps at screen points, advance time and look at the
 * click count and the node's scale. Placement tests run once per table row, comparing the node's
 * rect with worked numbers and then resizing the parent to see what follows it.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "harness/Harness.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiKit.h"
#include "platform/world/Camera.h"
#include "platform/world/Sprite.h"

using namespace platform;

namespace {

class UiKitTest : public testing::Test {
protected:
    // A 640 x 960 canvas with a 400 x 300 parent panel at (20, 40).
    void SetUp() override {
        // The scene callback stores the parent's transform in the fixture, so MakeButton and the
        // test bodies can add nodes under it.
        h.BuildScene([this](Engine& e) {
            e.CreateNode("Main Camera")->AddComponent<Camera>();
            Canvas* canvas = Canvas::Create(e);
            parent = ui::AddPanel(&canvas->GetNode(), "Parent", ui::Centre({20, 40}, {400, 300}), nullptr,
                                  {.color = Color::Black()})
                         ->GetNode()
                         .GetRectTransform();
        });
    }
    // A button over the parent's centre whose handler counts and records the
    // node's scale at the moment it runs.
    Button* MakeButton(const ui::Punch& punch) {
        // Panels let touches through unless asked, so the style turns raycasts on for the button's
        // art.
        Image* art = ui::AddPanel(&parent->GetNode(), "Button", ui::Centre({0, 0}, {120, 80}), nullptr,
                                  {.isRaycastTarget = true});
        return ui::AddButton(
            &art->GetNode(), [this] { ++clicks; }, punch);
    }

    Harness h;
    RectTransform* parent = nullptr;
    int clicks = 0;
};

TEST_F(UiKitTest, ButtonPunchesWhenPressedAndFiresItsHandler) {
    Button* button = MakeButton({});
    Node& node = button->GetNode();
    h.Tap(h.ScreenPointOf(node));
    EXPECT_EQ(clicks, 1);
    // Mid-punch the scale is off 1; after the punch's half second it is back.
    h.AdvanceSeconds(0.1f);
    EXPECT_GT(std::abs(node.LocalScale().x - 1), 0.01f);
    EXPECT_FLOAT_EQ(node.LocalScale().z, 1);
    // 0.1 + 0.6 seconds is past the half second of the punch, so the scale has had time to settle.
    h.AdvanceSeconds(0.6f);
    EXPECT_NEAR(node.LocalScale().x, 1, 1e-4f);
    EXPECT_NEAR(node.LocalScale().y, 1, 1e-4f);
}

TEST_F(UiKitTest, APressDuringAPunchStartsItAgainFromScaleOne) {
    Button* button = MakeButton({});
    Node& node = button->GetNode();
    h.Tap(h.ScreenPointOf(node));
    h.AdvanceSeconds(0.1f);
    // If the second punch took the scale it found as its rest value, quick taps could leave a
    // button permanently bigger.
    node.SetLocalScale({3, 3, 1});  // as if something else had grown it
    h.Tap(h.ScreenPointOf(node));
    EXPECT_EQ(clicks, 2);
    h.AdvanceSeconds(0.6f);
    EXPECT_NEAR(node.LocalScale().x, 1, 1e-4f) << "the second punch ends at 1, not at 3";
}

TEST_F(UiKitTest, ButtonWithoutPunchKeepsItsScale) {
    Button* button = MakeButton(ui::NoPunch());
    Node& node = button->GetNode();
    h.FingerDown(0, h.ScreenPointOf(node));
    h.AdvanceFrames(1);
    h.FingerUp(0, h.ScreenPointOf(node));
    // Looks at the scale after each frame, because a punch returns to 1 and one check at the end
    // could miss it.
    for (int i = 0; i < 20; ++i) {
        h.AdvanceFrames(1);
        EXPECT_FLOAT_EQ(node.LocalScale().x, 1);
    }
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiKitTest, AButtonDestroyedByItsHandlerDoesNotPunch) {
    Image* art = ui::AddPanel(&parent->GetNode(), "Button", ui::Centre({0, 0}, {120, 80}), nullptr,
                              {.isRaycastTarget = true});
    Engine& e = h.GetEngine();
    Node* node = &art->GetNode();
    // The handler counts first and destroys last, so it touches none of its captures after asking
    // for the node that carries the button to go.
    ui::AddButton(node, [&e, node, this] {
        ++clicks;
        e.Destroy(node);
    });
    h.Tap(h.ScreenPointOf(*node));
    h.AdvanceSeconds(0.6f);  // under the sanitizers a tween on the dead node would show
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(h.Find("Button"), nullptr);
}

// One row of the placement table. The name also becomes the last part of the test's name, and the
// expected rect holds for the parent's first size of 400 x 300.
struct PlaceCase {
    const char* name;
    ui::Place place;
    Rect expected;  // in the parent's local canvas units (origin at its pivot, the centre)
};

// GoogleTest finds this overload by the argument's type and prints the row's name in messages
// instead of its raw bytes.
void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.name;
}

// Takes the scene and the parent panel from UiKitTest and the table row from WithParamInterface,
// so a test body can use both.
class UiKitPlaces : public UiKitTest, public testing::WithParamInterface<PlaceCase> {};

TEST_P(UiKitPlaces, NodeCoversTheExpectedRectOfItsParent) {
    const PlaceCase& c = GetParam();
    RectTransform* rt = ui::AddNode(&parent->GetNode(), "Placed", c.place);
    h.AdvanceFrames(1);
    // The rect is relative to the node's own pivot. Adding the local position below gives parent
    // units, so rows with different pivots compare alike. For the pinned top left row, x is -200 +
    // 14 = -186.
    const Rect own = rt->GetRect();
    const Vec3 at = rt->GetNode().LocalPosition();
    EXPECT_NEAR(at.x + own.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(at.y + own.y, c.expected.y, 1e-3f);
    EXPECT_NEAR(own.width, c.expected.width, 1e-3f);
    EXPECT_NEAR(own.height, c.expected.height, 1e-3f);

    // Stretched nodes follow their parent; centred and pinned ones keep their size.
    const bool isStretchedX = c.place.anchorMin.x != c.place.anchorMax.x;
    // The parent grows by 100 in width only. The stretched rows in the table have anchors across
    // the full width, so they gain all 100; a row stretched over part of it would gain only its
    // share and need another expected value here.
    parent->SetSizeDelta({500, 300});
    h.AdvanceFrames(1);
    EXPECT_NEAR(rt->GetRect().width, c.expected.width + (isStretchedX ? 100 : 0), 1e-3f);
}

// The parent spans x -200..200, y -150..150.
const PlaceCase kPlaces[] = {
    {"Centre", ui::Centre({10, -20}, {60, 40}), {10 - 30, -20 - 20, 60, 40}},
    {"StretchCoversTheParent", ui::Stretch(), {-200, -150, 400, 300}},
    {"StretchWithInset", ui::Stretch({12, 8}), {-188, -142, 376, 284}},
    {"TopStrip", ui::TopStrip(50), {-200, 100, 400, 50}},
    {"TopStripBelowTheEdge", ui::TopStrip(50, 30), {-200, 70, 400, 50}},
    {"BottomStrip", ui::BottomStrip(40, 10), {-200, -140, 400, 40}},
    {"PinnedTopLeftByItsLeftMiddle",
     ui::Pinned({0, 1}, {0, 0.5f}, {14, -36}, {52, 52}),
     {-200 + 14, 150 - 36 - 26, 52, 52}},
    {"PinnedRightByItsRightEdge",
     ui::Pinned({1, 0.5f}, {1, 0.5f}, {-5, 0}, {80, 20}),
     {200 - 5 - 80, -10, 80, 20}},
};

// The lambda names each instance after its row. GoogleTest wants these names unique and made of
// letters, digits and underscores, so a new row's name must not contain spaces.
INSTANTIATE_TEST_SUITE_P(Kit, UiKitPlaces, testing::ValuesIn(kPlaces),
                         [](const testing::TestParamInfo<PlaceCase>& row) { return row.param.name; });

TEST_F(UiKitTest, StylesReachTheComponents) {
    Text* label = ui::AddLabel(&parent->GetNode(), "Label", ui::Stretch(), "hello",
                               {.fontSize = 31, .color = Color::Black(), .isBold = true, .isSerif = true});
    EXPECT_EQ(label->text, "hello");
    EXPECT_FLOAT_EQ(label->fontSize, 31);
    // The style above names no alignment, so this pins the default.
    EXPECT_EQ(label->alignment, TextAlignment::MiddleCenter);
    EXPECT_TRUE(label->isBold && label->isSerif);

    // The texture is twice as wide as high while the panel is square, so keeping the aspect
    // matters: filling the 10 x 10 rect would distort it.
    auto sprite = Sprite::FromTexture(Texture::Solid(4, 2, Color::White(), "s"));
    Image* fitted = ui::AddPanel(&parent->GetNode(), "Fitted", ui::Centre({0, 0}, {10, 10}), sprite);
    EXPECT_TRUE(fitted->preserveAspect);
    EXPECT_FALSE(fitted->raycastTarget) << "decoration lets touches through";
    Image* flat = ui::AddPanel(&parent->GetNode(), "Flat", ui::Stretch(), nullptr, {.isRaycastTarget = true});
    EXPECT_FALSE(flat->preserveAspect) << "a flat colour fills its rect";
    EXPECT_TRUE(flat->raycastTarget);
}

}  // namespace
