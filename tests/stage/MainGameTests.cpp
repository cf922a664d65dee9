#include <gtest/gtest.h>

#include <cmath>

#include "platform/FakeDevice.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/world/LineRenderer.h"
#include "stage/CheckSlot.h"
#include "stage/MainGamePreview.h"
#include "stage/PauseToken.h"
#include "stage/StageFixture.h"

using platform::Vec2;
using platform::Vec3;
using stagetest::StageFixture;

namespace {

// Adds nothing to the fixture. The empty class gives these tests a suite name of their own, which
// gtest ties to a single fixture class.
class MainGameTest : public StageFixture {};

// Taps every spot of the stage on the first picture, waiting out each flight.
void FindAll(Harness& h, MainGame& game) {
    // The loop adds no wait of its own. After the last tap that spot's flight is still running, so
    // a caller that wants the stage cleared must advance time itself, 3.6 seconds in the tests
    // below.
    for (std::size_t i = 0; i < game.arrChecks.size(); ++i) {
        auto* spot = game.arrChecks[i];
        // The position is read at the moment of the tap and turned into screen pixels, so the spot
        // has to be in view, as it is at scale 1.
        h.Tap(h.WorldToScreen(Vec2(spot->firstCheck->Position())));
    }
}

}  // namespace

TEST_F(MainGameTest, OpeningFadeThenTitleCardThenPlay) {
    // Stage 4 of the fixture has neither the picture change nor a dialogue.
    Boot(1, 4);
    // One pause is held from the very start, and the back key stays off with it. Both are let go
    // together when the title card ends.
    EXPECT_EQ(game->PauseCount(), 1);
    EXPECT_FALSE(backKey.isActive);
    // The two steps bracket the end of the fade between 1.4 and 1.6 seconds after Boot. The 3.1
    // seconds further down then carry the title card to its end, 4.7 seconds in all.
    harness->AdvanceSeconds(1.4f);
    EXPECT_FALSE(game->isLoaded);  // still fading
    harness->AdvanceSeconds(0.2f);
    EXPECT_TRUE(game->isLoaded);
    // The time comes from the fixture's stage data, 104 seconds for stage 4. Restart and a
    // continue replace it with times of their own.
    EXPECT_EQ(game->stageTime, 104);
    EXPECT_EQ(game->totalCheckCount, 3);
    EXPECT_TRUE(game->stageWindow->IsActiveSelf());
    auto* title = game->stageTitle;
    EXPECT_EQ(title->text, "Episode 1\n- Stage 4 -");
    EXPECT_EQ(game->PauseCount(), 1);  // the title card holds play
    // The video is requested once, while the title card still holds play, well before the clock is
    // low enough to offer the bonus button.
    EXPECT_EQ(ads->loads, 1);
    harness->AdvanceSeconds(3.1f);
    EXPECT_EQ(game->PauseCount(), 0);
    EXPECT_TRUE(backKey.isActive);
    EXPECT_TRUE(game->zoomTutorial->GetNode().IsActiveSelf());
}

TEST_F(MainGameTest, TappingEverySpotClearsTheStage) {
    Boot(1, 4);
    PlayUntilReady();
    float before = game->fRestTime;
    FindAll(*harness, *game);
    EXPECT_EQ(game->checkedCount, 3);
    // The last find freezes taps and the clock until its flight has ended.
    EXPECT_EQ(game->PauseCount(), 1);
    // Taken after the last find has paused the clock. Three seconds later the value must be the
    // same, which a clock still running would miss by three.
    float frozen = game->fRestTime;
    EXPECT_LT(frozen, before);
    harness->AdvanceSeconds(3.0f);
    EXPECT_FLOAT_EQ(game->fRestTime, frozen);
    EXPECT_FALSE(game->isGameClear);
    // Brackets the end of the last flight: no clear at 3.0 seconds, clear by 3.6. The third ended
    // flight is what completes the stage, not the third tap.
    harness->AdvanceSeconds(0.6f);
    EXPECT_TRUE(game->isGameClear);
    EXPECT_EQ(game->tweenEndCount, 3);
    EXPECT_EQ(game->PauseCount(), 0);
    EXPECT_EQ(clear.opened, 1);
    // Every slot shows the star of an ordinary spot.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(game->checkSlots[std::size_t(i)]->icon->sprite,
                  game->arrChecks[std::size_t(i)]->data->sprite);
}

TEST_F(MainGameTest, ClosingDialogueComesBeforeTheClearWindow) {
    Boot(1, 10);
    PlayUntilReady();
    FindAll(*harness, *game);
    harness->AdvanceSeconds(3.6f);
    ASSERT_TRUE(game->isGameClear);
    // Asserted before back() is called, since back() on an empty container is undefined. The entry
    // for the closing dialogue is false.
    ASSERT_FALSE(script.loads.empty());
    EXPECT_FALSE(script.loads.back());
    EXPECT_EQ(clear.opened, 1);
}

TEST_F(MainGameTest, FoundSpotIgnoredOnSecondTap) {
    Boot(1, 4);
    PlayUntilReady();
    harness->Tap(MarkerScreen(0));
    float t = game->fRestTime;
    // The second tap lands on the same spot in the other picture. A find counts for both pictures,
    // so this is neither a new find nor a miss.
    harness->Tap(MarkerScreen(0, false));
    EXPECT_EQ(game->checkedCount, 1);
    // One second is room enough for the frames the tap takes, while a miss would take off 30.
    EXPECT_GT(game->fRestTime, t - 1);  // no penalty
    EXPECT_TRUE(game->listFail.empty());
}

