/*
 * Checks what one press of the back key does to a stack of open windows. The first tests build a
 * bare scene with probe windows, set their state flags by hand and read back the counters and the
 * stack's own fields, so each rule shows without animations. The later ones boot a playable stage
 * and drive its actual windows, where opening and closing take time and hold a pause count. In
 * both, a press goes through the harness, and the topmost entry still open decides what happens.
 */
#include <gtest/gtest.h>

#include "harness/Harness.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "windows/BackKeyControl.h"
#include "windows/WindowFixture.h"

using namespace windowstest;
using platform::Node;

namespace {

// A window that only has the flags and counts the stack's actions.
struct ProbeWindow : GameWindow {
    // Close leaves isOpen as it was, so when an entry disappears after a press, the stack removed
    // it itself and did not merely notice a closed window.
    int closes = 0, leaves = 0;
    void Close() override { ++closes; }
    void ClickReturnMainMenu() override { ++leaves; }
};

// A menu-like scene of our own: a window stack with its quit message and two probe windows.
struct MenuScene {
    Harness h;
    BackKeyControl* stack = nullptr;
    ProbeWindow* a = nullptr;
    ProbeWindow* b = nullptr;
    Node* endWindow = nullptr;

    explicit MenuScene(bool isStageSelect = true) {
        // The builder fills the pointers below, so they are only valid once the scene has been
        // built; isStageSelect is captured by value.
        h.BuildScene([this, isStageSelect](platform::Engine& e) {
            auto* canvas = platform::Canvas::Create(e);
            auto* rt = platform::RectTransform::Create(e, "EndWindow", &canvas->GetNode());
            // Anchored to the top edge by its own bottom edge, the message sits just above the
            // canvas at y 0, and a negative y brings it into view.
            rt->SetAnchors({0.5f, 1}, {0.5f, 1});
            rt->SetPivot({0.5f, 0});
            endWindow = &rt->GetNode();
            stack = e.CreateNode("BackKeyControl")->AddComponent<BackKeyControl>();
            stack->isStageSelect = isStageSelect;
            stack->endWindow = endWindow;
            a = e.CreateNode("A")->AddComponent<ProbeWindow>();
            b = e.CreateNode("B")->AddComponent<ProbeWindow>();
        });
    }
    float EndY() { return endWindow->GetRectTransform()->AnchoredPosition().y; }
};

}  // namespace

TEST(WindowStack, AddingAListedWindowAtAnyDepthChangesNothing) {
    MenuScene m;
    m.stack->Add(*m.a, WindowKind::Episode);
    m.stack->Add(*m.b, WindowKind::Option);
    // Any nonzero count would do: it makes an unwanted reset by the two repeated adds visible.
    m.stack->GameEndCount = 3;
    // The kind differs from the stored one on purpose, so overwriting the entry would be caught as
    // well as adding a second.
    m.stack->Add(*m.a, WindowKind::Language);  // at the bottom
    m.stack->Add(*m.b, WindowKind::Language);  // on top
    ASSERT_EQ(m.stack->listWindows.size(), 2u);
    EXPECT_EQ(m.stack->listWindows[0].kind, WindowKind::Episode);
    EXPECT_EQ(m.stack->listWindows[1].kind, WindowKind::Option);
    EXPECT_EQ(m.stack->GameEndCount, 3);
    // A new window resets the count.
    auto* c = m.h.GetEngine().CreateNode("C")->AddComponent<ProbeWindow>();
    m.stack->Add(*c, WindowKind::Option);
    EXPECT_EQ(m.stack->GameEndCount, 0);
}

