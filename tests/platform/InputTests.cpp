/*
 * Feeds hand-made finger, key and text events to an Input and checks what the game would see frame
 * by frame. Events wait in a queue until BeginFrame, which turns them into the touches, keys and
 * text that the getters report, so the number of BeginFrame calls since an event decides what is
 * expected. Down and up of one finger in the same frame are spread over later frames, and a
 * capture sends the input to a separate set of getters. No engine or window is involved.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/device/Input.h"

using namespace platform;

namespace {

// Keeps the order of Touches(), so comparing the result with a list checks the number of touches
// as well as their phases.
std::vector<TouchPhase> Phases(const Input& input) {
    std::vector<TouchPhase> out;
    for (const Touch& t : input.Touches()) out.push_back(t.phase);
    return out;
}

using P = TouchPhase;

}  // namespace

TEST(Input, TapBetweenFramesGivesBeganThenEnded) {
    Input input;
    input.QueueFingerDown(0, {10, 20});
    input.QueueFingerUp(0, {10, 20});
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, P::Began);
    EXPECT_TRUE(input.IsPointerDown());
    // The up was queued before the first frame but shows only now. Code that looks once per frame
    // would otherwise miss a quick tap altogether.
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, P::Ended);
    EXPECT_EQ(input.GetTouch(0).position, Vec2(10, 20));
    EXPECT_FALSE(input.IsPointerDown());
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_EQ(input.PointerPosition(), Vec2(10, 20)) << "the last known position stays";
}

TEST(Input, DragGoesBeganMovedStationaryEndedWithDeltas) {
    Input input;
    input.QueueFingerDown(0, {0, 0});
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(0, 0));
    input.QueueFingerMove(0, {5, 0});
    // Both moves fall into one frame, so the delta runs from the last frame's (0, 0) to (8, 4) and
    // is not just the last step of (3, 4).
    input.QueueFingerMove(0, {8, 4});
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, P::Moved);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(8, 4)) << "movement of the whole frame";
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, P::Stationary);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(0, 0));
    // The up event carries a position of its own, so the final frame still reports movement: (9,
    // 4) - (8, 4) = (1, 0).
    input.QueueFingerUp(0, {9, 4});
    input.BeginFrame();
    EXPECT_EQ(input.GetTouch(0).phase, P::Ended);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(1, 0));
    EXPECT_EQ(input.PointerPosition(), Vec2(9, 4));
}

TEST(Input, CanceledGestureEndsCanceledAfterItsBeganFrame) {
    Input input;
    input.QueueFingerDown(3, {1, 1});
    input.QueueFingerCancel(3);
    input.BeginFrame();
    EXPECT_EQ(Phases(input), (std::vector<P>{P::Began}));
    input.BeginFrame();
    EXPECT_EQ(Phases(input), (std::vector<P>{P::Canceled}));
    EXPECT_EQ(input.GetTouch(0).fingerId, 3);
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
}

TEST(Input, TwoTapsOfOneFingerWithinAFrameAreBothSeen) {
    Input input;
    input.QueueFingerDown(0, {1, 1});
    input.QueueFingerUp(0, {1, 1});
    input.QueueFingerDown(0, {50, 50});
    input.QueueFingerUp(0, {50, 50});
    std::vector<P> seen;
    std::vector<Vec2> where;
    // Four phases are expected, so six frames leave room for a stray extra one to be recorded and
    // fail the comparison.
    for (int frame = 0; frame < 6; ++frame) {
        input.BeginFrame();
        for (const Touch& t : input.Touches()) {
            seen.push_back(t.phase);
            where.push_back(t.position);
        }
    }
    EXPECT_EQ(seen, (std::vector<P>{P::Began, P::Ended, P::Began, P::Ended}));
    ASSERT_EQ(where.size(), 4u);
    // Entry 2 is the second Began. It must hold the second tap's place and not the (1, 1) of the
    // first.
    EXPECT_EQ(where[2], Vec2(50, 50));
}

TEST(Input, SecondFingerKeepsItsOwnIdAndTheFirstStaysPrimary) {
    Input input;
    input.QueueFingerDown(0, {10, 10});
    input.BeginFrame();
    input.QueueFingerDown(1, {100, 100});
    // Queued after the second finger's down, yet finger 0 stays at index 0 and goes on steering
    // the pointer.
    input.QueueFingerMove(0, {12, 10});
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).fingerId, 0);
    EXPECT_EQ(input.GetTouch(0).phase, P::Moved);
    EXPECT_EQ(input.GetTouch(1).fingerId, 1);
    EXPECT_EQ(input.GetTouch(1).phase, P::Began);
    EXPECT_EQ(input.PointerPosition(), Vec2(12, 10));
    // Two touches mean indices 0 and 1; an index equal to the count throws.
    EXPECT_THROW(input.GetTouch(2), std::out_of_range);
}

TEST(Input, EventsForUnknownFingersAreIgnored) {
    Input input;
    // Finger 7 never went down, so none of these three events may create a touch.
    input.QueueFingerMove(7, {1, 1});
    input.QueueFingerUp(7, {1, 1});
    input.QueueFingerCancel(7);
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_FALSE(input.IsPointerDown());
}

TEST(Input, BackKeyIsDownForExactlyOneFrame) {
    Input input;
    input.QueueBackKey();
    EXPECT_FALSE(input.IsBackKeyDown()) << "not before the frame begins";
    input.BeginFrame();
    EXPECT_TRUE(input.IsBackKeyDown());
    input.BeginFrame();
    EXPECT_FALSE(input.IsBackKeyDown());
}

TEST(Input, ASystemScreensCaptureHidesTouchesAndTheBackKeyFromTheGame) {
    Input input;
    input.QueueFingerDown(0, {10, 20});
    input.BeginFrame();
    ASSERT_EQ(input.TouchCount(), 1);
    // From here BeginFrame still processes events, but the results appear in the Captured getters
    // while the ordinary ones report nothing.
    input.BeginCapture();
    input.QueueFingerMove(0, {15, 20});
    input.QueueBackKey();
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_FALSE(input.IsBackKeyDown());
    ASSERT_EQ(input.CapturedTouches().size(), 1u);
    EXPECT_EQ(input.CapturedTouches()[0].phase, P::Moved);
    EXPECT_TRUE(input.IsCapturedBackKeyDown());
    // The finger lifted under the screen; once it is gone the game sees a clean slate.
    input.QueueFingerUp(0, {15, 20});
    // This frame runs before EndCapture, so the lift is used up while the screen still holds the
    // input and the game gets no stray Ended.
    input.BeginFrame();
    input.EndCapture();
    input.EndCapture();  // one too many is harmless
    input.BeginFrame();
    EXPECT_EQ(input.TouchCount(), 0);
    // A working back key here also shows that the surplus EndCapture left no imbalance behind.
    input.QueueBackKey();
    input.BeginFrame();
    EXPECT_TRUE(input.IsBackKeyDown());
    EXPECT_FALSE(input.IsCaptured());
}

TEST(Input, TypedTextAndEditKeysLastOneFrame) {
    Input input;
    input.QueueText("An");
    input.QueueText("n");
    // Edit keys are reported in a list of their own and not applied to the text: the result stays
    // "Ann", joined from "An" and "n" in queue order.
    input.QueueEditKey(EditKey::Backspace);
    input.BeginFrame();
    EXPECT_EQ(input.TypedText(), "Ann");
    EXPECT_EQ(input.EditKeys(), std::vector<EditKey>{EditKey::Backspace});
    input.BeginFrame();
    EXPECT_TRUE(input.TypedText().empty());
    EXPECT_TRUE(input.EditKeys().empty());
}