TEST_F(MainGameTest, EvidenceSlotFillsOnlyAfterItsWindowCloses) {
    Boot(1, 3);
    PlayUntilReady();
    // The test relies on stage 3 having exactly one evidence spot, at index 1, with ordinary spots
    // at 0 and 2.
    ASSERT_EQ(game->totalEvidenceCount, 1);
    // The two ordinary spots first; their flights end, no clear yet.
    harness->Tap(MarkerScreen(0));
    harness->Tap(MarkerScreen(2));
    harness->AdvanceSeconds(4);
    // Two of three flights have ended. The clear waits for the third, which the evidence spot does
    // not start on being tapped.
    EXPECT_EQ(game->tweenEndCount, 2);
    auto* evidenceSpot = game->arrChecks[1];
    harness->Tap(MarkerScreen(1));
    EXPECT_EQ(evidence.opened, 1);
    EXPECT_EQ(evidence.text, "clue 1-3 en");
    EXPECT_EQ(evidence.sprite, evidenceSpot->data->sprite);
    // While the window is open the clock runs, the slot waits, the stage cannot clear.
    float t = game->fRestTime;
    harness->AdvanceSeconds(4);
    EXPECT_LT(game->fRestTime, t - 3.9f);
    EXPECT_FALSE(game->isGameClear);
    // Slots fill in the order of finding, not by the spot's index. Spots 0 and 2 took slots 0 and
    // 1, so the evidence at spot index 1 gets slot 2.
    auto* icon = game->checkSlots[2]->icon;
    EXPECT_EQ(icon->sprite, game->questionMark);
    // The window closes: it lowers the count and, after its fade, starts the flight.
    game->evidenceCount -= 1;
    // The test does the window's work by hand. The count has to drop first, and the call then
    // starts the waiting flight, fills the slot and takes the pause of a last find.
    game->CheckAnimation();
    EXPECT_EQ(icon->sprite, evidenceSpot->data->sprite);
    EXPECT_EQ(game->PauseCount(), 1);
    harness->AdvanceSeconds(3.6f);
    EXPECT_TRUE(game->isGameClear);
}

TEST_F(MainGameTest, MissCostsThirtySecondsAndMarksOnlyTheTappedPicture) {
    Boot(1, 4);
    PlayUntilReady();
    float t = game->fRestTime;
    harness->Tap(EmptyPointOnFirst());
    // The tolerance of 0.1 covers the clock's own running during the frames of the tap.
    EXPECT_NEAR(game->fRestTime, t - 30, 0.1f);
    ASSERT_EQ(game->listFail.size(), 1u);
    // The single mark is a child of the tapped picture, so nothing is mirrored onto the other one.
    // It removes itself within 1.1 seconds.
    EXPECT_EQ(game->listFail[0]->Parent(), Picture(true));
    harness->AdvanceSeconds(1.1f);
    EXPECT_TRUE(game->listFail.empty());
}

TEST_F(MainGameTest, MissAtTwentyFiveSecondsEndsTheAttemptInTheSameFrame) {
    Boot(1, 4);
    PlayUntilReady();
    game->fRestTime = 25;
    // The touch is made by hand instead of with Tap so that the frames are counted: one after the
    // press and one after the release. The penalty would take 25 to -5, but both times must stop
    // at exactly 0 and the end window must open in that same frame.
    harness->FingerDown(0, EmptyPointOnFirst());
    harness->AdvanceFrames(1);
    harness->FingerUp(0, EmptyPointOnFirst());
    harness->AdvanceFrames(1);
    EXPECT_TRUE(game->isGameOver);
    EXPECT_EQ(game->restTime, 0);
    EXPECT_EQ(game->fRestTime, 0);
    EXPECT_EQ(over.opened, 1);
}

TEST_F(MainGameTest, NonTapsAreNeverJudged) {
    Boot(1, 4);
    PlayUntilReady();
    float t = game->fRestTime;
    // Read together with the rest time, with no frame in between, so the engine's elapsed time is
    // exactly what the clock may lose. A single penalty would be off by 30 seconds against a
    // tolerance of 0.02.
    double start = harness->GetEngine().GetTime().time;
    // A drag of more than 10 pixels over a spot.
    Vec2 spot = MarkerScreen(1);
    harness->Drag(spot, spot + Vec2(12, 0), 0.2f);
    // Between the two frames.
    platform::Rect a = Bounds(game->first), b = Bounds(game->second);
    // The first picture's frame lies above the second, so the middle of the gap is halfway between
    // the lower edge of the first and the upper edge of the second.
    harness->Tap(harness->WorldToScreen({0, (a.y + b.YMax()) * 0.5f}));
    EXPECT_EQ(game->checkedCount, 0);
    EXPECT_TRUE(game->listFail.empty());
    // No penalty: only the clock's own running.
    EXPECT_NEAR(game->fRestTime, t - float(harness->GetEngine().GetTime().time - start), 0.02f);
}