TEST(WindowStack, TheKeyWaitsForAMovingWindowAndActsOnASettledOne) {
    struct Case {
        const char* name;
        bool isOpen, isLoadComplete;
        WindowKind kind;
        int closes, leaves;
        std::size_t left;
    };
    // The last column counts from two entries: a window still moving keeps both, an acted-on one
    // leaves 1, and a closed one on top takes the one below with it, leaving 0.
    const Case cases[] = {
        {"still opening: nothing", true, false, WindowKind::Option, 0, 0, 2},
        {"open Option: Close", true, true, WindowKind::Option, 1, 0, 1},
        {"open Episode: Close", true, true, WindowKind::Episode, 1, 0, 1},
        {"open Clear: leaves", true, true, WindowKind::Clear, 0, 1, 1},
        {"open Over: leaves", true, true, WindowKind::Over, 0, 1, 1},
        // Closed by its own button: dropped, and the window below acts.
        {"closed: dropped, the one below closes", false, false, WindowKind::Option, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuScene m;
        // With the lower window ready to close, only the state of the top one decides whether the
        // press gets through to it.
        m.a->isOpen = m.a->isLoadComplete = true;  // below: settled
        m.stack->Add(*m.a, WindowKind::Language);
        m.stack->Add(*m.b, c.kind);
        m.b->isOpen = c.isOpen;
        m.b->isLoadComplete = c.isLoadComplete;
        m.h.PressBack();
        EXPECT_EQ(m.b->closes, c.closes);
        EXPECT_EQ(m.b->leaves, c.leaves);
        // The lower window may close only when the top one was already closed; otherwise one press
        // would act twice.
        EXPECT_EQ(m.a->closes, c.isOpen ? 0 : 1);
        EXPECT_EQ(m.stack->listWindows.size(), c.left);
        EXPECT_FALSE(m.h.GetEngine().IsQuitRequested());
        EXPECT_FALSE(m.stack->isShowEndWindow) << "a press spent on the stack never asks to quit";
    }
}

TEST(WindowStack, TheMenuAsksBeforeQuittingForTwoSeconds) {
    struct Case {
        const char* name;
        float secondPressAfter;
        bool isQuit;
    };
    // The message lasts two seconds: a second press at 1.9 s still confirms, while at 2.2 s it
    // counts as a first press again.
    const Case cases[] = {
        {"0.2 s: quits", 0.2f, true},
        {"1.0 s: quits", 1.0f, true},
        {"1.9 s: quits", 1.9f, true},
        {"2.2 s: shows the message again", 2.2f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuScene m;
        m.h.PressBack();
        EXPECT_TRUE(m.stack->isShowEndWindow);
        EXPECT_FALSE(m.h.GetEngine().IsQuitRequested());
        m.h.AdvanceSeconds(0.5f);
        EXPECT_NEAR(m.EndY(), -250.0f, 1.0f);
        m.h.AdvanceSeconds(c.secondPressAfter - 0.5f);
        m.h.PressBack();
        EXPECT_EQ(m.h.GetEngine().IsQuitRequested(), c.isQuit);
        if (!c.isQuit) {
            EXPECT_TRUE(m.stack->isShowEndWindow);
            // A count of 1, not 2, shows that the expired question was forgotten before this
            // press.
            EXPECT_EQ(m.stack->GameEndCount, 1);
        }
    }
}

TEST(WindowStack, AnEmptiedListInTheMenuDoesNotStartTheQuestion) {
    MenuScene m;
    m.stack->Add(*m.a, WindowKind::Episode);  // closed by its own controls
    // Dropping the stale entry uses up this press in the menu, even though the list ends empty; in
    // the stage the same situation opens the options at once.
    m.h.PressBack();
    EXPECT_TRUE(m.stack->listWindows.empty());
    EXPECT_FALSE(m.stack->isShowEndWindow);
    EXPECT_EQ(m.stack->GameEndCount, 0);
}

TEST(WindowStack, AnInactiveStackIgnoresTheKey) {
    MenuScene m;
    m.stack->SetActive(false);
    m.a->isOpen = m.a->isLoadComplete = true;
    m.stack->Add(*m.a, WindowKind::Episode);
    m.h.PressBack();
    m.h.PressBack();
    EXPECT_EQ(m.a->closes, 0);
    EXPECT_FALSE(m.h.GetEngine().IsQuitRequested());
    // With nothing listed, an active menu stack would answer the next press with the quit message,
    // so this covers the other branch too.
    m.stack->listWindows.clear();
    m.h.PressBack();
    EXPECT_FALSE(m.stack->isShowEndWindow);
}

TEST(WindowStack, AnEntryWhoseWindowIsGoneIsDropped) {
    MenuScene m;
    m.a->isOpen = m.a->isLoadComplete = true;
    m.stack->Add(*m.a, WindowKind::Episode);
    m.stack->Add(*m.b, WindowKind::Option);
    // The stack still lists this window, and m.b dangles from here on, so the checks below only
    // use m.a.
    m.h.GetEngine().Destroy(&m.b->GetNode());
    m.h.AdvanceFrames(1);
    m.h.PressBack();
    // The dead entry does not use up the press: the window beneath it closes on the same one.
    EXPECT_EQ(m.a->closes, 1);
    EXPECT_TRUE(m.stack->listWindows.empty());
}

// --- the stage scene ---------------------------------------------------------

class StageBackKey : public WindowFixture {};

TEST_F(StageBackKey, OpensTheOptionWindowAndClosesItOnlyOnceSettled) {
    BootStage(1, 4);
    StartPlay();
    OptionWindow* option = Option();
    harness->PressBack();
    EXPECT_TRUE(option->isOpen);
    EXPECT_EQ(game->PauseCount(), 1);
    harness->PressBack();  // still sliding in
    EXPECT_TRUE(option->isOpen);
    // Still one entry: the second press neither closed the window nor listed it twice.
    EXPECT_EQ(Stack()->listWindows.size(), 1u);
    harness->AdvanceSeconds(0.5f);
    ASSERT_TRUE(option->isLoadComplete);
    harness->PressBack();
    // Closing clears isLoadComplete at once, while isOpen stays true until the slide out ends.
    EXPECT_FALSE(option->isLoadComplete);
    harness->PressBack();  // sliding out: nothing
    // The entry goes when closing starts, not when it ends, and a press on the now empty list must
    // not open the options again meanwhile.
    EXPECT_TRUE(Stack()->listWindows.empty());
    harness->AdvanceSeconds(0.3f);
    EXPECT_FALSE(option->isOpen);
    // The pause taken on opening is given back once the window has gone, so play can go on.
    EXPECT_EQ(game->PauseCount(), 0);
    EXPECT_FALSE(harness->Find("TouchBarrier")->IsActiveSelf());
}

TEST_F(StageBackKey, AWindowClosedByItsOwnButtonIsDroppedAndThatPressOpensTheOptions) {
    // Booted with no hints left, so tapping the empty hint button opens the hint window.
    BootStage(1, 4, 0);
    StartPlay();
    HintManager* hint = Hint();
    TapButton(hint->no);
    ASSERT_TRUE(AdvanceUntil([&] { return hint->isLoadComplete; }));
    TapButton(hint->close);
    harness->AdvanceSeconds(0.6f);
    ASSERT_FALSE(hint->isOpen);
    EXPECT_EQ(game->PauseCount(), 0);
    // Its own close button does not touch the stack, so the stale entry stays until the next
    // press.
    ASSERT_EQ(Stack()->listWindows.size(), 1u);
    harness->PressBack();
    ASSERT_EQ(Stack()->listWindows.size(), 1u);
    // The size is 1 before and after, so the kind is what proves the old entry was replaced.
    EXPECT_EQ(Stack()->listWindows[0].kind, WindowKind::Option);
    EXPECT_TRUE(Option()->isOpen);
}

TEST_F(StageBackKey, IsIgnoredUntilPlayBegins) {
    BootStage(1, 4);
    // Loaded is not yet playing: the press falls between the two, where the key must do nothing.
    ASSERT_TRUE(AdvanceUntil([&] { return game->isLoaded; }));
    harness->PressBack();
    EXPECT_FALSE(Option()->isOpen);
    PlayUntilReady();
    harness->PressBack();
    EXPECT_TRUE(Option()->isOpen);
}
