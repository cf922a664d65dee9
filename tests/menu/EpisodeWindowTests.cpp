/*
 * Drives the episode window of the stage select scene through opening, switching, page flips,
 * closing and starting a stage, and checks what is on screen at chosen moments of each animation.
 * Most tests follow one order: write progress into mainData, load the scene with EnterWithWindow,
 * open an episode and let it settle, then act and advance the harness clock. Recording doubles
 * stand in for the recap, the review prompt and the tutorial, so calls to them can be counted. The
 * last two tests use a generated stage instead of the fixture: one plays from the window into a
 * stage and back, the other loads the window's pictures.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/AssetPaths.h"
#include "data/GameShape.h"
#include "harness/StagePlay.h"
#include "menu/EpisodeWindowBuilder.h"
#include "menu/IReviewPrompt.h"
#include "menu/IStoryRecap.h"
#include "menu/MenuFixture.h"
#include "menu/SS_Epi.h"
#include "menu/SS_Script.h"
#include "menu/SS_Stage.h"
#include "platform/core/Engine.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/world/Sprite.h"
#include "windows/BackKeyControl.h"
#include "windows/GameClearWindow.h"
#include "windows/GeneratedStage.h"

using namespace menutest;
using platform::Node;

namespace {

// Logs each ClearLoad as an (episode, isClearMode) pair in call order. Tests read the log both for
// which page was asked for and for how many openings ran to their end.
struct StoryRecap : IStoryRecap {
    std::vector<std::pair<int, bool>> loads;
    int retexts = 0;
    void ClearLoad(int en, bool isClearMode) override { loads.emplace_back(en, isClearMode); }
    void ChangeLanguage() override { ++retexts; }
};

// The count is not reset between scene loads within a test, which is what lets a test prove that
// the prompt came up once over two returns.
struct ReviewPrompt : IReviewPrompt {
    int opened = 0;
    void Open() override { ++opened; }
};

class EpisodeWindowTest : public MenuFixture {
protected:
    void SetUp() override { Boot(); }

    // Loads the menu with the real episode window; the recap, the review and
    // the tutorial are the doubles.
    void EnterWithWindow() {
        auto& e = harness->GetEngine();
        e.LoadSceneNow(game::scenes::kStageSelect);
        epi = harness->FindComponent<SS_Epi>("EpisodeWindow");
        // On failure this returns from the helper before the null window is used below.
        ASSERT_NE(epi, nullptr);
        // The doubles go in after the scene is built but before its first frame runs. On a return
        // from a stage the window opens by itself, without a tap, so they have to be in place by
        // then.
        epi->clearScroll = &recap;
        epi->review = &review;
        epi->tutorial = &tutorial;
        for (int n = 1; n <= 10; ++n) {
            Button(n)->scripts = &dialogue;
            Button(n)->tutorial = &tutorial;
        }
        harness->AdvanceFrames(1);
    }

    // The start dialogue of every episode already seen, so a tap opens the window.
    void SeenStartDialogues() {
        for (auto& ep : mainData->episodeDatas) ep.isShowStartScript = true;
    }

    // Takes the episode and the stages by their numbers from 1: ClearStages(3, {1}) sets
    // episodeDatas[2].stages[0].
    void ClearStages(int en, std::initializer_list<int> stages) {
        for (int s : stages)
            mainData->episodeDatas[std::size_t(en - 1)].stages[std::size_t(s - 1)].isClear = true;
    }

    // The wait outlasts the opening slide, and also the switch between two episodes, which another
    // test sees finished after 0.65 s. The start dialogue must count as seen beforehand, or the
    // tap does not lead straight to the window.
    void OpenSettled(int en) {
        Button(en)->ClickEpisode();
        harness->AdvanceSeconds(0.7f);
    }

    float X(Node* node) { return node->GetRectTransform()->AnchoredPosition().x; }
    platform::Button* ButtonOf(SS_Stage* s) { return s->GetNode().GetComponent<platform::Button>(); }
    bool IsLockShown(SS_Stage* s) { return s->lockMark->IsActiveSelf(); }
    bool IsClearShown(SS_Stage* s) { return s->clearMark->IsActiveSelf(); }
    // Goes through the screen position, so whatever lies on top receives the tap. Calling
    // ClickStage or Close directly skips that hit test.
    void Tap(Node& node) { harness->Tap(harness->ScreenPointOf(node)); }

    SS_Epi* epi = nullptr;
    StoryRecap recap;
    ReviewPrompt review;
};

TEST_F(EpisodeWindowTest, TheNumberHasTwoDigitsOnBothPages) {
    SeenStartDialogues();
    ClearEpisodes(9);
    for (auto& ep : mainData->episodeDatas) ep.isUpdate = true;
    EnterWithWindow();
    // The window stays open between rounds, so from the second round on each opening is a switch.
    // The texts are still read from first, which holds the shown episode again once a switch has
    // settled.
    for (auto [en, text] :
         {std::pair{1, "01"}, std::pair{5, "05"}, std::pair{9, "09"}, std::pair{10, "10"}}) {
        SCOPED_TRACE(en);
        OpenSettled(en);
        EXPECT_EQ(epi->epiNum, en);
        EXPECT_EQ(epi->first.epiNum->text, text);
        EXPECT_EQ(epi->first.clearEpiNum->text, text);
    }
}

TEST_F(EpisodeWindowTest, StageButtonsFollowTheProgress) {
    struct Case {
        const char* name;
        std::initializer_list<int> cleared;
        // One past the last cleared stage, but no higher than 10: clearing 1 to 3 gives 4,
        // clearing nothing gives 1, clearing all ten stays at 10.
        int playableUpTo;  // stages 1..n playable, the rest locked
    } cases[] = {
        {"fresh episode", {}, 1},
        {"stages 1 to 3 cleared", {1, 2, 3}, 4},
        {"all cleared", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case boots again and then writes its progress before the scene loads, the same
        // order the other tests get from SetUp.
        Boot();
        SeenStartDialogues();
        ClearStages(1, c.cleared);
        EnterWithWindow();
        OpenSettled(1);
        for (int s = 1; s <= 10; ++s) {
            SCOPED_TRACE("stage " + std::to_string(s));
            SS_Stage* stage = epi->first.stages[std::size_t(s - 1)];
            const bool isCleared = std::find(c.cleared.begin(), c.cleared.end(), s) != c.cleared.end();
            EXPECT_EQ(ButtonOf(stage)->interactable, s <= c.playableUpTo);
            EXPECT_EQ(IsLockShown(stage), s > c.playableUpTo);
            EXPECT_EQ(IsClearShown(stage), isCleared);
            EXPECT_EQ(stage->epiNum, 1);
            EXPECT_EQ(stage->stageNum, s);
            EXPECT_EQ(stage->isClear, isCleared);
        }
    }
}

TEST_F(EpisodeWindowTest, EvidenceSlotsShowPlaceholdersUntilTheirStageIsCleared) {
    auto& assets = harness->GetEngine().GetAssets();
    auto& episode = mainData->episodeDatas[0];
    // Three evidences in all: one on stage 3 (from the content), two more on stage 5.
    for (const char* name : {"ev_1_5a", "ev_1_5b"}) {
        assets.AddTexture(AssetPaths::EvidencePicture(1, name), platform::Texture::Solid(8, 8, {}, name));
        episode.stages[4].evidences.push_back({SpriteRef(assets, AssetPaths::EvidencePicture(1, name)), {}});
    }
    // The content already names this picture; registering a texture under its path lets the
    // reference resolve, which the ASSERT_NE below confirms before sprites are compared.
    assets.AddTexture(AssetPaths::EvidencePicture(1, "ev_1_3"), platform::Texture::Solid(8, 8, {}, "ev"));
    SeenStartDialogues();
    ClearStages(1, {1, 2, 3});
    EnterWithWindow();
    auto placeholder = platform::Sprite::FromTexture(platform::Texture::Solid(4, 4, {}, "placeholder"));
    // Set before the episode is opened, because the slots take their sprites during opening. A
    // sprite made only for this test cannot be mistaken for an evidence picture.
    epi->notCleareviSprite = placeholder;
    OpenSettled(1);

    const auto& icons = epi->first.evidences;
    ASSERT_NE(episode.stages[2].evidences[0].evidence.Get(), nullptr);
    EXPECT_TRUE(icons[0]->GetNode().IsActiveSelf());
    EXPECT_EQ(icons[0]->sprite, episode.stages[2].evidences[0].evidence.Get());  // stage 3 cleared
    for (int k : {1, 2}) {
        EXPECT_TRUE(icons[std::size_t(k)]->GetNode().IsActiveSelf());
        EXPECT_EQ(icons[std::size_t(k)]->sprite, placeholder);  // stage 5 not cleared
    }
    // Three evidences fill slots 0 to 2, and the two slots left over are hidden rather than given
    // a placeholder.
    for (int k : {3, 4}) EXPECT_FALSE(icons[std::size_t(k)]->GetNode().IsActiveSelf());
}

TEST_F(EpisodeWindowTest, ReTappingTheShownEpisodeChangesNothingAnotherOneSlidesIn) {
    SeenStartDialogues();
    ClearEpisodes(1);
    EnterWithWindow();
    OpenSettled(1);
    ASSERT_TRUE(epi->isLoadComplete);
    EXPECT_EQ(X(epi->first.root), SS_Epi::kShownX);
    EXPECT_FALSE(epi->second.root->IsActiveSelf());

    // A tap that restarted the slide would clear isLoadComplete and wake the second panel within
    // this frame.
    Button(1)->ClickEpisode();
    harness->AdvanceFrames(1);
    EXPECT_TRUE(epi->isLoadComplete);
    EXPECT_FALSE(epi->second.root->IsActiveSelf());
    EXPECT_EQ(epi->epiNum, 1);

    Button(2)->ClickEpisode();
    harness->AdvanceSeconds(0.25f);
    EXPECT_FALSE(epi->isLoadComplete);
    // Both panels on the move: the new one in from the right, the shown one out.
    EXPECT_TRUE(epi->second.root->IsActiveSelf());
    // kShownX lies left of kParkedX, so a position strictly between the two proves the panel is
    // under way. The old panel leaves to the right as well, hence its X above kShownX.
    EXPECT_LT(X(epi->second.root), SS_Epi::kParkedX);
    EXPECT_GT(X(epi->second.root), SS_Epi::kShownX);
    EXPECT_GT(X(epi->first.root), SS_Epi::kShownX);
    EXPECT_EQ(epi->first.epiNum->text, "01");
    EXPECT_FALSE(Button(3)->GetNode().GetComponent<platform::Button>()->interactable);
    harness->AdvanceSeconds(0.4f);
    EXPECT_TRUE(epi->isLoadComplete);
    EXPECT_EQ(epi->epiNum, 2);
    // With the switch over, first shows episode 2 at the shown position and second is parked and
    // hidden, ready for the next switch. Code that reads the current episode can therefore keep to
    // first.
    EXPECT_EQ(epi->first.epiNum->text, "02");
    EXPECT_EQ(X(epi->first.root), SS_Epi::kShownX);
    EXPECT_EQ(X(epi->second.root), SS_Epi::kParkedX);
    EXPECT_FALSE(epi->second.root->IsActiveSelf());
    EXPECT_TRUE(Button(1)->GetNode().GetComponent<platform::Button>()->interactable);
}

TEST_F(EpisodeWindowTest, TheBackKeyWaitsForTheTransitionsAndClosesAnOpenWindow) {
    SeenStartDialogues();
    EnterWithWindow();
    Button(1)->ClickEpisode();
    harness->AdvanceSeconds(0.2f);
    harness->PressBack();  // still sliding in
    harness->AdvanceSeconds(0.5f);
    ASSERT_TRUE(epi->isLoadComplete);
    EXPECT_EQ(epi->epiNum, 1);

    harness->PressBack();
    // Closing clears isLoadComplete at once but keeps isOpen until the panel is out. The pair
    // tells a moving window (open, not complete) from a settled one (open and complete).
    EXPECT_FALSE(epi->isLoadComplete);
    EXPECT_TRUE(epi->isOpen);
    harness->AdvanceSeconds(0.7f);
    EXPECT_FALSE(epi->isOpen);
    // Zero means that no episode is shown, so a later tap on episode 1 is not taken for a second
    // tap on the shown one.
    EXPECT_EQ(epi->epiNum, 0);
    EXPECT_FALSE(epi->first.root->IsActiveSelf());
    EXPECT_FALSE(epi->button->GetNode().IsActiveSelf());
    EXPECT_EQ(Button(1)->GetNode().GetComponent<platform::Image>()->color, platform::Color::White());

    // Closed by its own button, the window keeps its entry: a press while it
    // slides out waits, the next one only drops the entry.
    OpenSettled(1);
    Tap(epi->first.stageClose->GetNode());
    harness->AdvanceSeconds(0.2f);
    harness->PressBack();
    EXPECT_TRUE(epi->isOpen);
    harness->AdvanceSeconds(0.5f);
    EXPECT_FALSE(epi->isOpen);
    auto* backKey = harness->FindComponent<BackKeyControl>("BackKeyControl");
    ASSERT_EQ(backKey->listWindows.size(), 1u);
    harness->PressBack();
    EXPECT_TRUE(backKey->listWindows.empty());
    // The press was spent on the leftover entry, so it does not bring up the end window as well.
    EXPECT_FALSE(backKey->isShowEndWindow);
}

TEST_F(EpisodeWindowTest, ReturningFromTheLastStageOpensOnTheClearPageAndTheReviewOnce) {
    ClearEpisodes(2);
    mainData->isShowReview = true;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "first return" : "second return");
        // The window clears this flag when it handles the return, so each round has to set it
        // again before the scene loads.
        mainData->isReturnInGame = true;
        mainData->episodeNum = 2;
        mainData->stageNum = 10;
        recap.loads.clear();
        EnterWithWindow();
        harness->AdvanceSeconds(0.7f);
        ASSERT_TRUE(epi->isLoadComplete);
        EXPECT_EQ(epi->epiNum, 2);
        ASSERT_EQ(recap.loads.size(), 1u);
        EXPECT_EQ(recap.loads[0], (std::pair{2, true}));
        // The first wait covers the slide-in, the second the flip to the clear page that follows
        // it.
        harness->AdvanceSeconds(0.7f);
        EXPECT_FALSE(epi->first.stagePage->IsActiveSelf());
        EXPECT_TRUE(epi->first.clearPage->IsActiveSelf());
        EXPECT_TRUE(epi->stageSelect.button->interactable);
        // Still 1 in the second round: the first return cleared isShowReview, and nothing here
        // sets it again.
        EXPECT_EQ(review.opened, 1);
        EXPECT_FALSE(mainData->isShowReview);
        EXPECT_FALSE(mainData->isReturnInGame);
    }
}

TEST_F(EpisodeWindowTest, ReturningFromAnotherStageOpensOnTheStagePage) {
    SeenStartDialogues();
    ClearStages(1, {1, 2, 3, 4});
    mainData->isShowReview = true;
    mainData->isReturnInGame = true;
    mainData->episodeNum = 1;
    mainData->stageNum = 4;
    EnterWithWindow();
    // As long as both waits of the last-stage test together, so a flip to the clear page would be
    // visible by now. Stage 4 of 10 must cause none, and the review stays closed although
    // isShowReview is set.
    harness->AdvanceSeconds(1.4f);
    ASSERT_TRUE(epi->isLoadComplete);
    EXPECT_EQ(epi->epiNum, 1);
    ASSERT_EQ(recap.loads.size(), 1u);
    EXPECT_EQ(recap.loads[0], (std::pair{1, false}));
    EXPECT_TRUE(epi->first.stagePage->IsActiveSelf());
    EXPECT_EQ(review.opened, 0);
    EXPECT_FALSE(mainData->isReturnInGame);
}

TEST_F(EpisodeWindowTest, TheTabsFlipThePageAndAStageTapDuringAFlipIsIgnored) {
    SeenStartDialogues();
    EnterWithWindow();
    OpenSettled(1);
    ASSERT_TRUE(epi->clearSelect.button->interactable);
    Tap(epi->clearSelect.button->GetNode());
    EXPECT_FALSE(epi->first.stages[0]->isActive);
    EXPECT_FALSE(epi->stageSelect.button->interactable);
    // Mid-flip the page is edge-on; a tap on stage 1 starts nothing.
    epi->first.stages[0]->ClickStage();
    // Long enough for a started stage to have finished its fade and changed the scene, and for the
    // flip to end.
    harness->AdvanceSeconds(0.8f);
    EXPECT_NE(harness->GetEngine().ActiveSceneName(), game::scenes::kMainGame);
    EXPECT_FALSE(mainData->isReturnInGame);
    EXPECT_FALSE(epi->first.stagePage->IsActiveSelf());
    EXPECT_NEAR(epi->first.stagePage->LocalEulerAngles().y, 180, 1e-3);
    ASSERT_TRUE(epi->stageSelect.button->interactable);

    Tap(epi->stageSelect.button->GetNode());
    EXPECT_TRUE(epi->first.stagePage->IsActiveSelf());
    // The stage page is visible again as soon as the tab is tapped, but its buttons wake only at
    // the end of the flip, so this click is ignored too.
    epi->first.stages[0]->ClickStage();
    EXPECT_FALSE(mainData->isReturnInGame);
    harness->AdvanceSeconds(0.8f);
    EXPECT_NEAR(epi->first.stagePage->LocalEulerAngles().y, 0, 1e-3);
    EXPECT_TRUE(epi->first.stages[0]->isActive);
    EXPECT_TRUE(epi->first.stageTab->IsActiveSelf());
    EXPECT_TRUE(epi->clearSelect.button->interactable);
}

TEST_F(EpisodeWindowTest, ClosingMidFlipLeavesTheNextOpenOnAWholeStagePage) {
    SeenStartDialogues();
    EnterWithWindow();
    OpenSettled(1);
    // One full flip to the recap comes first, so that the flip back is the one interrupted, 0.1 s
    // after it begins.
    epi->ClearSelected();
    harness->AdvanceSeconds(0.8f);
    epi->StageSelected();
    harness->AdvanceSeconds(0.1f);
    epi->Close();  // the backdrop stays tappable during a flip
    // The page slides out as the flip would have left it, but the flip's
    // later steps do not wake the buttons of a page on its way out.
    EXPECT_TRUE(epi->first.stageTab->IsActiveSelf());
    EXPECT_NEAR(epi->first.stagePage->LocalEulerAngles().y, 0, 1e-3);
    harness->AdvanceSeconds(0.8f);
    // The time advanced is enough for the interrupted flip to have ended. Had its remaining steps
    // still run, they would have set isActive again.
    EXPECT_FALSE(epi->first.stages[0]->isActive);
    ASSERT_FALSE(epi->isOpen);

    OpenSettled(1);
    EXPECT_TRUE(epi->first.stagePage->IsActiveSelf());
    EXPECT_NEAR(epi->first.stagePage->LocalEulerAngles().y, 0, 1e-3);
    EXPECT_TRUE(epi->first.stageTab->IsActiveSelf());
    // A reopened window must not inherit anything from the broken-off flip: page, angle, tab, trim
    // and buttons are each checked.
    for (Node* trim : epi->first.pageTrim) EXPECT_TRUE(trim->IsActiveSelf());
    EXPECT_TRUE(epi->first.stages[0]->isActive);
    EXPECT_TRUE(epi->first.stageClose->interactable);
}

// Closed 0.1 s into the flip to the recap (before the stage page hides), by
// the back key or the backdrop: the page that slides out is the recap, not a
// mirrored stage page.
TEST_F(EpisodeWindowTest, ClosingDuringTheFlipToTheRecapSlidesTheRecapOut) {
    for (bool isBackKey : {true, false}) {
        SCOPED_TRACE(isBackKey ? "back key" : "backdrop");
        SeenStartDialogues();
        EnterWithWindow();
        OpenSettled(1);
        epi->ClearSelected();
        harness->AdvanceSeconds(0.1f);
        // Guards the timing the test rests on: if the flip got faster and the page were already
        // hidden, the checks below would no longer cover a close in its first half.
        ASSERT_TRUE(epi->first.stagePage->IsActiveSelf()) << "the page is still turning";
        if (isBackKey)
            harness->PressBack();
        else
            epi->Close();
        harness->AdvanceFrames(1);
        ASSERT_TRUE(epi->first.root->IsActiveSelf()) << "sliding out";
        EXPECT_FALSE(epi->first.stagePage->IsActiveSelf());
        // The close jumps to the end state of the flip, 180 degrees with the stage page hidden,
        // instead of leaving the angle reached after 0.1 s.
        EXPECT_NEAR(epi->first.stagePage->LocalEulerAngles().y, 180, 1e-3);
        EXPECT_FALSE(epi->first.stageTab->IsActiveSelf());
        for (Node* trim : epi->first.pageTrim) EXPECT_FALSE(trim->IsActiveSelf());
        harness->AdvanceSeconds(0.6f);
        EXPECT_FALSE(epi->isOpen);
    }
}

TEST_F(EpisodeWindowTest, AStageTapStartsTheStageAfterTheFade) {
    SeenStartDialogues();
    // Stage 1 of episode 3 is cleared so that stage 2, tapped below as stages[1], is playable.
    ClearStages(3, {1});
    ClearEpisodes(2);
    EnterWithWindow();
    OpenSettled(3);
    Tap(epi->first.stages[1]->GetNode());
    // The choice is stored in mainData at the tap, while the scene changes only after the fade.
    // The stage scene can thus rely on these values being there when it loads.
    EXPECT_EQ(mainData->episodeNum, 3);
    EXPECT_EQ(mainData->stageNum, 2);
    EXPECT_TRUE(mainData->isReturnInGame);
    EXPECT_EQ(harness->GetEngine().ActiveSceneName(), game::scenes::kStageSelect);
    harness->AdvanceSeconds(0.6f);
    EXPECT_EQ(harness->GetEngine().ActiveSceneName(), game::scenes::kMainGame);
}

TEST_F(EpisodeWindowTest, LeavingTheSceneMidSlideIsSafe) {
    SeenStartDialogues();
    ClearEpisodes(1);
    EnterWithWindow();
    OpenSettled(1);
    Button(2)->ClickEpisode();  // both panels sliding
    harness->AdvanceSeconds(0.2f);
    harness->GetEngine().LoadScene(game::scenes::kMainGame);
    // More time than the slide had left, so a step still pending from the old scene would run in
    // here. From the load on, epi belongs to a scene that has been left and must not be used.
    harness->AdvanceSeconds(1.0f);
    EXPECT_EQ(harness->GetEngine().ActiveSceneName(), game::scenes::kMainGame);
    // ClearLoad comes at the end of an opening, not at its start: episode 1 settled and was
    // logged, while the switch to episode 2 was cut off.
    EXPECT_TRUE(recap.loads.size() == 1u);  // only the first open finished
}

TEST_F(EpisodeWindowTest, ALanguageChangeRetextsTheObjectiveWithinAFrame) {
    SeenStartDialogues();
    EnterWithWindow();
    OpenSettled(1);
    const auto& objective = mainData->episodeDatas[0].objective;
    EXPECT_EQ(epi->first.characterInfoText->text, objective[0]);
    // Nothing tells the window about the change; it has to notice the new value itself on the next
    // frame.
    mainData->currentLanguage = Language::Korean;
    harness->AdvanceFrames(1);
    EXPECT_EQ(epi->first.characterInfoText->text, objective[1]);
    EXPECT_EQ(recap.retexts, 1);
    // Two more frames without a change must not retext again, so the window reacts to a difference
    // and not on every frame.
    harness->AdvanceFrames(2);
    EXPECT_EQ(recap.retexts, 1);
}

TEST_F(EpisodeWindowTest, TheStageTutorialRunsOnlyWhenAskedAndEndsWithTheWindow) {
    SeenStartDialogues();
    EnterWithWindow();
    OpenSettled(1);
    EXPECT_FALSE(tutorial.isStageStarted);
    // The window has to be closed first, because opening the episode already shown changes
    // nothing.
    harness->PressBack();
    harness->AdvanceSeconds(0.7f);
    epi->ShowStageTutorialNext();
    epi->Open(1);
    harness->AdvanceSeconds(0.7f);
    EXPECT_TRUE(tutorial.isStageStarted);
    epi->Close();
    EXPECT_FALSE(tutorial.isStageStarted);
    // The back key close above ran without the tutorial and added nothing. This close makes the
    // count 1, and the stage tap further down makes it 2.
    EXPECT_EQ(tutorial.stageEnded, 1);

    // The stage buttons end it too: the window handed them the tutorial.
    harness->AdvanceSeconds(0.7f);
    epi->ShowStageTutorialNext();
    epi->Open(1);
    harness->AdvanceSeconds(0.7f);
    ASSERT_TRUE(tutorial.isStageStarted);
    Tap(epi->first.stages[0]->GetNode());
    EXPECT_FALSE(tutorial.isStageStarted);
    EXPECT_EQ(tutorial.stageEnded, 2);
}

TEST_F(EpisodeWindowTest, TheBackdropClosesTheWindowOnceItHasOpened) {
    SeenStartDialogues();
    EnterWithWindow();
    Button(1)->ClickEpisode();
    harness->AdvanceFrames(3);
    // Only three frames in, isLoadComplete is still false; the backdrop takes taps once the
    // opening is done.
    Tap(epi->button->GetNode());  // still opening: nothing
    harness->AdvanceSeconds(0.6f);
    ASSERT_TRUE(epi->isLoadComplete);
    EXPECT_NEAR(epi->button->color.a, SS_Epi::kBackdropAlpha, 1e-4);
    // A tap on the page itself does not reach the backdrop.
    Tap(epi->first.characterInfoText->GetNode());
    EXPECT_TRUE(epi->isLoadComplete);
    harness->TapCanvas({0, -470});  // the backdrop below the page
    EXPECT_FALSE(epi->isLoadComplete);
    harness->AdvanceSeconds(0.6f);
    EXPECT_FALSE(epi->isOpen);
    EXPECT_FALSE(epi->button->GetNode().IsActiveSelf());
}

}  // namespace

// The road of one stage on the generated content: episode 1 opens from the
// list, its stage 1 button starts the stage, the stage is played to its clear
// window, whose menu button returns; the window is open again on episode 1,
// with stage 1 stamped and stage 2 playable.
TEST(EpisodeWindowFlow, AStageFromTheWindowAndBackToIt) {
    windowstest::GeneratedStage world(1, 1);
    Harness& h = world.h;
    MainData* data = world.data;
    h.RegisterScene(game::scenes::kStageSelect,
                    [](platform::Engine& engine) { BuildStageSelectScene(engine); });
    h.LoadScene(game::scenes::kStageSelect);
    ASSERT_TRUE(h.ClickButton("Episode01"));
    // The episode's start dialogue comes first, then its window.
    auto* dialogue = h.FindComponent<SS_Script>("EpisodeDialogue");
    ASSERT_NE(dialogue, nullptr);
    ASSERT_TRUE(stageplay::RunUntil(
        h, [&] { return dialogue->isOpen; }, 2));
    ASSERT_TRUE(stageplay::FinishDialogue(h, dialogue));
    auto* epi = h.FindComponent<SS_Epi>("EpisodeWindow");
    // isLoadComplete alone would pass at once, since a new window starts out settled; the episode
    // number shows that it has really opened.
    ASSERT_TRUE(stageplay::RunUntil(
        h, [&] { return epi->isLoadComplete && epi->epiNum == 1; }, 3));

    h.Tap(h.ScreenPointOf(epi->first.stages[0]->GetNode()));
    ASSERT_TRUE(stageplay::RunUntil(
        h, [&] { return h.GetEngine().ActiveSceneName() == game::scenes::kMainGame; }, 2));
    ASSERT_TRUE(stageplay::PlayEverySpot(h));
    ASSERT_TRUE(stageplay::ReachClearWindow(h));
    auto* clear = h.FindComponent<GameClearWindow>("GameClearWindow");
    h.Tap(h.ScreenPointOf(clear->returnMainMenu->GetNode()));
    ASSERT_TRUE(stageplay::RunUntil(
        h, [&] { return h.GetEngine().ActiveSceneName() == game::scenes::kStageSelect; }, 3));

    // The scene was built anew on the return, so the window has to be looked up again; the earlier
    // pointer belongs to the scene that was left.
    epi = h.FindComponent<SS_Epi>("EpisodeWindow");
    // A new window is settled from the start; wait for it to have opened.
    ASSERT_TRUE(stageplay::RunUntil(
        h, [&] { return epi->isOpen && epi->isLoadComplete; }, 2));
    EXPECT_EQ(epi->epiNum, 1);
    EXPECT_FALSE(data->isReturnInGame);
    EXPECT_TRUE(epi->first.stagePage->IsActiveSelf());
    EXPECT_TRUE(epi->first.stages[0]->clearMark->IsActiveSelf());
    EXPECT_TRUE(epi->first.stages[1]->GetNode().GetComponent<platform::Button>()->interactable);
    // Clearing stage 1 unlocks exactly one more stage, so stage 3 stays locked.
    EXPECT_FALSE(epi->first.stages[2]->GetNode().GetComponent<platform::Button>()->interactable);
}

// A picture name the generator does not make would draw as a white box.
TEST(EpisodeWindowArt, EveryPictureTheWindowDrawsIsGenerated) {
    windowstest::GeneratedStage world(1, 1);
    auto& assets = world.h.GetEngine().GetAssets();
    // Only paths in this list are checked, so a picture newly drawn by the window has to be listed
    // there to be covered. The trace names the path that failed.
    for (const std::string& path : EpisodeWindowArtPaths()) {
        SCOPED_TRACE(path);
        EXPECT_NE(assets.LoadTexture(path), nullptr);
    }
}