TEST_F(MainGameTest, PinchZoomStaysInRangeAndKeepsThePointUnderThePointer) {
    Boot(1, 4);
    PlayUntilReady();
    platform::Rect f = Bounds(game->first);
    Vec2 center = harness->WorldToScreen({f.x + f.width * 0.5f, f.y + f.height * 0.5f});
    // The fingers go from 120 to 240 pixels apart. Only the range is checked here, not an exact
    // factor.
    harness->Pinch(center, 120, 240, 0.5f);
    float zoom = game->scaleSize.x;
    EXPECT_GT(zoom, 1.0f);
    EXPECT_LE(zoom, 3.0f);
    EXPECT_EQ(Picture(false)->LocalScale(), Picture(true)->LocalScale());
    // Both pictures show the same part: equal offsets from their frames.
    EXPECT_NEAR(Picture(true)->LocalPosition().x, Picture(false)->LocalPosition().x, 1e-4f);
    EXPECT_NEAR(Picture(true)->LocalPosition().y, Picture(false)->LocalPosition().y, 1e-4f);
    // Way past the limit, and back below 1.
    harness->Pinch(center, 60, 600, 1.0f);
    // Each pinch spreads the fingers tenfold, so the first already overshoots the limit. The
    // second starts at the limit and must not move the scale off 3.
    harness->Pinch(center, 60, 600, 1.0f);
    EXPECT_FLOAT_EQ(game->scaleSize.x, 3.0f);
    harness->Pinch(center, 600, 20, 1.0f);
    // Closing from 600 to 20 pixels asks for far less than scale 1. The lower limit holds in the
    // same way when it is pushed against twice.
    harness->Pinch(center, 600, 20, 1.0f);
    EXPECT_FLOAT_EQ(game->scaleSize.x, 1.0f);
    // Back at 1, the pictures cover their frames exactly.
    platform::Rect p = Bounds(Picture(true));
    EXPECT_NEAR(p.x, f.x, 1e-4f);
    EXPECT_NEAR(p.YMax(), f.YMax(), 1e-4f);
    EXPECT_FALSE(game->zoomTutorial->GetNode().IsActiveSelf());
    // The first zoom hides the hint about zooming and also clears the flag in the shared data, not
    // just the node on screen.
    EXPECT_FALSE(mainData->isShowZoomTutorial);
}

TEST_F(MainGameTest, ZoomKeepsTheScenePointUnderTheFinger) {
    Boot(1, 4);
    PlayUntilReady();
    platform::Rect f = Bounds(game->first);
    Vec2 center = harness->WorldToScreen({f.x + f.width * 0.5f, f.y + f.height * 0.5f});
    // Spread the fingers symmetrically: the pointer (finger 0) moves, so look
    // at the point under it at the end of one zoom step.
    harness->FingerDown(0, center - Vec2(50, 0));
    harness->FingerDown(1, center + Vec2(50, 0));
    // This frame lets the game see both fingers down 100 pixels apart. The next move widens that
    // to 160, and the following frame is the one zoom step under test.
    harness->AdvanceFrames(1);
    harness->FingerMove(0, center - Vec2(50, 0));
    harness->FingerMove(1, center + Vec2(110, 0));  // only finger 1 moves: the pointer stays put
    // Before the zoom, the point under finger 0 is converted into the picture's own coordinates.
    // Converting it back after the zoom tells where that bit of scenery went, and it must still be
    // under the finger.
    Vec3 scenePoint =
        Picture(true)->InverseTransformPoint(Vec3(harness->ScreenToWorld(center - Vec2(50, 0)), 0));
    // The finger is over the first picture only. For the second, the point is shifted by the
    // distance between the two frames, and the shift is undone after the zoom so that both results
    // compare with the same expected point.
    Vec3 scenePoint2 =
        Picture(false)->InverseTransformPoint(Vec3(harness->ScreenToWorld(center - Vec2(50, 0)), 0) -
                                              game->first->Position() + game->second->Position());
    harness->AdvanceFrames(1);
    // Without a real change of scale the checks below would hold trivially.
    ASSERT_GT(game->scaleSize.x, 1.0f);
    Vec3 after = Picture(true)->TransformPoint(scenePoint);
    Vec3 expected(harness->ScreenToWorld(center - Vec2(50, 0)), 0);
    EXPECT_NEAR(after.x, expected.x, 1e-3f);
    EXPECT_NEAR(after.y, expected.y, 1e-3f);
    Vec3 after2 =
        Picture(false)->TransformPoint(scenePoint2) - game->second->Position() + game->first->Position();
    EXPECT_NEAR(after2.x, expected.x, 1e-3f);
    EXPECT_NEAR(after2.y, expected.y, 1e-3f);
    harness->FingerUp(0, center - Vec2(50, 0));
    harness->FingerUp(1, center + Vec2(110, 0));
    harness->AdvanceFrames(2);
}

