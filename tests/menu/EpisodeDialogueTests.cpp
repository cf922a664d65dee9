/*
 * Tests the dialogue that plays before an episode opens: its lines come in one speaker at a time,
 * a tap first completes the typing and the next tap moves on. When the last line is done, the
 * dialogue marks itself as shown, saves that and tells the episode window to open. The fixture
 * puts a recorder in the window's place, so tests can check what was called and in which order.
 * Time passes just through the harness, so the waits before taps decide which phase of a line a
 * tap falls into.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GameShape.h"
#include "menu/MenuFixture.h"
#include "menu/SS_Script.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "windows/BackKeyControl.h"

using namespace menutest;
using platform::Node;

namespace {

// The episode window as the dialogue sees it, recording its calls in order.
struct RecordingWindow : IEpisodeWindow {
    // One entry per call, such as "open 3" for Open(3), so comparing the whole list checks
    // arguments, order and repeats together.
    std::vector<std::string> calls;
    void Open(int en) override { calls.push_back("open " + std::to_string(en)); }
    void ClearOpenFlags() override { calls.push_back("clear"); }
    void ShowStageTutorialNext() override { calls.push_back("tutorial"); }
};

// Enters the menu and hooks the recorder to the scene's dialogue. Loading a scene again brings a
// new SS_Script, so a test that does so has to fetch script and set episode once more.
class EpisodeDialogue : public MenuFixture {
protected:
    void SetUp() override {
        Boot();
        Enter();
        script = harness->FindComponent<SS_Script>("EpisodeDialogue");
        ASSERT_NE(script, nullptr);
        // Has to be in place before the dialogue ends, or its calls miss the recorder and calls
        // stays empty.
        script->episode = &recorder;
    }

    void Tap() { harness->Tap(harness->ScreenPointOf(script->backGround->GetNode())); }

    // Taps through every line: each typed out whole, then moved on.
    void TapThrough() {
        // The wait is longer than the 0.5 s in which a line ignores taps. A line needs at most two
        // taps, so 20 rounds cover ten lines, and a dialogue that never closes ends in a failure
        // instead of a hang.
        for (int i = 0; i < 20 && script->isShow; ++i) {
            harness->AdvanceSeconds(0.6f);
            Tap();
        }
        // A failed assertion leaves this helper alone; the calling test carries on with the
        // failure recorded.
        ASSERT_FALSE(script->isShow);
    }

    // Whether the save file on disk holds the episode's start dialogue as shown.
    bool IsSeenInSave(int en) {
        // Loads the file into the live data and reads the flag from there. Episodes count from 1
        // and the array from 0, so en must be at least 1.
        const std::string file = mainData->LocalFileText();
        auto& episode = mainData->episodeDatas[std::size_t(en - 1)];
        const bool inMemory = episode.isShowStartScript;
        // Cleared first, so that a true after the load comes from the file and not from what
        // memory already held.
        episode.isShowStartScript = false;
        EXPECT_TRUE(mainData->UserDataLoad(file, false));
        const bool isSaved = episode.isShowStartScript;
        // Put back because tests ask in the middle of a dialogue and then check the flag in
        // memory.
        episode.isShowStartScript = inMemory;
        return isSaved;
    }

    // Looked up on each call, so it finds the current scene's object after a reload too.
    BackKeyControl* BackKey() { return harness->FindComponent<BackKeyControl>("BackKeyControl"); }

    SS_Script* script = nullptr;
    RecordingWindow recorder;
};

// Follows episode 1 through its first line on the left and into its second on the right, checking
// the three phases of a line: coming in, typing and typed out.
TEST_F(EpisodeDialogue, ATapFinishesTheTypingAndTheNextBringsTheNextSpeaker) {
    const auto& lines = mainData->episodeDatas[0].epiScripts;
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_TRUE(lines[0].isLeft);
    ASSERT_FALSE(lines[1].isLeft);
    script->Load(1);
    EXPECT_TRUE(script->isShow);
    EXPECT_TRUE(script->backGround->GetNode().IsActiveSelf());
    EXPECT_TRUE(script->character1->GetNode().IsActiveSelf());
    EXPECT_FALSE(script->character2->GetNode().IsActiveSelf());
    EXPECT_EQ(script->script->LocalEulerAngles().y, 180.0f) << "the bubble turns towards a left speaker";

    // The first 0.5 s of a line: taps do nothing.
    harness->AdvanceSeconds(0.2f);
    Tap();
    EXPECT_FALSE(script->isScriptLoadStart);
    EXPECT_EQ(script->scriptIndex, 0);
    EXPECT_TRUE(script->characterName->text.empty());

    // With the tap's two frames this makes 12 + 2 + 21 = 35 frames, about 0.58 s: just past the
    // 0.5 s, while the typing has barely begun.
    harness->AdvanceSeconds(0.35f);
    ASSERT_TRUE(script->isScriptLoadStart);
    EXPECT_EQ(script->characterName->text, lines[0].name[0]);
    // The value is -1 once the whole line shows, so anything else means that part of it is still
    // hidden.
    EXPECT_NE(script->scriptText->visibleCharacters, -1) << "still typing";
    Tap();
    EXPECT_EQ(script->scriptText->text, lines[0].script[0]);
    EXPECT_EQ(script->scriptText->visibleCharacters, -1) << "the whole line at once";
    EXPECT_EQ(script->scriptIndex, 0);

    // The line is complete now, so this tap moves on: the text empties, the speakers swap and the
    // bubble turns back.
    Tap();
    EXPECT_EQ(script->scriptIndex, 1);
    EXPECT_FALSE(script->isScriptLoadStart);
    EXPECT_TRUE(script->scriptText->text.empty());
    EXPECT_FALSE(script->character1->GetNode().IsActiveSelf());
    EXPECT_TRUE(script->character2->GetNode().IsActiveSelf());
    EXPECT_EQ(script->script->LocalEulerAngles().y, 0.0f);
    const float startX = script->character2->GetNode().GetRectTransform()->AnchoredPosition().x;
    // One frame into the slide from 940.
    EXPECT_GT(startX, 800);
    // Covers both the slide to its rest at 640 and the wait before the typing, which is when the
    // name appears.
    harness->AdvanceSeconds(0.6f);
    EXPECT_NEAR(script->character2->GetNode().GetRectTransform()->AnchoredPosition().x, 640, 0.5f);
    EXPECT_EQ(script->characterName->text, lines[1].name[0]);
    EXPECT_TRUE(recorder.calls.empty()) << "the window waits for the end";
}

TEST_F(EpisodeDialogue, TheTextsFollowTheLanguageWhenTheLineStartsTyping) {
    script->Load(2);
    // Changed after Load but before the typing starts, so texts picked at Load would still be in
    // the old language and fail below.
    mainData->currentLanguage = Language::Korean;
    harness->AdvanceSeconds(0.6f);
    const auto& line = mainData->episodeDatas[1].epiScripts[0];
    EXPECT_EQ(script->characterName->text, line.name[1]);
    EXPECT_EQ(script->scriptText->text, line.script[1]);
}

TEST_F(EpisodeDialogue, ASecondLineOnTheSameSideReplaysTheSlideIn) {
    auto& lines = mainData->episodeDatas[0].epiScripts;
    // Puts both lines on the left. Without a change of side the portrait is already in place, and
    // the slide has to start over from outside.
    lines[1].isLeft = true;
    script->Load(1);
    harness->AdvanceSeconds(0.6f);
    Tap();
    // The first tap typed the line out; this one moves on.
    Tap();
    ASSERT_EQ(script->scriptIndex, 1);
    auto* rt = script->character1->GetNode().GetRectTransform();
    // One frame into the slide from -300 and the fade from 0.
    EXPECT_LT(rt->AnchoredPosition().x, -200);
    EXPECT_LT(script->character1->color.a, 0.2f);
    harness->AdvanceSeconds(0.6f);
    EXPECT_NEAR(rt->AnchoredPosition().x, 0, 0.5f);
    EXPECT_FLOAT_EQ(script->character1->color.a, 1);
}

// A portrait's flat bottom edge stays behind the bubble's frame (whose art
// leaves 14 of its 400 rows clear above the frame), on either side.
TEST_F(EpisodeDialogue, PortraitsStandBehindTheBubbleWithNoEdgeShowing) {
    script->Load(1);
    harness->AdvanceSeconds(0.6f);
    const platform::Rect bubble = script->script->GetRectTransform()->WorldRect();
    // The clear rows are 3.5% of the height: a bubble 4 units high has its frame 0.14 below its
    // top.
    const float frameTop = bubble.YMax() - bubble.height * 14.0f / 400.0f;
    for (platform::Image* portrait : {script->character1, script->character2}) {
        portrait->GetNode().SetActive(true);
        harness->AdvanceFrames(1);
        // y is the portrait's bottom edge. It must lie more than 0.05 units below the frame's top,
        // so a bare touch fails.
        EXPECT_LT(portrait->GetNode().GetRectTransform()->WorldRect().y, frameTop - 0.05f);
    }
}

struct EndCase {
    int episode;
    std::vector<std::string> calls;  // what the episode window hears, in order
};

class EpisodeDialogueEnd : public EpisodeDialogue, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EpisodeDialogueEnd, TheEndSavesTheDialogueAsShownAndOpensTheWindow) {
    const EndCase& c = GetParam();
    // Clears the episodes before the one under test: none for episode 1, the first two for episode
    // 3.
    ClearEpisodes(c.episode - 1);
    script->Load(c.episode);
    harness->AdvanceSeconds(0.6f);
    Tap();
    Tap();  // line 1 done
    // One line is done but the dialogue is not, so neither memory nor the file may call it shown;
    // otherwise a player who left here would miss the rest.
    EXPECT_FALSE(mainData->episodeDatas[std::size_t(c.episode - 1)].isShowStartScript);
    EXPECT_FALSE(IsSeenInSave(c.episode)) << "saved only at the end";
    TapThrough();
    EXPECT_EQ(recorder.calls, c.calls);
    EXPECT_TRUE(mainData->episodeDatas[std::size_t(c.episode - 1)].isShowStartScript);
    EXPECT_TRUE(IsSeenInSave(c.episode));
    for (Node* n :
         {&script->backGround->GetNode(), &script->character1->GetNode(), &script->character2->GetNode(),
          script->script, &script->characterName->GetNode(), &script->scriptText->GetNode()})
        EXPECT_FALSE(n->IsActiveSelf()) << n->Name();
    // Taps after the end do nothing more.
    Tap();
    harness->AdvanceSeconds(0.6f);
    // The contents were compared above, so an unchanged count is enough to show that nothing was
    // added.
    EXPECT_EQ(recorder.calls.size(), c.calls.size());
}

// Episode 1 also starts the stage tutorial and episode 3 does not. In both, the flags are cleared
// before the window opens.
INSTANTIATE_TEST_SUITE_P(Episodes, EpisodeDialogueEnd,
                         ::testing::Values(EndCase{1, {"clear", "tutorial", "open 1"}},
                                           EndCase{3, {"clear", "open 3"}}));

// No frame runs between Load and the checks, so Load itself must do the whole ending: save, call
// the window and give the back key back.
TEST_F(EpisodeDialogue, AnEpisodeWithoutLinesClosesAtOnce) {
    mainData->episodeDatas[1].epiScripts.clear();
    ClearEpisodes(1);
    script->Load(2);
    EXPECT_FALSE(script->isShow);
    EXPECT_FALSE(script->backGround->GetNode().IsActiveSelf());
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"clear", "open 2"}));
    EXPECT_TRUE(IsSeenInSave(2));
    EXPECT_TRUE(BackKey()->isActive);
}

TEST_F(EpisodeDialogue, TheBackKeyDoesNothingWhileTheDialogueShows) {
    script->Load(1);
    EXPECT_FALSE(BackKey()->isActive);
    harness->PressBack();
    // Two more frames, so that a late reaction to the key would show up too.
    harness->AdvanceFrames(2);
    EXPECT_FALSE(BackKey()->isShowEndWindow);
    EXPECT_EQ(BackKey()->GameEndCount, 0);
    EXPECT_TRUE(script->isShow);
    TapThrough();
    EXPECT_TRUE(BackKey()->isActive);
    harness->PressBack();
    harness->AdvanceFrames(2);
    EXPECT_TRUE(BackKey()->isShowEndWindow) << "the quit question once the dialogue is over";
}

TEST_F(EpisodeDialogue, TheFirstTapOnAnEpisodePlaysItsDialogueTheNextOpensTheWindow) {
    Button(1)->scripts = script;
    Button(1)->ClickEpisode();
    EXPECT_TRUE(script->isShow);
    EXPECT_TRUE(window.opened.empty());
    TapThrough();
    EXPECT_EQ(recorder.calls.back(), "open 1");
    // The finished dialogue has marked the episode as shown, so the button skips it this time.
    Button(1)->ClickEpisode();
    EXPECT_EQ(window.opened, std::vector<int>{1}) << "straight into the window";
    EXPECT_FALSE(script->isShow);
}

TEST_F(EpisodeDialogue, TheSceneWiresTheDialogueIntoEveryEpisodeButton) {
    // A fresh scene without the fixture's stand-ins.
    harness->GetEngine().LoadSceneNow(game::scenes::kStageSelect);
    auto* fresh = harness->FindComponent<SS_Script>("EpisodeDialogue");
    ASSERT_NE(fresh, nullptr);
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(Button(n)->scripts, fresh) << n;
    EXPECT_EQ(fresh->backKeyControl, BackKey());
    EXPECT_NE(fresh->episode, nullptr);
}

// Leaves once while the speaker slides in and once while the text types. The second after the load
// gives leftover animations or timers time to run against the new scene.
TEST_F(EpisodeDialogue, LeavingTheSceneMidDialogueIsSafeAndTheDialoguePlaysAgain) {
    for (float at : {0.2f, 0.7f}) {
        script->Load(1);
        harness->AdvanceSeconds(at);  // coming in, then typing
        harness->GetEngine().LoadScene(game::scenes::kMainGame);
        harness->AdvanceSeconds(1);
        EXPECT_NE(harness->Find("Stage"), nullptr);
        EXPECT_FALSE(mainData->episodeDatas[0].isShowStartScript);
        EXPECT_TRUE(recorder.calls.empty());
        Enter();
        script = harness->FindComponent<SS_Script>("EpisodeDialogue");
        // The old dialogue went with its scene, so the second round needs the new one hooked up
        // again.
        script->episode = &recorder;
    }
}

TEST_F(EpisodeDialogue, AnEpisodeOutOfRangeIsRefused) {
    // The values just outside 1 to 10. A refused load must also leave the back key working, since
    // no dialogue would end to switch it on again.
    for (int en : {0, 11}) {
        script->Load(en);
        EXPECT_FALSE(script->isShow);
        EXPECT_TRUE(BackKey()->isActive);
    }
}

}  // namespace
