/*
 * Drives the stage's dialogue, evidence, hint, option, clear and game over windows with taps, back
 * presses and stepped time, then reads the game's fields and the scene's nodes. A test boots a
 * stage, usually goes on to play with StartPlay, and brings its window up by finding spots,
 * tapping a button or running the clock out. PauseCount shows how many holds stop the stage, so a
 * window that closes has to give back its own. Flags such as isOpen and isLoadComplete mark where
 * a window's animation stands, and taps sent before the right flag are expected to do nothing.
 * Videos are answered by calling the callback kept in ads->pending, and writes counts the saves.
 */
#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "stage/ZoomTutorial.h"

#include "data/GameShape.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "windows/WindowFixture.h"

using namespace windowstest;
using platform::Node;

namespace {

// Measured from the node's anchors rather than in world units, so the stamp checks can compare it
// with plain layout numbers such as 400 and -200.
platform::Vec2 Anchored(Node* n) {
    return n->GetRectTransform()->AnchoredPosition();
}

}  // namespace

// --- the dialogue window -----------------------------------------------------------

class DialogueWindow : public WindowFixture {};

TEST_F(DialogueWindow, ATapWhileTypingFinishesTheLineAndTheNextMovesOn) {
    BootStage(1, 1);
    // This stage opens with a dialogue, which comes up by itself before play; that is why
    // StartPlay is not called here.
    ASSERT_TRUE(AdvanceUntil([&] { return Script()->isOpen; }));
    ScriptWindow* dialogue = Script();
    EXPECT_EQ(game->PauseCount(), 1);
    // The line starts 0.5 s after the window: taps before are ignored.
    harness->AdvanceSeconds(0.2f);
    TapNode(&dialogue->backGround->GetNode());
    EXPECT_FALSE(dialogue->isScriptLoadStart);
    EXPECT_EQ(dialogue->scriptIndex, 0);
    ASSERT_TRUE(AdvanceUntil([&] { return dialogue->isScriptLoadStart; }));
    // The last index picks the language: 0 here, while the Russian test below reads 5 from the
    // same line.
    const std::string line = mainData->episodeDatas[0].stages[0].startScripts[0].script[0];
    // A few frames put the typing under way but not at its end. visibleCharacters is then a count;
    // -1 means that the whole text shows.
    harness->AdvanceFrames(3);
    EXPECT_NE(dialogue->scriptText->visibleCharacters, -1) << "still typing";
    // The first tap only completes the line, so scriptIndex stays at 0 and the window stays open.
    TapNode(&dialogue->backGround->GetNode());
    EXPECT_EQ(dialogue->scriptText->text, line);
    EXPECT_EQ(dialogue->scriptText->visibleCharacters, -1);
    EXPECT_EQ(dialogue->scriptIndex, 0);
    EXPECT_TRUE(dialogue->isOpen);
    // The tap after the whole line ends this one-line dialogue.
    TapNode(&dialogue->backGround->GetNode());
    EXPECT_FALSE(dialogue->isOpen);
    EXPECT_TRUE(dialogue->isShow) << "the backdrop stays for the hand-over";
    TapNode(&dialogue->backGround->GetNode());  // nothing more happens
    // isOpen drops on the tap, but isShow holds until the hand-over is done, within this 0.3 s.
    harness->AdvanceSeconds(0.3f);
    EXPECT_FALSE(dialogue->isShow);
    EXPECT_TRUE(game->stageWindow->IsActiveSelf()) << "the title card follows";
    PlayUntilReady();
    EXPECT_EQ(game->PauseCount(), 0);
}

// The language changes after the boot but before the line starts, so the test fails if the text is
// picked any earlier. The label holds the full line from the first moment, because typing limits
// visibleCharacters and not the text.
TEST_F(DialogueWindow, TheSpeakerAndLineFollowTheLanguageAtTheLineStart) {
    BootStage(1, 1);
    mainData->currentLanguage = Language::Russian;
    ASSERT_TRUE(AdvanceUntil([&] { return Script()->isScriptLoadStart; }));
    const auto& line = mainData->episodeDatas[0].stages[0].startScripts[0];
    EXPECT_EQ(Script()->characterName->text, line.name[5]);
    EXPECT_EQ(Script()->scriptText->text, line.script[5]);
}