TEST_F(MainGameTest, PanOnlyWhenZoomedAndNeverPastTheFrameEdges) {
    Boot(1, 4);
    PlayUntilReady();
    platform::Rect f = Bounds(game->first);
    Vec2 center = harness->WorldToScreen({f.x + f.width * 0.5f, f.y + f.height * 0.5f});
    Vec3 start = Picture(true)->Position();
    harness->Drag(center, center + Vec2(100, 0), 0.3f);
    // At scale 1 the picture covers its frame exactly, so there is no room to move without baring
    // an edge.
    EXPECT_EQ(Picture(true)->Position(), start);  // at scale 1 a drag does nothing

    harness->Pinch(center, 100, 400, 0.6f);
    ASSERT_GT(game->scaleSize.x, 1.5f);
    // Drag far to the right: the picture's left edge never enters the frame.
    for (int i = 0; i < 4; ++i) harness->Drag(center, center + Vec2(300, 0), 0.3f);
    platform::Rect p = Bounds(Picture(true));
    // The left edge may reach the frame's edge but not pass inside it. Four drags of 300 pixels
    // push well beyond that stop.
    EXPECT_LE(p.x, f.x + 1e-4f);
    EXPECT_GT(p.x, f.x - p.width * 0.2f);  // it did move toward the edge
    EXPECT_NEAR(Picture(true)->LocalPosition().x, Picture(false)->LocalPosition().x, 1e-4f);
    // Screen y runs upward, so subtracting from it drags the picture down, and now its top edge is
    // the one that must stay at or above the frame's.
    for (int i = 0; i < 4; ++i) harness->Drag(center, center - Vec2(0, 300), 0.3f);
    p = Bounds(Picture(true));
    EXPECT_GE(p.YMax(), f.YMax() - 1e-4f);
}

TEST_F(MainGameTest, MinimapShowsTheViewWhilePanning) {
    Boot(1, 4);
    PlayUntilReady();
    // The scales are then set directly, without a pinch, so the view rectangle has known numbers
    // and the pictures stay centred.
    game->miniMap->SetMap();
    // Zoom 2 with the pictures centred.
    Picture(true)->SetLocalScale({2, 2, 1});
    Picture(false)->SetLocalScale({2, 2, 1});
    game->miniMap->MiniMapOpen(true);
    harness->AdvanceFrames(1);
    const auto& pts = game->miniMap->Line->points;
    ASSERT_EQ(pts.size(), 4u);
    platform::Rect m = Bounds(game->miniMap->map);
    EXPECT_NEAR(m.width, 2.0f * game->miniMap->GetNode().LossyScale().x, 1e-4f);
    // Centred, half the map's width and height.
    EXPECT_NEAR(pts[0].x + pts[2].x, 0, 1e-4f);
    EXPECT_NEAR(pts[0].y + pts[2].y, 0, 1e-4f);
    // At zoom 2 a frame shows 1/2 of the picture each way, so the rectangle spans half the map.
    // Points 0 to 1 run along the width and 1 to 2 along the height.
    EXPECT_NEAR(pts[1].x - pts[0].x, m.width * 0.5f, 1e-4f);
    EXPECT_NEAR(pts[2].y - pts[1].y, m.height * 0.5f, 1e-4f);
    // A close from a touch leaves a minimap opened otherwise alone.
    game->miniMap->MiniMapOpen(false);
    game->miniMap->MiniMapClose(true);
    EXPECT_TRUE(game->miniMap->isOpen);
}

TEST_F(MainGameTest, HintsGoInLayoutOrderAndZoomBackOut) {
    Boot(1, 4);
    PlayUntilReady();
    int stock = mainData->restHintNum;
    harness->Tap(MarkerScreen(0));  // the first spot is found: hints skip it
    platform::Rect f = Bounds(game->first);
    Vec2 center = harness->WorldToScreen({f.x + f.width * 0.5f, f.y + f.height * 0.5f});
    harness->Pinch(center, 100, 300, 0.5f);
    ASSERT_GT(game->scaleSize.x, 1.2f);
    game->UseHint();
    // The hint marks its spot and spends one from the stock at once. Only the zoom back to 1 takes
    // time, and the barrier is up while it runs.
    EXPECT_TRUE(game->arrChecks[1]->data->isHint);
    EXPECT_FALSE(game->arrChecks[2]->data->isHint);
    EXPECT_EQ(mainData->restHintNum, stock - 1);
    EXPECT_TRUE(game->touchBarrier->IsActiveSelf());
    harness->AdvanceSeconds(0.6f);
    EXPECT_FLOAT_EQ(game->scaleSize.x, 1.0f);
    EXPECT_EQ(Picture(false)->LocalScale(), Vec3(1, 1, 1));
    EXPECT_FALSE(game->touchBarrier->IsActiveSelf());
    game->UseHint();
    // Spot 0 is found and spot 1 already hinted, so the second hint moves on to spot 2. After that
    // no spot is left that is neither found nor hinted.
    EXPECT_TRUE(game->arrChecks[2]->data->isHint);
    // Nothing left to hint: nothing spent.
    int left = mainData->restHintNum;
    game->UseHint();
    EXPECT_EQ(mainData->restHintNum, left);
    EXPECT_EQ(analytics->events.back(), "UseHint_ep1_st_4");
}

TEST_F(MainGameTest, RestartAndContinueSetTheirOwnTimes) {
    Boot(1, 4);
    PlayUntilReady();
    // A find and a hint are made first so that Restart has marks, a count and a filled slot to
    // wipe.
    harness->Tap(MarkerScreen(0));
    game->UseHint();
    harness->AdvanceSeconds(1);
    // Less than one frame of time is left, so the next frame ends the attempt.
    game->fRestTime = 0.01f;
    harness->AdvanceFrames(1);
    ASSERT_TRUE(game->isGameOver);
    game->Restart();
    // A restart gives 120 seconds, not the 104 the stage began with. AdTryStage sets whatever it
    // is passed, here 180.
    EXPECT_EQ(game->stageTime, 120);
    EXPECT_EQ(game->restTime, 120);
    EXPECT_EQ(game->checkedCount, 0);
    for (auto* spot : game->arrChecks) {
        EXPECT_FALSE(spot->data->isCheck);
        EXPECT_FALSE(spot->data->isHint);
    }
    EXPECT_EQ(game->checkSlots[0]->icon->sprite, game->questionMark);
    game->AdTryStage(180);
    EXPECT_EQ(game->stageTime, 180);
    EXPECT_FLOAT_EQ(game->fRestTime, 180);
    EXPECT_FALSE(game->isGameOver);
}

