// The whole game from the first launch, as a player meets it: the prologue,
// the title's first-start choice, loading, the episode list, episode 1's
// start dialogue and window, stage 1-1 to its clear, `next` to 1-2, back to
// the menu and quit; then a second launch over the same data folder.

#include <filesystem>
#include <string>

#include "harness/StagePlay.h"
#include "menu/SS_Epi.h"
#include "menu/SS_Script.h"
#include "menu/SS_Stage.h"
#include "menu/StageSelectScene.h"
#include "platform/ui/Button.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "startup/StartupFixture.h"
#include "windows/GameClearWindow.h"
#include "windows/OptionWindow.h"
#include "windows/StageWindows.h"

using namespace startuptest;

namespace {

class WholeGameTest : public StartupFixture {
protected:
    // A launch with the real menu and stage scenes and the real pictures.
    void Launch(const startuptest::Launch& launch = {}) {
        Start(launch);
        auto& e = harness->GetEngine();
        e.GetAssets().SetImageDecoder(std::make_shared<platform::SdlImageDecoder>());
        harness->RegisterScene("StageSelect", BuildStageSelectScene);
        harness->RegisterScene("MainGame", [](platform::Engine& engine) { BuildStageScene(engine); });
    }
    void Tap(platform::Node* node) {
        ASSERT_NE(node, nullptr);
        harness->GetEngine().GetUi().LayoutNow();
        harness->Tap(harness->ScreenPointOf(*node));
    }
    template <class Condition>
    bool Until(Condition condition, float seconds) {
        return stageplay::RunUntil(*harness, condition, seconds);
    }
};

TEST_F(WholeGameTest, FromTheFirstLaunchThroughTwoStagesAndBackOnTheNextLaunch) {
    Launch();
    ASSERT_EQ(Scene(), "Prologue");
    harness->AdvanceSeconds(1);
    ASSERT_TRUE(harness->ClickButton("Skip"));
    RunUntilScene("Title", 2);
    RunUntilScene("NoScene", 1.6f);
    ASSERT_TRUE(harness->ClickButton("Guest"));
    RunUntilScene("StageSelect", 4);
    ASSERT_EQ(Scene(), "StageSelect");

    // Episode 1: its start dialogue, then its window; stage 1 is playable.
    ASSERT_TRUE(harness->ClickButton("Episode01"));
    auto* dialogue = harness->FindComponent<SS_Script>("EpisodeDialogue");
    ASSERT_NE(dialogue, nullptr);
    ASSERT_TRUE(Until([&] { return dialogue->isOpen; }, 2));
    ASSERT_TRUE(stageplay::FinishDialogue(*harness, dialogue));
    EXPECT_TRUE(mainData->episodeDatas[0].isShowStartScript);
    auto* epi = harness->FindComponent<SS_Epi>("EpisodeWindow");
    ASSERT_TRUE(Until([&] { return epi->isLoadComplete && epi->epiNum == 1; }, 3));
    EXPECT_TRUE(epi->first.stages[0]->GetNode().GetComponent<platform::Button>()->interactable);
    EXPECT_FALSE(epi->first.stages[1]->GetNode().GetComponent<platform::Button>()->interactable);
    Tap(&epi->first.stages[0]->GetNode());
    RunUntilScene("MainGame", 3);
    ASSERT_EQ(Scene(), "MainGame");
    EXPECT_EQ(mainData->episodeNum, 1);
    EXPECT_EQ(mainData->stageNum, 1);

    // Stage 1-1 to its clear window, then `next`.
    ASSERT_TRUE(stageplay::PlayEverySpot(*harness));
    auto* clear = harness->FindComponent<GameClearWindow>("GameClearWindow");
    ASSERT_TRUE(stageplay::ReachClearWindow(*harness));
    EXPECT_TRUE(mainData->episodeDatas[0].stages[0].isClear);
    Tap(&clear->next->GetNode());
    Until([&] { return mainData->stageNum == 2 && Scene() == "MainGame"; }, 3);
    ASSERT_EQ(mainData->stageNum, 2);

    // In 1-2: the back key opens the options, whose menu button leaves for the episode list.
    ASSERT_TRUE(stageplay::ReachPlay(*harness));
    auto* option = harness->FindComponent<OptionWindow>("OptionWindow");
    ASSERT_NE(option, nullptr);
    harness->PressBack();
    ASSERT_TRUE(Until([&] { return option->isLoadComplete; }, 2));
    Tap(&option->returnMainMenu->GetNode());
    RunUntilScene("StageSelect", 3);
    ASSERT_EQ(Scene(), "StageSelect");
    // The menu reopens the episode the player came back from: 1-1 stamped, 1-2 open, 1-3 locked.
    epi = harness->FindComponent<SS_Epi>("EpisodeWindow");
    ASSERT_TRUE(Until([&] { return epi->isOpen && epi->isLoadComplete; }, 3));
    EXPECT_EQ(epi->epiNum, 1);
    EXPECT_TRUE(epi->first.stages[0]->GetNode().GetChild(2)->IsActiveSelf());
    EXPECT_TRUE(epi->first.stages[1]->GetNode().GetComponent<platform::Button>()->interactable);
    EXPECT_FALSE(epi->first.stages[2]->GetNode().GetComponent<platform::Button>()->interactable);
    harness->GetEngine().Quit();
    EXPECT_EQ(playTime->sent, 1);

    // The next launch: the title at once, a tap, the menu with the first run's progress.
    Launch();
    ASSERT_EQ(Scene(), "Title");
    RunUntilScene("NoScene", 1.6f);
    ASSERT_TRUE(harness->ClickButton("Next"));
    RunUntilScene("StageSelect", 4);
    ASSERT_EQ(Scene(), "StageSelect");
    EXPECT_TRUE(mainData->episodeDatas[0].stages[0].isClear);
    EXPECT_FALSE(mainData->episodeDatas[0].stages[1].isClear);
    // The start dialogue was seen: this time the tap opens the window at once.
    ASSERT_TRUE(harness->ClickButton("Episode01"));
    epi = harness->FindComponent<SS_Epi>("EpisodeWindow");
    ASSERT_TRUE(Until([&] { return epi->isLoadComplete && epi->epiNum == 1; }, 3));
    EXPECT_FALSE(harness->FindComponent<SS_Script>("EpisodeDialogue")->isOpen);
    EXPECT_TRUE(epi->first.stages[1]->GetNode().GetComponent<platform::Button>()->interactable);
}

}  // namespace
