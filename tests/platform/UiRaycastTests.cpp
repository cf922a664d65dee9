/*
 * Checks which UI element a touch point lands on, which is the topmost active raycast target
 * covering it. The fixture sets the screen size, adds a camera and a canvas, and Hit converts a
 * canvas point to a screen point before asking the UiSystem. The tests change order, activity,
 * scale, rotation, masks or canvas sorting and query again at once, so a raycast must see the
 * current state without a frame in between. The pointer test is the exception: its touches are
 * queued and take effect when the engine steps.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/device/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/world/Camera.h"

using namespace platform;

namespace {

class UiRaycastTest : public testing::Test {
protected:
    void SetUp() override {
        engine.GetScreen().SetSize(640, 960);
        engine.CreateNode("Main Camera")->AddComponent<Camera>();
        canvas = Canvas::Create(engine);
    }
    // An image of the given size centred at a canvas point.
    Image* MakeImage(std::string name, Vec2 at, Vec2 size, Node* parent = nullptr) {
        // Without a parent the image hangs on the canvas. With one, the point counts from that
        // parent's centre.
        RectTransform* rt =
            RectTransform::Create(engine, std::move(name), parent ? parent : &canvas->GetNode());
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(at);
        return rt->GetNode().AddComponent<Image>();
    }
    Image* MakeBarrier() {
        RectTransform* rt = RectTransform::Create(engine, "TouchBarrier", &canvas->GetNode());
        // Anchors at opposite corners with no extra size make the barrier exactly as large as the
        // canvas.
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({0, 0});
        auto* image = rt->GetNode().AddComponent<Image>();
        // Fully transparent, yet still a raycast target: what blocks a touch is the flag and the
        // rect, not what can be seen.
        image->color = Color::Clear();
        return image;
    }
    Node* Hit(Vec2 canvasPoint) { return engine.GetUi().Raycast(canvas->CanvasToScreen(canvasPoint)); }

    Engine engine;
    Canvas* canvas = nullptr;
};

TEST_F(UiRaycastTest, FindsTheElementUnderThePoint) {
    Image* a = MakeImage("A", {-100, 0}, {100, 100});
    EXPECT_EQ(Hit({-100, 0}), &a->GetNode());
    // The image spans x -150..-50 and y -50..50, so this point is one unit inside two edges, and
    // -151 below is one unit outside.
    EXPECT_EQ(Hit({-149, 49}), &a->GetNode());
    EXPECT_EQ(Hit({-151, 0}), nullptr);
    EXPECT_EQ(Hit({100, 0}), nullptr);
}

TEST_F(UiRaycastTest, TransparentBarrierBlocksEverythingUnderIt) {
    Image* button = MakeImage("Button", {0, 0}, {100, 100});
    Image* barrier = MakeBarrier();
    EXPECT_EQ(Hit({0, 0}), &barrier->GetNode());
    EXPECT_EQ(Hit({300, -470}), &barrier->GetNode());  // anywhere on screen
    // RaycastAll gives the whole stack under the point, topmost first, so its first entry agrees
    // with Hit.
    auto all = engine.GetUi().RaycastAll(canvas->CanvasToScreen({0, 0}));
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], &barrier->GetNode());
    EXPECT_EQ(all[1], &button->GetNode());

    // Three separate switches let touches through: an inactive node, a disabled component and a
    // cleared raycastTarget. Each is turned back on before the next is tried, so each is tested
    // alone.
    barrier->GetNode().SetActive(false);
    EXPECT_EQ(Hit({0, 0}), &button->GetNode());
    barrier->GetNode().SetActive(true);
    barrier->enabled = false;
    EXPECT_EQ(Hit({0, 0}), &button->GetNode());
    barrier->enabled = true;
    barrier->raycastTarget = false;
    EXPECT_EQ(Hit({0, 0}), &button->GetNode());
}

TEST_F(UiRaycastTest, LaterSiblingsAndChildrenAreAbove) {
    // First spans x -100..100 and Second -50..150. They overlap at 0, while -80 lies in First
    // alone and 120 in Second alone.
    Image* first = MakeImage("First", {0, 0}, {200, 200});
    Image* second = MakeImage("Second", {50, 0}, {200, 200});
    EXPECT_EQ(Hit({0, 0}), &second->GetNode());
    Image* child = MakeImage("Child", {0, 0}, {20, 20}, &first->GetNode());
    EXPECT_EQ(Hit({0, 0}), &second->GetNode()) << "a later sibling covers the earlier one's children";
    EXPECT_EQ(Hit({-80, 0}), &first->GetNode());
    // Moving First to the end lifts its whole subtree above Second. The child spans x -10..10, so
    // 0 now hits it and 20 hits First beside it.
    first->GetNode().SetAsLastSibling();
    EXPECT_EQ(Hit({0, 0}), &child->GetNode());
    EXPECT_EQ(Hit({20, 0}), &first->GetNode());
    EXPECT_EQ(Hit({120, 0}), &second->GetNode());
}

TEST_F(UiRaycastTest, InactiveParentHidesItsSubtree) {
    Image* parent = MakeImage("Parent", {0, 0}, {200, 200});
    Image* child = MakeImage("Child", {0, 0}, {50, 50}, &parent->GetNode());
    EXPECT_EQ(Hit({0, 0}), &child->GetNode());
    // The child's own active flag is untouched; an inactive ancestor is enough to take it out of
    // the raycast.
    parent->GetNode().SetActive(false);
    EXPECT_EQ(Hit({0, 0}), nullptr);
}

TEST_F(UiRaycastTest, FollowsScaleTurnsAndMirrors) {
    Image* a = MakeImage("A", {0, 0}, {100, 100});
    // Twice the width about the centre spans x -100..100, so 90 hits although it lies outside the
    // unscaled rect.
    a->GetNode().SetLocalScale({2, 1, 1});
    EXPECT_EQ(Hit({90, 0}), &a->GetNode());
    a->GetNode().SetLocalScale({0, 0, 1});  // popping in from nothing
    EXPECT_EQ(Hit({0, 0}), nullptr);
    a->GetNode().SetLocalScale({1, 1, 1});
    a->GetNode().GetRectTransform()->SetPivot({0, 0.5f});  // the rect now spans x 0..100
    EXPECT_EQ(Hit({60, 0}), &a->GetNode());
    a->GetNode().SetLocalEulerAngles({0, 180, 0});  // a flipped bubble spans -100..0
    EXPECT_EQ(Hit({-60, 0}), &a->GetNode());
    EXPECT_EQ(Hit({60, 0}), nullptr);
    a->GetNode().GetRectTransform()->SetPivot({0.5f, 0.5f});
    // Turned a quarter about y, the rect has no width left on screen, so even its centre has to
    // miss.
    a->GetNode().SetLocalEulerAngles({0, 90, 0});  // edge-on mid-flip
    EXPECT_EQ(Hit({0, 0}), nullptr);
    // The corners of the turned square lie 50 * sqrt(2), about 70.7, from the centre along the
    // axes, so 65 is inside. The point (45, 45) was inside the upright square but now lies beyond
    // a slanted edge, as 45 + 45 is more than 70.7.
    a->GetNode().SetLocalEulerAngles({0, 0, 45});
    EXPECT_EQ(Hit({0, 65}), &a->GetNode());  // the turned square's top corner
    EXPECT_EQ(Hit({45, 45}), nullptr);
}

TEST_F(UiRaycastTest, TextsBlockOnlyWhenAsked) {
    Image* under = MakeImage("Under", {0, 0}, {200, 200});
    RectTransform* label = RectTransform::Create(engine, "Label", &canvas->GetNode());
    label->SetSizeDelta({200, 200});
    Text* text = label->GetNode().AddComponent<Text>();
    // The label is the later sibling and lies on top, but a text does not take touches by default,
    // so the image below gets them.
    EXPECT_EQ(Hit({0, 0}), &under->GetNode());
    text->raycastTarget = true;
    EXPECT_EQ(Hit({0, 0}), &label->GetNode());
}

TEST_F(UiRaycastTest, HigherSortingOrderCanvasIsAbove) {
    Image* low = MakeImage("Low", {0, 0}, {100, 100});
    Canvas* overlay = Canvas::Create(engine);
    overlay->GetNode().SetName("Overlay");
    RectTransform* rt = RectTransform::Create(engine, "High", &overlay->GetNode());
    Image* high = rt->GetNode().AddComponent<Image>();
    // Neither canvas has been given a sorting order yet, and the one made later wins.
    EXPECT_EQ(Hit({0, 0}), &high->GetNode());
    overlay->sortingOrder = -1;
    EXPECT_EQ(Hit({0, 0}), &low->GetNode());
}

TEST_F(UiRaycastTest, PointerOverUiForTheCurrentTouches) {
    MakeImage("Panel", {0, 0}, {100, 100});
    Input& input = engine.GetInput();
    input.QueueFingerDown(0, canvas->CanvasToScreen({0, 0}));
    // The panel spans -50..50 both ways, so finger 3 starts outside it while finger 0 starts on
    // it.
    input.QueueFingerDown(3, canvas->CanvasToScreen({200, 200}));
    engine.Step(1.0f / 60.0f);
    EXPECT_TRUE(engine.GetUi().IsPointerOverUI());
    EXPECT_TRUE(engine.GetUi().IsPointerOverUI(0));
    EXPECT_FALSE(engine.GetUi().IsPointerOverUI(3));
    EXPECT_FALSE(engine.GetUi().IsPointerOverUI(7));  // no such finger

    input.QueueFingerUp(0, canvas->CanvasToScreen({0, 0}));
    engine.Step(1.0f / 60.0f);
    EXPECT_TRUE(engine.GetUi().IsPointerOverUI(0));  // the frame it ends in still counts
    engine.Step(1.0f / 60.0f);
    EXPECT_FALSE(engine.GetUi().IsPointerOverUI(0));
    // Finger 3 is still down but off the panel, so the form without a finger id, which asks about
    // any touch, also says no.
    EXPECT_FALSE(engine.GetUi().IsPointerOverUI());
}

TEST_F(UiRaycastTest, ItemsScrolledOutOfAMaskedFrameAreNotHit) {
    RectTransform* frame = RectTransform::Create(engine, "Frame", &canvas->GetNode());
    frame->SetSizeDelta({200, 200});
    RectMask2D* mask = frame->GetNode().AddComponent<RectMask2D>();
    // The item spans y 50..150 and the frame ends at y 100. So 70 lies in both, while 130 lies in
    // the item but is cut off by the mask.
    Image* item = MakeImage("Item", {0, 100}, {100, 100}, &frame->GetNode());  // half out at the top
    EXPECT_EQ(Hit({0, 70}), &item->GetNode());
    EXPECT_EQ(Hit({0, 130}), nullptr) << "outside the frame the item does not show";
    mask->enabled = false;
    EXPECT_EQ(Hit({0, 130}), &item->GetNode());
}

TEST_F(UiRaycastTest, DrawOrderListsActiveNodesParentsFirst) {
    Image* a = MakeImage("A", {0, 0}, {10, 10});
    Image* b = MakeImage("B", {0, 0}, {10, 10});
    Image* a1 = MakeImage("A1", {0, 0}, {10, 10}, &a->GetNode());
    Image* hidden = MakeImage("Hidden", {0, 0}, {10, 10});
    hidden->GetNode().SetActive(false);
    auto order = engine.GetUi().DrawOrder();
    // Depth first: A1 comes straight after its parent A and before B, although it was made after
    // B. The canvas's own node is listed too, and the inactive one is left out.
    std::vector<Node*> expected{&canvas->GetNode(), &a->GetNode(), &a1->GetNode(), &b->GetNode()};
    EXPECT_EQ(order, expected);
}

}  // namespace