TEST_F(MainGameTest, TimeBonusAddsTwoMinutesToTheWholeSecondsLeft) {
    Boot(1, 4);
    PlayUntilReady();
    ads->isReady = true;
    // The fraction is dropped: 12.7 shows as 12 whole seconds, and the bonus makes the stage time
    // 12 + 120 = 132.
    game->fRestTime = 12.7f;
    harness->AdvanceFrames(1);
    EXPECT_TRUE(game->adPlusTimeButton->IsActiveSelf());
    game->ClickAdPlusTime();
    EXPECT_EQ(game->PauseCount(), 1);
    harness->AdvanceSeconds(0.3f);
    // The callback arrives a short while after the click, not within it. It is asserted here
    // because the test calls it next.
    ASSERT_TRUE(ads->pending);
    // Read before the callback runs, since the callback changes the time. The pause keeps it still
    // until then.
    int whole = game->restTime;
    ads->pending(true);
    EXPECT_EQ(game->stageTime, whole + 120);
    EXPECT_FALSE(game->adPlusTimeButton->IsActiveSelf());
    harness->AdvanceSeconds(0.3f);
    EXPECT_EQ(game->PauseCount(), 0);
    EXPECT_FALSE(game->isRewardClick);
}

TEST_F(MainGameTest, TimeBonusWithoutAVideoResumesAtOnce) {
    Boot(1, 4);
    PlayUntilReady();
    ads->isReady = true;
    // The video reports itself ready, so the button is offered, but showing it fails. The pause
    // taken by the click must still be given back, and no time is added.
    ads->isShown = false;
    game->fRestTime = 15;
    harness->AdvanceFrames(1);
    game->ClickAdPlusTime();
    harness->AdvanceSeconds(0.6f);
    EXPECT_EQ(game->PauseCount(), 0);
    EXPECT_LT(game->fRestTime, 15);
    EXPECT_TRUE(game->adPlusTimeButton->IsActiveSelf());  // still offered
}

TEST_F(MainGameTest, PreviewShowsThePreviousPictureFor425SecondsBeforeLoad) {
    Boot(1, 2);
    // The opening fade takes up to 1.6 seconds, and the two extra frames let the preview come up.
    // Loading waits for the preview, unlike in stage 4, which has none.
    harness->AdvanceSeconds(1.5f);
    harness->AdvanceFrames(2);
    auto* preview = harness->FindComponent<MainGamePreview>("MainGamePreview");
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(preview->GetNode().IsActiveSelf());
    EXPECT_FALSE(game->isLoaded);
    EXPECT_EQ(preview->firstField->sprite->GetTexture(),
              harness->GetEngine().GetAssets().LoadTexture("Textures/Epi_01/img_ep_01_st_01"));
    EXPECT_EQ(game->PauseCount(), 1);
    // The end of the preview is bracketed: not loaded after 4.1 seconds, loaded 0.25 seconds
    // later, at 4.35.
    harness->AdvanceSeconds(4.1f);
    EXPECT_FALSE(game->isLoaded);
    harness->AdvanceSeconds(0.25f);
    EXPECT_TRUE(game->isLoaded);
    EXPECT_FALSE(preview->GetNode().IsActiveSelf());
    EXPECT_EQ(game->totalCheckCount, 3);
}

// Only the stage number at the end goes down by one, and it keeps two digits, so st_10 becomes
// st_09. The episode number stays: st_01 gives st_00 in the same episode and does not step into
// the one before.
TEST(MainGamePreviewPath, PreviousStagePicture) {
    struct Case {
        const char* now;
        const char* before;
    } cases[] = {
        {"Textures/Epi_03/img_ep_03_st_07", "Textures/Epi_03/img_ep_03_st_06"},
        {"Textures/Epi_01/img_ep_01_st_05", "Textures/Epi_01/img_ep_01_st_04"},
        {"Textures/Epi_10/img_ep_10_st_10", "Textures/Epi_10/img_ep_10_st_09"},
        {"Textures/Epi_02/img_ep_02_st_01", "Textures/Epi_02/img_ep_02_st_00"},
    };
    for (const auto& c : cases) EXPECT_EQ(MainGamePreview::PreviousPicturePath(c.now), c.before) << c.now;
}