// The last find of this stage leads to a closing dialogue, and the clear window may open only
// after it. The pause count must end at 1: a hold left behind by the dialogue would make it 2.
TEST_F(DialogueWindow, AClosingDialogueHandsOverToTheClearWindow) {
    BootStage(2, 10);
    StartPlay();
    FindSpots({0, 2, 1});
    ASSERT_TRUE(AdvanceUntil([&] { return Script()->isOpen; }));
    EXPECT_FALSE(Clear()->isOpen);
    FinishDialogue();
    EXPECT_TRUE(Clear()->isOpen);
    EXPECT_EQ(game->PauseCount(), 1) << "only the clear window holds the stage now";
}

// --- the evidence window -------------------------------------------------------------

class EvidenceWindowTest : public WindowFixture {};

// Spot 1 brings up the evidence window and is left for last, so that only this window stands
// between the final find and the clear.
TEST_F(EvidenceWindowTest, TheSlotFillsOnlyAfterTheWindowClosedAndTheStageWaitsForIt) {
    BootStage(1, 3);
    StartPlay();
    FindSpots({0, 2});
    // Gives the first two finds time to settle in the row, so that checkUIIndex stands at 2 and
    // the third slot is the next to fill.
    harness->AdvanceSeconds(4);
    // Slots fill in the order of finding, not by spot number: spot 1 is found third and so lands
    // in child 2.
    Node* slot = game->findChecks->GetChild(2)->GetChild(1);
    harness->Tap(MarkerScreen(1));
    EvidenceWindow* shown = Evidence();
    ASSERT_TRUE(shown->isOpen);
    EXPECT_EQ(game->PauseCount(), 0) << "the shown window does not pause";
    EXPECT_EQ(shown->script->text, mainData->episodeDatas[0].stages[2].evidences[0].descript[0]);
    // Taps in the first half second do not close it, and nothing invites one yet.
    harness->AdvanceSeconds(0.2f);
    EXPECT_FALSE(shown->tapCue->GetNode().IsActiveInHierarchy());
    TapButton(shown->bgButton);
    EXPECT_TRUE(shown->isOpen);
    // Ten times the half-second guard, so a clear that did not wait for the window has ample time
    // to show up here.
    harness->AdvanceSeconds(5);
    // Past the guard the window says a tap goes on.
    EXPECT_TRUE(shown->tapCue->GetNode().IsActiveInHierarchy());
    EXPECT_EQ(shown->tapCue->text, mainData->UiText(UiKey::EvidenceTap));
    EXPECT_FALSE(game->isGameClear) << "no clear while the evidence window is open";
    EXPECT_EQ(slot->GetComponent<platform::Image>()->sprite, game->questionMark);
    TapButton(shown->bgButton);
    EXPECT_FALSE(shown->isOpen);
    EXPECT_FALSE(shown->tapCue->GetNode().IsActiveInHierarchy());
    // The count is back to zero on the closing tap itself, while the slot still waits for the
    // fade.
    EXPECT_EQ(game->evidenceCount, 0);
    TapButton(shown->bgButton);  // while closing: nothing
    // The two steps close in on the moment the backdrop is gone: about 0.4 s after the tap the
    // index is still 2, and 0.1 s later it is 3 and the question mark has been replaced.
    harness->AdvanceSeconds(0.4f);
    EXPECT_EQ(game->checkUIIndex, 2) << "the flight starts when the backdrop has faded";
    harness->AdvanceSeconds(0.1f);
    EXPECT_EQ(game->checkUIIndex, 3);
    EXPECT_NE(slot->GetComponent<platform::Image>()->sprite, game->questionMark);
    ASSERT_TRUE(AdvanceUntil([&] { return game->isGameClear; }, 5));
}

