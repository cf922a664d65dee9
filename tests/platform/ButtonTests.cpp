/*
 * Checks when a button turns touches into clicks. The fixture builds a scene through the harness,
 * and the tests feed finger events and advance frames so that the UI handles them before the
 * counters are read. A click needs the same finger to press and release over the same button, with
 * nothing covering it at either moment. The later tests change the scene in the middle of a press
 * or a click: buttons are destroyed, listeners added and another scene loaded.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "harness/Harness.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/world/Camera.h"

using namespace platform;

namespace {

// Two buttons side by side, an optional barrier over both, click counters.
class ButtonTest : public testing::Test {
protected:
    void SetUp() override {
        h.BuildScene([this](Engine& e) {
            e.CreateNode("Main Camera")->AddComponent<Camera>();
            canvas = Canvas::Create(e);
            a = MakeButton(e, "A", {-150, 0}, &clicksA);
            b = MakeButton(e, "B", {150, 0}, &clicksB);
            // Created after the buttons so that it lies above them: where siblings overlap, the
            // later one takes the touch.
            RectTransform* barrierRt = RectTransform::Create(e, "TouchBarrier", &canvas->GetNode());
            // Anchors at opposite corners with a zero size delta stretch the barrier over the
            // whole canvas.
            barrierRt->SetAnchors({0, 0}, {1, 1});
            barrierRt->SetSizeDelta({0, 0});
            // A fully transparent image still catches touches, which lets an invisible barrier
            // block the buttons.
            barrierRt->GetNode().AddComponent<Image>()->color = Color::Clear();
            barrier = &barrierRt->GetNode();
            // Starts inactive so that tests touch the buttons freely unless they raise it.
            barrier->SetActive(false);
        });
    }
    Button* MakeButton(Engine& e, std::string name, Vec2 at, int* counter) {
        RectTransform* rt = RectTransform::Create(e, std::move(name), &canvas->GetNode());
        rt->SetSizeDelta({120, 80});
        rt->SetAnchoredPosition(at);
        rt->GetNode().AddComponent<Image>();
        auto* button = rt->GetNode().AddComponent<Button>();
        // The listener keeps the raw pointer, so the counter must live as long as the button can
        // be clicked. The fixture's own members meet this.
        button->AddListener([counter] { ++*counter; });
        return button;
    }
    Vec2 Over(const Button* button) { return h.ScreenPointOf(button->GetNode()); }
    // The buttons are 80 high around y 0, so they end at y -40 and a point at y -300 misses both.
    Vec2 OffEverything() { return h.CanvasToScreen({0, -300}); }

    Harness h;
    Canvas* canvas = nullptr;
    Button* a = nullptr;
    Button* b = nullptr;
    Node* barrier = nullptr;
    int clicksA = 0, clicksB = 0;
};

// One row of the click table: where finger 0 goes down and up, the state of button A and the
// barrier, and the clicks that must result.
struct ClickCase {
    const char* name;
    bool pressOverA;
    bool releaseOverA;
    bool isInteractable;
    bool isBarrierUp;
    int expectedClicks;
};

// Test names and listings show the case by its name.
void PrintTo(const ClickCase& c, std::ostream* os) {
    *os << c.name;
}

class ButtonClickTable : public ButtonTest, public testing::WithParamInterface<ClickCase> {};

TEST_P(ButtonClickTable, ClicksOnlyOnReleaseOverTheSameButton) {
    const ClickCase& c = GetParam();
    a->interactable = c.isInteractable;
    barrier->SetActive(c.isBarrierUp);
    h.FingerDown(0, c.pressOverA ? Over(a) : OffEverything());
    h.AdvanceFrames(1);
    // Interactable is left out on purpose: a button that is not interactable still reports the
    // press and just does not click.
    EXPECT_EQ(a->IsPressed(), c.pressOverA && !c.isBarrierUp);
    // The move gets a frame of its own, so the count can be checked with the finger already at its
    // release point.
    h.FingerMove(0, c.releaseOverA ? Over(a) : OffEverything());
    h.AdvanceFrames(1);
    EXPECT_EQ(clicksA, 0) << "no click before the release";
    h.FingerUp(0, c.releaseOverA ? Over(a) : OffEverything());
    h.AdvanceFrames(1);
    EXPECT_EQ(clicksA, c.expectedClicks);
    EXPECT_FALSE(a->IsPressed());
    EXPECT_EQ(clicksB, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ButtonClickTable,
                         testing::Values(ClickCase{"PressAndReleaseOver", true, true, true, false, 1},
                                         ClickCase{"PressOverReleaseOff", true, false, true, false, 0},
                                         ClickCase{"PressOffReleaseOver", false, true, true, false, 0},
                                         ClickCase{"NotInteractable", true, true, false, false, 0},
                                         ClickCase{"CoveredByBarrier", true, true, true, true, 0}),
                         [](const testing::TestParamInfo<ClickCase>& row) {
                             // googletest accepts only letters, digits and underscores here, and
                             // each name must be unique within the suite.
                             return std::string(row.param.name);
                         });

TEST_F(ButtonTest, TapClicksOnce) {
    h.Tap(Over(a));
    EXPECT_EQ(clicksA, 1);
    EXPECT_TRUE(h.ClickButton("B"));
    EXPECT_EQ(clicksB, 1);
    EXPECT_EQ(clicksA, 1);
}

TEST_F(ButtonTest, DragOffAndBackStillClicks) {
    // The press survives the finger leaving the button; what counts is where it is when released.
    h.FingerDown(0, Over(a));
    h.AdvanceFrames(1);
    h.FingerMove(0, OffEverything());
    h.AdvanceFrames(1);
    h.FingerMove(0, Over(a));
    h.AdvanceFrames(1);
    h.FingerUp(0, Over(a));
    h.AdvanceFrames(1);
    EXPECT_EQ(clicksA, 1);
}

TEST_F(ButtonTest, PressOnOneReleaseOnAnotherClicksNeither) {
    h.Drag(Over(a), Over(b), 0.2f);
    EXPECT_EQ(clicksA, 0);
    EXPECT_EQ(clicksB, 0);
}

TEST_F(ButtonTest, ReleaseMustBeTheFingerThatPressed) {
    h.FingerDown(0, Over(a));
    h.AdvanceFrames(1);
    // Finger 1 lands off the button and then slides onto it, so its release over A has no matching
    // press. Finger 0 stays down throughout and must still be able to click afterwards.
    h.FingerDown(1, OffEverything());
    h.AdvanceFrames(1);
    h.FingerMove(1, Over(a));
    h.AdvanceFrames(1);
    h.FingerUp(1, Over(a));
    h.AdvanceFrames(1);
    EXPECT_EQ(clicksA, 0) << "finger 1 never pressed A";
    h.FingerUp(0, Over(a));
    h.AdvanceFrames(1);
    EXPECT_EQ(clicksA, 1);
}

TEST_F(ButtonTest, CanceledTouchNeverClicks) {
    h.FingerDown(0, Over(a));
    h.AdvanceFrames(1);
    // The finger is still over A, so only the cancel can explain the missing click and the cleared
    // press.
    h.GetInput().QueueFingerCancel(0);
    h.AdvanceFrames(2);
    EXPECT_EQ(clicksA, 0);
    EXPECT_FALSE(a->IsPressed());
}

TEST_F(ButtonTest, BarrierRaisedDuringThePressBlocksTheRelease) {
    h.FingerDown(0, Over(a));
    h.AdvanceFrames(1);
    // The release is tested against what lies under the finger at that moment, so the barrier
    // takes it although A was pressed first.
    barrier->SetActive(true);
    h.FingerUp(0, Over(a));
    h.AdvanceFrames(1);
    EXPECT_EQ(clicksA, 0);
}

TEST_F(ButtonTest, LabelOnTheButtonPassesTheTouchToIt) {
    RectTransform* label = RectTransform::Create(h.GetEngine(), "Label", &a->GetNode());
    label->SetSizeDelta({100, 40});
    // Makes the text a touch target too, so both children can stand between the finger and the
    // button.
    label->GetNode().AddComponent<Text>()->raycastTarget = true;
    RectTransform* icon = RectTransform::Create(h.GetEngine(), "Icon", &a->GetNode());
    icon->SetSizeDelta({20, 20});
    icon->GetNode().AddComponent<Image>();
    // The icon is the later child and is hit first. It has no button of its own, so the tap below
    // still reaches A above it in the tree.
    EXPECT_EQ(h.GetEngine().GetUi().Raycast(Over(a)), &icon->GetNode());
    h.Tap(Over(a));
    EXPECT_EQ(clicksA, 1);
}

TEST_F(ButtonTest, ListenerMayDestroyItsButtonAndLoadAScene) {
    h.RegisterScene("Other", [](Engine& e) { e.CreateNode("OtherRoot"); });
    // Runs after the counting listener from MakeButton, so the click is counted before the
    // button's node is destroyed. The rest of the click must cope with both the lost node and the
    // scene change.
    a->AddListener([this] {
        h.GetEngine().Destroy(&a->GetNode());
        h.GetEngine().LoadScene("Other");
    });
    h.Tap(Over(a));
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(h.GetEngine().ActiveSceneName(), "Other");
    EXPECT_EQ(h.Find("A"), nullptr);
}

TEST_F(ButtonTest, ButtonDestroyedWhilePressedIsForgotten) {
    h.FingerDown(0, Over(a));
    h.AdvanceFrames(1);
    h.GetEngine().Destroy(&a->GetNode());
    h.AdvanceFrames(1);
    // The place where A stood, written as numbers because Over(a) would read the destroyed button.
    h.FingerUp(0, h.CanvasToScreen({-150, 0}));
    h.AdvanceFrames(1);
    EXPECT_EQ(clicksA, 0);
}

TEST_F(ButtonTest, ListenersMayBeAddedWhileClicking) {
    // The first tap adds one inner listener, which does not run yet. The second tap runs that one,
    // giving 10, and adds another that again waits; running it at once would give 20.
    a->AddListener([this] { a->AddListener([this] { clicksB += 10; }); });
    h.Tap(Over(a));
    EXPECT_EQ(clicksB, 0) << "a listener added during a click waits for the next";
    h.Tap(Over(a));
    EXPECT_EQ(clicksB, 10);
}

}  // namespace