TEST_F(MainGameTest, ClockTextGaugeAndWarnings) {
    Boot(1, 4);
    PlayUntilReady();
    auto* clock = harness->FindComponent<ClockManager>("Clock");
    ASSERT_NE(clock, nullptr);
    // The warnings follow the exact time and the digits the whole seconds. At 20.1 the text
    // already reads 00 : 20 with no alarm, and at exactly 20.0 the alarm is on. The tick is on at
    // exactly 5.0.
    struct Case {
        float rest;
        const char* text;
        bool isAlarm;
        bool isTick;
    } cases[] = {
        {20.1f, "00 : 20", false, false}, {20.0f, "00 : 20", true, false},  {19.9f, "00 : 19", true, false},
        {5.0f, "00 : 05", true, true},    {65.5f, "01 : 05", false, false},
    };
    // Time stands still so each case is read at exactly its value.
    harness->GetEngine().GetTime().timeScale = 0;
    for (const auto& c : cases) {
        // Calm first, then one frame at the case's time.
        {
            // A paused frame switches the warnings off, so no case inherits them from the one
            // before. The token lives only in this block, and the pause ends with it before the
            // case's own frame.
            PauseToken calm = game->Pause();
            harness->AdvanceFrames(1);
        }
        game->fRestTime = c.rest;
        harness->AdvanceFrames(1);
        SCOPED_TRACE(c.rest);
        EXPECT_EQ(clock->timeText->text, c.text);
        EXPECT_EQ(clock->isAlarmSoundOn, c.isAlarm);
        EXPECT_EQ(clock->isColorChange, c.isAlarm);
        EXPECT_EQ(clock->isClockSoundOn, c.isTick);
        EXPECT_EQ(sound->sfx_clockAlarm->IsPlaying(), c.isAlarm);
    }
    // The gauge shows the whole seconds the digits show, to a whole pixel of its length.
    const float gauge = clock->frontGauge->GetNode().LocalScale().x, pixels = clock->GaugePixels();
    ASSERT_GT(pixels, 100.0f);
    EXPECT_NEAR(gauge * pixels, std::round(gauge * pixels), 1e-3f);
    // The last case left 65 of 104 whole seconds, a share of 0.625. Rounding to a whole pixel may
    // move the gauge by at most half a pixel, hence the tolerance.
    EXPECT_NEAR(gauge, float(game->restTime) / float(game->stageTime), 0.5f / pixels + 1e-5f);
    harness->GetEngine().GetTime().timeScale = 1;
    // Paused: every warning stops and the display turns white.
    game->fRestTime = 4;
    // At 4 seconds both the alarm and the tick are on, so the pause has something to stop.
    harness->AdvanceFrames(2);
    PauseToken paused = game->Pause();
    harness->AdvanceSeconds(0.3f);
    EXPECT_FALSE(clock->isAlarmSoundOn);
    EXPECT_FALSE(sound->sfx_clock->IsPlaying());
    EXPECT_EQ(clock->timeText->color, platform::Color::White());
    paused.Release();
    game->restTime = 600;
    // The text is built from the whole seconds in restTime alone, with no frame needed: 600 gives
    // 10 minutes and 00 seconds.
    clock->CalTimeText();
    EXPECT_EQ(clock->timeText->text, "10 : 00");
}

// Goes through the pauses of the bonus video, the hint and the restart after a lost attempt in
// turn. A pause that is not given back would leave the count above zero and the clock stopped.
TEST_F(MainGameTest, PauseCounterReturnsToZeroAfterEveryPause) {
    Boot(1, 3);
    PlayUntilReady();
    ads->isReady = true;
    game->fRestTime = 18;
    harness->AdvanceFrames(1);
    game->ClickAdPlusTime();
    harness->AdvanceSeconds(0.3f);
    // False means the video closed without a reward. The pause has to end on this path too.
    ads->pending(false);
    harness->AdvanceSeconds(0.3f);
    EXPECT_EQ(game->PauseCount(), 0);
    game->UseHint();
    harness->AdvanceSeconds(0.6f);
    EXPECT_EQ(game->PauseCount(), 0);
    game->fRestTime = 0.01f;
    harness->AdvanceFrames(1);
    ASSERT_TRUE(game->isGameOver);
    game->Restart();
    harness->AdvanceFrames(1);
    EXPECT_EQ(game->PauseCount(), 0);
}

TEST_F(MainGameTest, TallPhoneAndCutOutKeepTheLayoutInside) {
    Harness::Options tall;
    tall.width = 1080;
    tall.height = 2340;
    tall.safeTop = 120;
    Boot(1, 4, tall);
    PlayUntilReady();
    auto& screen = harness->GetEngine().GetScreen();
    platform::Rect f = Bounds(game->first), s = Bounds(game->second);
    // Same picture size as on the reference screen: 600 of 640 canvas units.
    EXPECT_NEAR(f.width, 600 * 6.0f / 640, 1e-3f);
    Vec2 topLeft = harness->WorldToScreen({f.x, f.YMax()});
    Vec2 bottomRight = harness->WorldToScreen({s.XMax(), s.y});
    // Screen y runs upward from the bottom, so the height of the safe area is also its upper edge:
    // 2340 - 120 = 2220 pixels.
    EXPECT_LT(topLeft.y, float(screen.safeArea.height));
    EXPECT_GT(bottomRight.y, 0);
    // The slot row sits below the cut-out and above the first frame, with
    // its art: placed there once by the builder.
    auto* canvas = platform::Canvas::Find(harness->GetEngine());
    auto* back = harness->Find("SlotRowBack")->GetRectTransform();
    // Makes sure the cut-out really took effect on the canvas. Otherwise the position checks below
    // would prove nothing about it.
    ASSERT_GT(canvas->UnsafeHeight(), 0);
    EXPECT_NEAR(game->findChecks->GetRectTransform()->AnchoredPosition().y, back->AnchoredPosition().y,
                1e-3f);
    Vec2 row = harness->ScreenPointOf(*game->findChecks);
    EXPECT_LT(row.y, float(screen.safeArea.height));
    EXPECT_GT(row.y, topLeft.y);
}