// Open, the evidence window's title stands under the slot row and its
// tap-to-continue line on the screen, on the reference and a 3:4 screen.
TEST_F(EvidenceWindowTest, TheTitleStaysUnderTheSlotRowAndTheCueOnScreen) {
    // The second screen is short for its width (1024 / 768 = 1.33 against 960 / 640 = 1.5), which
    // leaves less height for the row, the title and the cue.
    for (auto [width, height] : {std::pair{640, 960}, std::pair{768, 1024}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        BootStage(1, 3, 2, {.width = width, .height = height});
        StartPlay();
        FindSpots({0, 2});
        harness->AdvanceSeconds(4);
        harness->Tap(MarkerScreen(1));
        EvidenceWindow* shown = Evidence();
        ASSERT_TRUE(shown->isOpen);
        harness->AdvanceSeconds(1);
        const platform::Rect title =
            shown->window->GetChild(0)->GetRectTransform()->WorldRect();  // the "Title" label
        const platform::Rect row = harness->Find("SlotRowBack")->GetRectTransform()->WorldRect();
        // World y grows upwards, so YMax is the title's top edge and row.y the row's bottom edge.
        // The 0.01 lets the two touch without failing on rounding.
        EXPECT_LT(title.YMax(), row.y + 0.01f);
        const platform::Rect cue = shown->tapCue->GetNode().GetRectTransform()->WorldRect();
        const platform::Rect screen =
            platform::Canvas::Find(harness->GetEngine())->GetNode().GetRectTransform()->WorldRect();
        EXPECT_GT(cue.y, screen.y);
    }
}

// --- the hint window --------------------------------------------------------------------

class HintWindow : public WindowFixture {
protected:
    // With a video ready, taps the window's video button; the video's answer, once asked.
    std::function<void(bool)> RequestVideo() {
        // The button is covered until the window notices the ready video, hence the frame before
        // the tap. The returned callback takes true for a video watched to its end and false for
        // one closed early; the caller decides when to answer.
        ads->isReady = true;
        harness->AdvanceFrames(1);
        TapButton(Hint()->ad);
        harness->AdvanceSeconds(0.3f);
        EXPECT_TRUE(ads->pending) << "the video shows once the dimmer is up";
        return std::move(ads->pending);
    }

    // With no hints in stock the stage shows the no button in place of yes, and tapping it opens
    // the window. An ASSERT that fails in here ends only this helper, not the test that called it.
    void OpenEmpty() {
        // The third argument is the number of hints in stock.
        BootStage(1, 4, 0);
        StartPlay();
        ASSERT_TRUE(Hint()->no->GetNode().IsActiveSelf());
        ASSERT_FALSE(Hint()->yes->GetNode().IsActiveSelf());
        TapButton(Hint()->no);
        ASSERT_TRUE(AdvanceUntil([&] { return Hint()->isLoadComplete; }));
        EXPECT_EQ(game->PauseCount(), 1);
    }
};

TEST_F(HintWindow, WithNoVideoReadyTheButtonIsCoveredUntilOneIs) {
    OpenEmpty();
    HintManager* hint = Hint();
    EXPECT_TRUE(hint->adBarrier->IsActiveSelf());
    EXPECT_FALSE(hint->ad->interactable);
    ads->isReady = true;
    // The window reads the ad state as frames pass, so setting isReady alone changes nothing until
    // one has run.
    harness->AdvanceFrames(1);
    EXPECT_FALSE(hint->adBarrier->IsActiveSelf());
    EXPECT_TRUE(hint->ad->interactable);
}

TEST_F(HintWindow, APaidVideoLandsOneHintThenTheWindowCloses) {
    OpenEmpty();
    HintManager* hint = Hint();
    auto pay = RequestVideo();
    ASSERT_TRUE(pay);
    // Taken before the answer, so that the single write expected below belongs to the reward.
    const int savesBefore = writes;
    pay(true);
    harness->AdvanceSeconds(0.3f);
    EXPECT_EQ(mainData->restHintNum, 0) << "the token is still flying";
    // The hint is added when the token lands, not when the video is paid, and the save has been
    // written by the time the count reads 1.
    ASSERT_TRUE(AdvanceUntil([&] { return mainData->restHintNum == 1; }, 1.5f));
    EXPECT_TRUE(hint->isOpen) << "closes only after the counter has counted in";
    EXPECT_EQ(writes, savesBefore + 1);
    ASSERT_TRUE(AdvanceUntil([&] { return !hint->isOpen; }, 1.0f));
    EXPECT_EQ(game->PauseCount(), 0);
    // The stage's own button needs a frame to follow the new stock and change from no to yes.
    harness->AdvanceFrames(1);
    EXPECT_TRUE(hint->yes->GetNode().IsActiveSelf());
    EXPECT_EQ(hint->yesStock->text, "+1");
    // The event name carries the episode and stage that were booted, here 1 and 4.
    EXPECT_NE(std::find(analytics->events.begin(), analytics->events.end(), "RewardADHint_ep1_st_4"),
              analytics->events.end());
}

TEST_F(HintWindow, AVideoClosedEarlyGivesNothingAndLeavesTheWindowOpen) {
    OpenEmpty();
    HintManager* hint = Hint();
    auto early = RequestVideo();
    ASSERT_TRUE(early);
    early(false);
    // Long enough for a reward flight to have landed if one had started by mistake. The barrier
    // and the dimmer must be down again by then, or the close button below could not be used.
    harness->AdvanceSeconds(2);
    EXPECT_EQ(mainData->restHintNum, 0);
    EXPECT_TRUE(hint->isLoadComplete);
    EXPECT_FALSE(harness->Find("TouchBarrier")->IsActiveSelf());
    EXPECT_FALSE(harness->Find("FadeGround")->IsActiveSelf());
    TapButton(hint->close);
    harness->AdvanceSeconds(0.6f);
    EXPECT_EQ(game->PauseCount(), 0);
}

TEST_F(HintWindow, SpendingTheLastHintSwitchesTheButtonWhenThePunchEnds) {
    BootStage(1, 4, 1);
    StartPlay();
    HintManager* hint = Hint();
    TapButton(hint->yes);
    // The stock drops and the spot is marked on the tap itself; only the change of button waits
    // for the punch. With nothing found yet, the hint goes to spot 0.
    EXPECT_EQ(mainData->restHintNum, 0);
    EXPECT_TRUE(game->arrChecks[0]->data->isHint);
    // The button is still on show although the stock is already 0, so this tap must neither spend
    // a hint nor open the window for empty stock.
    TapButton(hint->yes);  // ignored
    harness->AdvanceSeconds(0.3f);
    EXPECT_TRUE(hint->yes->GetNode().IsActiveSelf());
    harness->AdvanceSeconds(0.3f);
    EXPECT_FALSE(hint->yes->GetNode().IsActiveSelf());
    EXPECT_TRUE(hint->no->GetNode().IsActiveSelf());
    EXPECT_FALSE(hint->isOpen) << "spending never opens the window";
}

// --- the option window --------------------------------------------------------------------

class OptionWindowTest : public WindowFixture {};

// The zoom tutorial steps out of sight while a window is over the stage, and
// shows the mouse wheel beside the fingers once a mouse has been used.
TEST_F(OptionWindowTest, TheZoomTutorialHidesUnderAWindowAndShowsTheWheelForAMouse) {
    BootStage(1, 4);
    StartPlay();
    ZoomTutorial* zoom = game->zoomTutorial;
    ASSERT_TRUE(zoom->GetNode().IsActiveSelf());
    // The tutorial picks its pictures while frames run, so a step is needed after each change
    // before they are checked.
    harness->AdvanceFrames(1);
    EXPECT_TRUE(zoom->pinchOn->GetNode().IsActiveInHierarchy());
    EXPECT_FALSE(zoom->wheel->GetNode().IsActiveInHierarchy()) << "no mouse yet: fingers only";
    harness->GetInput().MarkMouseUsed();
    harness->AdvanceFrames(1);
    EXPECT_TRUE(zoom->wheel->GetNode().IsActiveInHierarchy());
    TapNode(Option()->optionButton);
    harness->AdvanceFrames(2);
    // Asks about the hierarchy, so it holds whether the pictures themselves or a node above them
    // were switched off.
    for (platform::Image* picture : {zoom->pinchOn, zoom->pinchOff, zoom->wheel})
        EXPECT_FALSE(picture->GetNode().IsActiveInHierarchy());
    ASSERT_TRUE(AdvanceUntil([&] { return Option()->isLoadComplete; }));
    harness->PressBack();
    ASSERT_TRUE(AdvanceUntil([&] { return game->PauseCount() == 0; }, 2));
    harness->AdvanceFrames(1);
    EXPECT_TRUE(zoom->pinchOn->GetNode().IsActiveInHierarchy());
    // Mouse use is remembered: the wheel comes back without a second MarkMouseUsed.
    EXPECT_TRUE(zoom->wheel->GetNode().IsActiveInHierarchy());
}

TEST_F(OptionWindowTest, StopsTheClockWhileOpenAndSavesTheTogglesOnLeaving) {
    BootStage(1, 4);
    StartPlay();
    OptionWindow* option = Option();
    TapNode(option->optionButton);
    EXPECT_EQ(game->PauseCount(), 1);
    const float before = game->fRestTime;
    ASSERT_TRUE(AdvanceUntil([&] { return option->isLoadComplete; }));
    harness->AdvanceSeconds(2);
    EXPECT_FLOAT_EQ(game->fRestTime, before);
    TapButton(option->music);
    TapButton(option->music);
    EXPECT_TRUE(mainData->isMusicOn) << "two flips leave it as it was";
    TapButton(option->sound);
    EXPECT_FALSE(mainData->isSoundOn);
    EXPECT_EQ(option->sound->GetNode().GetComponent<platform::Image>()->sprite, option->soundOff);
    // Counted after the three toggles, so that the one write expected below has to come from
    // leaving for the menu.
    const int savesBefore = writes;
    TapButton(option->returnMainMenu);
    ASSERT_TRUE(AdvanceUntil([&] { return IsInMenu(); }, 2));
    EXPECT_EQ(writes, savesBefore + 1);
    auto saved = storage->ReadFile(mainData->SaveFilePath());
    ASSERT_TRUE(saved);
}

TEST_F(OptionWindowTest, ClosingLetsTheClockGoOnFromWhereItStood) {
    BootStage(1, 4);
    StartPlay();
    OptionWindow* option = Option();
    TapNode(option->optionButton);
    ASSERT_TRUE(AdvanceUntil([&] { return option->isLoadComplete; }));
    // Read while the window still holds the clock. The same value must stand once the hold is
    // gone, so the time spent in the window and its closing costs the player nothing.
    const float stood = game->fRestTime;
    TapButton(option->bgButton->GetNode().GetComponent<platform::Button>());
    ASSERT_TRUE(AdvanceUntil([&] { return !option->isOpen; }, 1));
    EXPECT_EQ(game->PauseCount(), 0);
    EXPECT_FLOAT_EQ(game->fRestTime, stood);
    harness->AdvanceSeconds(1);
    // One second of play takes one second off; the tolerance leaves room for a few frames around
    // the step.
    EXPECT_NEAR(game->fRestTime, stood - 1, 0.05f);
}

// --- the clear window ----------------------------------------------------------------------

class ClearWindow : public WindowFixture {};

TEST_F(ClearWindow, RecordsTheStageUnlocksItsAchievementAndSavesOnce) {
    struct Case {
        const char* name;
        int episode, stage;
        const char* achievement;  // nullptr: none
        bool isEpisodeClear;
    };
    // Covers an episode's first stage, its tenth, which also clears the episode, a tenth stage
    // with no achievement, and a middle stage that earns nothing.
    const Case cases[] = {
        {"episode 3 stage 1", 3, 1, "achievement_episode_3_start", false},
        {"episode 3 stage 10", 3, 10, "achievement_episode_3_clear", true},
        {"episode 8 stage 10", 8, 10, nullptr, true},
        {"episode 1 stage 4", 1, 4, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BootStage(c.episode, c.stage);
        StartPlay();
        FindSpots({0, 2, 1});
        ASSERT_TRUE(AdvanceUntil([&] { return game->isGameClear; }));
        // Some of these stages end with a dialogue, and the clear window opens only when that is
        // finished.
        if (Script()->isOpen) FinishDialogue();
        ASSERT_TRUE(Clear()->isOpen);
        // Read once the window is open, so equal counts later mean that the rest of the show wrote
        // nothing.
        const int saves = writes;
        ASSERT_TRUE(AdvanceUntil([&] { return Clear()->isLoadComplete; }));
        EXPECT_EQ(writes, saves) << "the save happened at the opening";
        // Episode and stage numbers start at 1 and the arrays at 0, so stage 10 is read from
        // stages[9].
        const auto& episode = mainData->episodeDatas[std::size_t(c.episode - 1)];
        EXPECT_TRUE(episode.stages[std::size_t(c.stage - 1)].isClear);
        EXPECT_EQ(episode.isClear, c.isEpisodeClear);
        // The whole list is compared, so an extra unlock fails too. It also relies on BootStage
        // starting each case with an empty list, as the second case must not see the first one's
        // achievement.
        if (c.achievement)
            EXPECT_EQ(social->unlocked, std::vector<std::string>{c.achievement});
        else
            EXPECT_TRUE(social->unlocked.empty());
        EXPECT_EQ(game->PauseCount(), 1);
    }
}

TEST_F(ClearWindow, OpeningSavesExactlyOnce) {
    BootStage(1, 4);
    StartPlay();
    const int saves = writes;
    // Opened directly, without finding the spots, so that no other step of a clear can add to the
    // count.
    Clear()->Open();
    EXPECT_EQ(writes, saves + 1);
    Clear()->Open();  // already open: nothing
    harness->AdvanceSeconds(3);
    EXPECT_EQ(writes, saves + 1);
}

TEST_F(ClearWindow, TheBackKeyWaitsForTheShowThenLeavesForTheMenu) {
    BootStage(1, 4);
    StartPlay();
    FindSpots({0, 2, 1});
    ASSERT_TRUE(AdvanceUntil([&] { return Clear()->isOpen; }));
    // Still in the middle of the show: the back key must be ignored here and work once
    // isLoadComplete is set.
    harness->AdvanceSeconds(1.5f);
    harness->PressBack();
    harness->AdvanceSeconds(0.1f);
    EXPECT_TRUE(Clear()->isOpen);
    ASSERT_TRUE(AdvanceUntil([&] { return Clear()->isLoadComplete; }, 1));
    harness->PressBack();
    ASSERT_TRUE(AdvanceUntil([&] { return IsInMenu(); }, 1));
}

// Shown, the half-bust's cut edge hides behind the reward plate (no gap, no
// hard edge), and both ribbons end inside the screen.
TEST_F(ClearWindow, TheBustEndsBehindTheRewardPlateAndTheRibbonsInsideTheScreen) {
    for (auto [width, height] : {std::pair{640, 960}, std::pair{768, 1024}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        BootStage(1, 4, 2, {.width = width, .height = height});
        ClearStage();
        harness->AdvanceSeconds(1);
        const platform::Rect counter = harness->Find("WindowHint")->GetRectTransform()->WorldRect();
        const platform::Rect bust = Clear()->characterImg->GetNode().GetRectTransform()->WorldRect();
        const platform::Rect plate = harness->Find("AdPlusHint")->GetRectTransform()->WorldRect();
        // The bust's lower edge has to fall between the plate's bottom and top. Above the top
        // there would be a gap, and below the bottom the cut edge would stick out.
        EXPECT_GT(bust.y, plate.y + 0.01f);
        EXPECT_LT(bust.y, plate.YMax() - 0.01f);
        const platform::Rect screen =
            platform::Canvas::Find(harness->GetEngine())->GetNode().GetRectTransform()->WorldRect();
        for (platform::Image* ribbon : {Clear()->stageText, Clear()->clearText}) {
            const platform::Rect r = ribbon->GetNode().GetRectTransform()->WorldRect();
            EXPECT_GE(r.x, screen.x - 1e-3f);
            EXPECT_LE(r.XMax(), screen.XMax() + 1e-3f);
            // Clear of the hint counter over the window (a 3:4 screen is short).
            EXPECT_TRUE(r.YMax() < counter.y || r.XMax() < counter.x);
        }
    }
}

TEST_F(ClearWindow, NextAfterTheTenthStageGoesToTheMenu) {
    BootStage(2, 10);
    ClearStage();
    TapButton(Clear()->next);
    ASSERT_TRUE(AdvanceUntil([&] { return IsInMenu(); }, 1.5f));
    // The number must stay at 10, as no eleventh stage follows.
    EXPECT_EQ(mainData->stageNum, 10);
}

TEST_F(ClearWindow, NextLoadsTheFollowingStage) {
    BootStage(1, 4);
    ClearStage();
    // A node of this scene, gone once the scene is loaded again.
    harness->GetEngine().CreateNode("Marker");
    TapButton(Clear()->next);
    // The new number and the cleared flag are set on the tap, before the scene is loaded again.
    // They are checked here because the game object read below belongs to the scene being left.
    EXPECT_EQ(mainData->stageNum, 5);
    EXPECT_FALSE(game->isGameClear);
    ASSERT_TRUE(AdvanceUntil([&] { return !harness->Find("Marker"); }, 1.5f));
    EXPECT_TRUE(harness->Find(game::nodes::kMainGame));
    EXPECT_FALSE(IsInMenu());
}

TEST_F(ClearWindow, TheDoubledRewardOfStageSixPaysTwoOnceThenOne) {
    BootStage(1, 6);
    ClearStage();
    GameClearWindow* window = Clear();
    EXPECT_EQ(window->adPlusHintNum, 2);
    EXPECT_TRUE(window->doubleText->IsActiveSelf());
    ads->isReady = true;
    harness->AdvanceFrames(1);
    const int hints = mainData->restHintNum;
    // The double reward is paid once: the first video gives 2 and the second gives 1, which makes
    // the 3 checked after the loop.
    for (int paid : {2, 1}) {
        TapButton(window->adPlusHint);
        harness->AdvanceSeconds(0.3f);
        ASSERT_TRUE(ads->pending);
        auto pay = std::move(ads->pending);
        // A moved-from std::function may still hold its old target. Emptying it by hand keeps the
        // second round's ASSERT from passing on the first video's callback.
        ads->pending = nullptr;
        const int before = mainData->restHintNum;
        pay(true);
        harness->AdvanceSeconds(1.5f);
        EXPECT_EQ(mainData->restHintNum, before + paid);
        EXPECT_EQ(window->singleText->text, "+1");
        EXPECT_FALSE(window->doubleText->IsActiveSelf());
    }
    EXPECT_EQ(mainData->restHintNum, hints + 3);
    EXPECT_FALSE(Hint()->isReward) << "a flight from the clear window leaves the hint window alone";
}

// --- the game over window ----------------------------------------------------------------

class OverWindow : public WindowFixture {
protected:
    // Leaves a twentieth of a second on the clock so that it runs out by itself within a few
    // frames, then sits through the show. The limit of 4 s covers the three seconds in which the
    // buttons do not react.
    void TimeOut() {
        game->fRestTime = 0.05f;
        ASSERT_TRUE(AdvanceUntil([&] { return Over()->isOpen; }, 1));
        ASSERT_TRUE(AdvanceUntil([&] { return Over()->isLoadComplete; }, 4));
    }
    Node* Stamp() { return &Over()->stamp->GetNode(); }
};

// Until it drops, the stamp waits wholly above the screen, on a tall phone too.
TEST_F(OverWindow, TheStampWaitsAboveTheScreenOnEveryScreen) {
    for (auto [width, height] : {std::pair{640, 960}, std::pair{1080, 2340}, std::pair{768, 1024}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        BootStage(1, 4, 2, {.width = width, .height = height});
        StartPlay();
        game->fRestTime = 0.05f;
        // Stops at isOpen and not at isLoadComplete, since the stamp drops during the show and
        // would no longer be waiting.
        ASSERT_TRUE(AdvanceUntil([&] { return Over()->isOpen; }, 1));
        auto* canvas = platform::Canvas::Find(harness->GetEngine());
        const platform::Rect stamp = Stamp()->GetRectTransform()->WorldRect();
        // Canvas coordinates have their origin in the middle, so the top edge is at half the
        // height: 480 for a canvas 960 high. The stamp's lower edge must be there or higher.
        EXPECT_GE(canvas->WorldToCanvas({0, stamp.y, 0}).y, canvas->Size().y * 0.5f);
    }
}

TEST_F(OverWindow, RetryGivesTwoMinutesAndASecondTimeOutReplaysTheShow) {
    BootStage(1, 4);
    StartPlay();
    TimeOut();
    EXPECT_EQ(game->PauseCount(), 1);
    EXPECT_NEAR(Anchored(Stamp()).y, -200, 1);
    TapButton(Over()->retry);
    ASSERT_TRUE(AdvanceUntil([&] { return game->PauseCount() == 0; }, 2));
    // Two minutes in seconds, read as soon as the hold is gone and before play uses any of it up.
    EXPECT_EQ(game->restTime, 120);
    EXPECT_FALSE(Over()->isOpen);
    // The show is back at its start.
    EXPECT_EQ(Anchored(Stamp()), platform::Vec2(0, 400));
    EXPECT_FLOAT_EQ(Stamp()->GetComponent<platform::Image>()->color.a, 0);
    // The show switches the pieces on, so both have to be off and at full scale again, or the
    // second time out would start from the end of the first.
    for (int i = 0; i < 2; ++i) {
        Node* piece = &Over()->pieces[std::size_t(i)]->GetNode();
        EXPECT_FALSE(piece->IsActiveSelf());
        EXPECT_EQ(piece->LocalScale(), platform::Vec3(1, 1, 1));
    }
    TimeOut();
    // The window stack must reuse the entry from the first opening; adding another would make the
    // size 2.
    EXPECT_EQ(Stack()->listWindows.size(), 1u) << "the second opening finds its entry";
    EXPECT_NEAR(Anchored(Stamp()).y, -200, 1);
    EXPECT_TRUE(Over()->pieces[1]->GetNode().IsActiveSelf());
}

TEST_F(OverWindow, APaidContinueGivesThreeMinutesAndKeepsTheFinds) {
    BootStage(1, 4);
    StartPlay();
    FindSpots({0});
    harness->AdvanceSeconds(4);
    TimeOut();
    ads->isReady = true;
    harness->AdvanceFrames(1);
    EXPECT_FALSE(Over()->adPlusBarrier->IsActiveSelf());
    TapButton(Over()->adPlusTime);
    ASSERT_TRUE(ads->pending) << "the video shows at once";
    auto pay = std::move(ads->pending);
    pay(true);
    ASSERT_TRUE(AdvanceUntil([&] { return game->PauseCount() == 0; }, 2));
    EXPECT_EQ(game->restTime, 180);
    // The find made before the time ran out still counts, so a continue is not a restart.
    EXPECT_EQ(game->checkedCount, 1);
    EXPECT_FALSE(Over()->isOpen);
}

TEST_F(OverWindow, AnUnpaidContinueFlashesAndLeavesTheWindowUsable) {
    BootStage(1, 4);
    StartPlay();
    TimeOut();
    ads->isReady = true;
    harness->AdvanceFrames(1);
    TapButton(Over()->adPlusTime);
    auto early = std::move(ads->pending);
    early(false);
    // Time for the flash to pass. The barrier must be gone afterwards, or the retry below would
    // not get its tap.
    harness->AdvanceSeconds(0.6f);
    EXPECT_TRUE(Over()->isLoadComplete);
    EXPECT_EQ(game->PauseCount(), 1);
    EXPECT_FALSE(harness->Find("TouchBarrier")->IsActiveSelf());
    TapButton(Over()->retry);
    ASSERT_TRUE(AdvanceUntil([&] { return game->PauseCount() == 0; }, 2));
}

TEST_F(OverWindow, NoButtonReactsForThreeSecondsAndThenTheBackKeyLeaves) {
    BootStage(1, 4);
    StartPlay();
    game->fRestTime = 0.05f;
    ASSERT_TRUE(AdvanceUntil([&] { return Over()->isOpen; }, 1));
    // The retry button is already visible at this point but must not react yet, so being active is
    // not enough to make it usable.
    harness->AdvanceSeconds(2.0f);
    ASSERT_TRUE(Over()->retry->GetNode().IsActiveSelf());
    TapButton(Over()->retry);
    harness->PressBack();
    harness->AdvanceSeconds(0.5f);
    EXPECT_TRUE(Over()->isOpen);
    EXPECT_FALSE(IsInMenu());
    ASSERT_TRUE(AdvanceUntil([&] { return Over()->isLoadComplete; }, 2));
    // A retry would have set this to 120.
    EXPECT_EQ(game->restTime, 0) << "the early tap did not retry";
    harness->PressBack();
    ASSERT_TRUE(AdvanceUntil([&] { return IsInMenu(); }, 1));
}

TEST_F(OverWindow, WithNoAdNetworkTheContinueButtonIsCovered) {
    BootStage(1, 4);
    // No ad network at all must look the same to the player as a video that is not ready: covered
    // and not tappable.
    mainData->admob = nullptr;
    StartPlay();
    TimeOut();
    harness->AdvanceFrames(1);
    EXPECT_TRUE(Over()->adPlusBarrier->IsActiveSelf());
    EXPECT_FALSE(Over()->adPlusTime->interactable);
}

// --- the scene's order ---------------------------------------------------------------------

class SceneOrder : public WindowFixture {};

TEST_F(SceneOrder, TheDimmerTheTitleCardAndTheBarrierDrawOverEveryWindow) {
    BootStage(1, 4);
    // Siblings draw in index order, later ones on top, so a larger index means nearer to the
    // player. The barrier has to be the very last child, or whatever came after it would lie over
    // it.
    const int windows = harness->Find("Windows")->SiblingIndex();
    const int dimmer = game->fadeGround->GetNode().SiblingIndex();
    const int card = game->stageWindow->SiblingIndex();
    const int barrier = game->touchBarrier->SiblingIndex();
    EXPECT_LT(windows, dimmer);
    EXPECT_LT(dimmer, card);
    EXPECT_LT(card, barrier);
    EXPECT_EQ(barrier, game->touchBarrier->Parent()->ChildCount() - 1);
}