TEST_F(MainGameTest, BarLabelComesFromTheScreensTextsInThePlayersLanguage) {
    // The texts and the language are set before Boot, which builds the bar. The placeholders go by
    // number, {0} for the episode and {1} for the stage, so a translation may put them in either
    // order.
    uiText = fixtures::UiTextDocument(
        "ui.stage.label",
        "<text key=\"ui.stage.label\" text_en=\"a\" text_kr=\"a\" text_jp=\"a\" "
        "text_fr=\"NIVEAU {1} / ÉPISODE {0}\" text_es=\"a\" text_ru=\"a\" text_de=\"a\"/>");
    language = Language::French;
    Boot(2, 5);
    EXPECT_EQ(harness->FindComponent<platform::Text>("StageLabel")->text, "NIVEAU 5 / ÉPISODE 2");
}

TEST_F(MainGameTest, SoundFollowsTheSettingsEveryFrame) {
    Boot(1, 4);
    PlayUntilReady();
    sound->PlayBgmStage();
    mainData->isMusicOn = false;
    mainData->isSoundOn = false;
    harness->AdvanceFrames(1);
    EXPECT_TRUE(sound->bgm->mute);
    // Effects and music each follow a flag of their own. Below, the music comes back while the
    // effects stay muted.
    for (auto* p : sound->Effects()) EXPECT_TRUE(p->mute);
    EXPECT_TRUE(sound->bgm->IsPlaying());  // muted music keeps playing
    mainData->isMusicOn = true;
    harness->AdvanceFrames(1);
    EXPECT_FALSE(sound->bgm->mute);
    EXPECT_TRUE(sound->sfx_button->mute);
    // Muting does not stop or change the track, so the one that PlayBgmStage chose is still
    // current.
    EXPECT_EQ(sound->CurrentBgm(), "Sounds/bgm_stageSelect");
}

TEST_F(MainGameTest, ResizedScreenKeepsTheFramesBetweenTheBarsAndTheZoom) {
    Boot(1, 4);
    PlayUntilReady();
    platform::Rect f = Bounds(game->first);
    Vec2 center = harness->WorldToScreen({f.x + f.width * 0.5f, f.y + f.height * 0.5f});
    harness->Pinch(center, 100, 260, 0.5f);
    const float zoom = game->scaleSize.x;
    ASSERT_GT(zoom, 1.1f);
    // The local position is the offset from the frame. It should survive a resize exactly, even
    // though the frame itself moves in the world.
    const Vec3 pan = Picture(true)->LocalPosition();

    // A desktop window dragged to a square, then to a tall shape.
    for (auto [w, h] : {std::pair{900, 900}, std::pair{720, 1560}}) {
        SCOPED_TRACE(w);
        harness->SetScreen(w, h);
        harness->AdvanceFrames(2);
        platform::Rect first = Bounds(game->first), second = Bounds(game->second);
        // The topmost pixel row is the height minus one, counted from the bottom.
        float topEdge = harness->ScreenToWorld({0, float(h) - 1}).y;
        float bottomEdge = harness->ScreenToWorld({0, 0}).y;
        auto* topBar = harness->Find("TopBar")->GetRectTransform();
        auto* bottomBar = harness->Find("BottomBar")->GetRectTransform();
        // The frames sit between the bars and inside the screen.
        EXPECT_LE(first.YMax(), topBar->WorldRect().y + 1e-3f);
        EXPECT_GE(second.y, bottomBar->WorldRect().YMax() - 1e-3f);
        EXPECT_LT(first.YMax(), topEdge);
        EXPECT_GT(second.y, bottomEdge);
        EXPECT_GE(first.x, -3.0f - 1e-3f);
        // Zoom and pan ride on the frames unchanged.
        EXPECT_FLOAT_EQ(Picture(true)->LocalScale().x, zoom);
        EXPECT_EQ(Picture(true)->LocalPosition(), pan);
    }
    // Taps still land: a spot in view on the resized screen is found.
    platform::Rect view = Bounds(game->first);
    // At this zoom some spots may lie outside the frame, where a tap would not find them. The loop
    // stops at the first one in view, and the assert keeps -1 from being used as an index.
    int visible = -1;
    for (int i = 0; i < int(game->arrChecks.size()) && visible < 0; ++i)
        if (view.Contains(Vec2(game->arrChecks[std::size_t(i)]->firstCheck->Position()))) visible = i;
    ASSERT_GE(visible, 0);
    harness->Tap(MarkerScreen(visible));
    EXPECT_EQ(game->checkedCount, 1);
}

TEST_F(MainGameTest, ZoomingBackToOneReturnsBothPicturesToTheirStart) {
    // Out through a pinch and through a hint's zoom-out alike.
    for (bool isHint : {false, true}) {
        SCOPED_TRACE(isHint ? "hint" : "pinch");
        // Booting again inside the loop gives each way of zooming out a fresh stage, so the start
        // positions are read anew in each pass.
        Boot(1, 4);
        PlayUntilReady();
        const Vec3 start1 = Picture(true)->Position(), start2 = Picture(false)->Position();
        platform::Rect f = Bounds(game->first);
        // The pinch is off-centre, at 30% of the width and 70% of the height, so zooming also
        // shifts the pictures and the return has something to undo.
        Vec2 center = harness->WorldToScreen({f.x + f.width * 0.3f, f.y + f.height * 0.7f});
        harness->Pinch(center, 100, 400, 0.6f);
        ASSERT_GT(game->scaleSize.x, 1.5f);
        if (isHint) {
            game->UseHint();
            harness->AdvanceSeconds(0.6f);
        } else {
            harness->Pinch(center, 600, 20, 1.0f);
            harness->Pinch(center, 600, 20, 1.0f);
        }
        ASSERT_FLOAT_EQ(game->scaleSize.x, 1.0f);
        // Compared without a tolerance, so the leftovers of many small zoom steps would fail here.
        // The pictures have to land on their exact start.
        EXPECT_EQ(Picture(true)->Position(), start1);
        EXPECT_EQ(Picture(false)->Position(), start2);
        EXPECT_EQ(Picture(true)->LocalPosition(), Vec3(0, 0, 0));
        EXPECT_EQ(Picture(false)->LocalPosition(), Vec3(0, 0, 0));
    }
}

TEST_F(MainGameTest, TitleCardDrawsAboveTheOpeningDimmer) {
    Boot(1, 4);
    harness->AdvanceSeconds(1.6f);
    ASSERT_TRUE(game->isLoaded);
    harness->AdvanceSeconds(0.6f);  // the card has grown in; the dimmer is still on
    // The order of drawing can only be judged while the dimmer is still being drawn, 2.2 seconds
    // after Boot.
    ASSERT_TRUE(game->fadeGround->GetNode().IsActiveInHierarchy());
    auto& screen = harness->GetEngine().GetScreen();
    platform::testing::FakeDevice device(screen.width, screen.height);
    harness->GetEngine().GetRenderer().Render(device);
    const float full = float(screen.width) * float(screen.height);
    auto isNear = [](platform::Color a, platform::Color b) {
        return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
    };
    // The title's text is a texture in its colour at the card's centre.
    const auto* title = game->stageWindow->GetChild(3)->GetComponent<platform::Text>();
    // A draw counts as title text when its texture has at least one nearly opaque pixel in the
    // title's colour. Texture 0 stands for a plain coloured draw and is ruled out first.
    auto isTitleText = [&](const platform::testing::FakeDevice::Draw& d) {
        auto it = device.textures.find(d.texture);
        if (d.texture == 0 || it == device.textures.end()) return false;
        const auto& px = it->second.rgba;
        for (std::size_t p = 0; p + 3 < px.size(); p += 4)
            if (px[p + 3] > 200 &&
                isNear(platform::Color(px[p] / 255.0f, px[p + 1] / 255.0f, px[p + 2] / 255.0f, 1),
                       title->color))
                return true;
        return false;
    };
    const Vec2 card = harness->ScreenPointOf(*game->stageWindow);
    int fade = -1;
    std::vector<int> titleDraws;
    for (int i = 0; i < int(device.draws.size()); ++i) {
        const auto& d = device.draws[std::size_t(i)];
        if (d.vertices.empty()) continue;
        platform::Color c = d.vertices[0].color;
        // The dimmer is recognised by its looks: untextured, nearly black, more than half opaque
        // and covering over 90% of the screen. If several draws match, the last one is kept, which
        // makes the comparison below the strictest.
        if (d.texture == 0 && isNear(c, platform::Color::Black()) && c.a > 0.5f && d.Area() > 0.9f * full)
            fade = i;
        // Device rows run top-down.
        Vec2 mid = (d.Min() + d.Max()) * 0.5f;
        // The card's y counts up from the bottom and the draw's down from the top, so one is
        // flipped before measuring. A draw within 20 pixels of the card's centre passes.
        if (glm::distance(mid, Vec2(card.x, float(screen.height) - card.y)) < 20 && isTitleText(d))
            titleDraws.push_back(i);
    }
    EXPECT_GE(fade, 0);
    EXPECT_FALSE(titleDraws.empty());
    // The index is the order of drawing, and later draws cover earlier ones, so the title has to
    // come after the dimmer.
    for (int i : titleDraws) EXPECT_GT(i, fade);
    // The device is a local of this test and would be gone before the fixture's members are
    // destroyed, so the harness has to go first.
    harness.reset();  // its textures hold the device
}

TEST_F(MainGameTest, MinimapShowsItsFrameWithTheMap) {
    Boot(1, 4);
    PlayUntilReady();
    // The frame must be the first child of the minimap's node, apart from the map itself. Opening
    // and closing have to switch both.
    platform::Node* frame = game->miniMap->GetNode().GetChild(0);
    ASSERT_NE(frame->GetComponent<platform::SpriteRenderer>(), nullptr);
    EXPECT_FALSE(frame->IsActiveSelf());
    game->miniMap->MiniMapOpen(true);
    EXPECT_TRUE(frame->IsActiveSelf());
    EXPECT_TRUE(game->miniMap->map->IsActiveSelf());
    // This close takes effect because the minimap was opened with true. One opened with false
    // stays open after the same call.
    game->miniMap->MiniMapClose(true);
    EXPECT_FALSE(frame->IsActiveSelf());
}
