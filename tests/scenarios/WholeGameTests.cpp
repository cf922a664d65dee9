// The whole game from the first launch, as a player meets it: the prologue,
// the title's first-start choice, loading, the episode list, episode 1's
// start dialogue and window, stage 1-1 to its clear, `next` to 1-2, back to
// the menu and quit; then a second launch over the same data folder.

#include <filesystem>
#include <string>

#include "data/GameShape.h"
#include "harness/StagePlay.h"
#include "menu/SS_Epi.h"
#include "menu/SS_Script.h"
#include "menu/SS_Stage.h"
#include "menu/StageSelectScene.h"
#include "platform/assets/Assets.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Log.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/services/LocalAccounts.h"
#include "platform/ui/Button.h"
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
        harness->RegisterScene(game::scenes::kStageSelect, BuildStageSelectScene);
        harness->RegisterScene(game::scenes::kMainGame,
                               [](platform::Engine& engine) { BuildStageScene(engine); });
        // As the app registers them: decoded ahead while the scene before fades out.
        e.SetSceneArt(game::scenes::kStageSelect, StageSelectArt());
        e.SetSceneArt(game::scenes::kMainGame, StageSceneArt());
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
    // A first launch to the episode list: the prologue skipped, then the title's
    // first-start choice ("Guest" or "Google" for sign-in) and loading.
    void FirstLaunchToMenu(const char* choice, const startuptest::Launch& launch = {}) {
        Launch(launch);
        ASSERT_EQ(Scene(), game::scenes::kPrologue);
        harness->AdvanceSeconds(1);
        ASSERT_TRUE(harness->ClickButton("Skip"));
        RunUntilScene(game::scenes::kTitle, 2);
        RunUntilScene("NoScene", 1.6f);
        ASSERT_TRUE(harness->ClickButton(choice));
        RunUntilScene(game::scenes::kStageSelect, 4);
        ASSERT_EQ(Scene(), game::scenes::kStageSelect);
    }
    // A later launch to the episode list: the title at once, a tap, loading.
    void LaterLaunchToMenu(const startuptest::Launch& launch = {}) {
        Launch(launch);
        ASSERT_EQ(Scene(), game::scenes::kTitle);
        RunUntilScene("NoScene", 1.6f);
        ASSERT_TRUE(harness->ClickButton("Next"));
        RunUntilScene(game::scenes::kStageSelect, 4);
        ASSERT_EQ(Scene(), game::scenes::kStageSelect);
    }
    // Episode 1's window, open and filled, through its start dialogue if it shows.
    SS_Epi* OpenEpisodeOne() {
        if (!harness->ClickButton("Episode01")) return nullptr;
        auto* dialogue = harness->FindComponent<SS_Script>("EpisodeDialogue");
        auto* epi = harness->FindComponent<SS_Epi>("EpisodeWindow");
        if (!dialogue || !epi) return nullptr;
        Until([&] { return dialogue->isOpen || (epi->isLoadComplete && epi->epiNum == 1); }, 3);
        if (dialogue->isOpen && !stageplay::FinishDialogue(*harness, dialogue)) return nullptr;
        return Until([&] { return epi->isLoadComplete && epi->epiNum == 1; }, 3) ? epi : nullptr;
    }
    static bool IsOpen(SS_Stage* stage) {
        return stage->GetNode().GetComponent<platform::Button>()->interactable;
    }
    // The button of stage `number` (1-based) on the window's stage page.
    static SS_Stage* StageButton(SS_Epi* epi, int number) {
        return epi->first.stages[std::size_t(number - 1)];
    }
    // From the episode window: the stage started, played to its clear window.
    void PlayToClear(SS_Epi* epi, int number) {
        Tap(&StageButton(epi, number)->GetNode());
        RunUntilScene(game::scenes::kMainGame, 3);
        ASSERT_EQ(Scene(), game::scenes::kMainGame);
        ASSERT_EQ(mainData->stageNum, number);
        ASSERT_TRUE(stageplay::PlayEverySpot(*harness));
        ASSERT_TRUE(stageplay::ReachClearWindow(*harness));
        ASSERT_TRUE(mainData->episodeDatas[0].stages[std::size_t(number - 1)].isClear);
    }
    // The clear window's menu button, back to the episode list.
    void ClearToMenu() {
        auto* clear = harness->FindComponent<GameClearWindow>("GameClearWindow");
        ASSERT_NE(clear, nullptr);
        Tap(&clear->returnMainMenu->GetNode());
        RunUntilScene(game::scenes::kStageSelect, 3);
        ASSERT_EQ(Scene(), game::scenes::kStageSelect);
    }
    // A launch with the local games service and a shared cloud folder, as
    // another install (`data`) of a player who signed in there before.
    startuptest::Launch SignedInInstall(const std::filesystem::path& data, const char* faults = "") {
        startuptest::Launch launch;
        launch.localServiceFaults = platform::ServiceFaults::Parse(faults);
        launch.cloudFolder = folder.path / "shared-cloud";
        launch.dataFolder = data;
        platform::Log log;
        log.SetSink([](platform::LogLevel, std::string_view) {});
        platform::LocalAccounts accounts(log, data / "games");
        EXPECT_TRUE(accounts.SignIn({platform::LocalAccounts::IdForName("Ann"), "Ann"}));
        return launch;
    }
};

TEST_F(WholeGameTest, FromTheFirstLaunchThroughTwoStagesAndBackOnTheNextLaunch) {
    FirstLaunchToMenu("Guest");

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
    // The stage's pictures decode during the fade and are let go once it is built.
    EXPECT_EQ(harness->GetEngine().GetAssets().PrefetchCount(), 1u);
    RunUntilScene(game::scenes::kMainGame, 3);
    ASSERT_EQ(Scene(), game::scenes::kMainGame);
    EXPECT_EQ(harness->GetEngine().GetAssets().PrefetchCount(), 0u);
    EXPECT_EQ(mainData->episodeNum, 1);
    EXPECT_EQ(mainData->stageNum, 1);

    // Stage 1-1 to its clear window, then `next`.
    ASSERT_TRUE(stageplay::PlayEverySpot(*harness));
    auto* clear = harness->FindComponent<GameClearWindow>("GameClearWindow");
    ASSERT_TRUE(stageplay::ReachClearWindow(*harness));
    EXPECT_TRUE(mainData->episodeDatas[0].stages[0].isClear);
    // `next` counts the stage up at once but reloads the scene only after its fade: wait for
    // the old stage to be gone, or the player below would hold its dying objects.
    const platform::WeakRef<MainGame> oldStage(*harness->FindComponent<MainGame>(game::nodes::kMainGame));
    Tap(&clear->next->GetNode());
    Until(
        [&] {
            return !oldStage && Scene() == game::scenes::kMainGame &&
                   harness->FindComponent<MainGame>(game::nodes::kMainGame);
        },
        3);
    ASSERT_EQ(mainData->stageNum, 2);

    // In 1-2: the back key opens the options, whose menu button leaves for the episode list.
    ASSERT_TRUE(stageplay::ReachPlay(*harness));
    auto* option = harness->FindComponent<OptionWindow>("OptionWindow");
    ASSERT_NE(option, nullptr);
    harness->PressBack();
    ASSERT_TRUE(Until([&] { return option->isLoadComplete; }, 2));
    Tap(&option->returnMainMenu->GetNode());
    RunUntilScene(game::scenes::kStageSelect, 3);
    ASSERT_EQ(Scene(), game::scenes::kStageSelect);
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
    LaterLaunchToMenu();
    EXPECT_TRUE(mainData->episodeDatas[0].stages[0].isClear);
    EXPECT_FALSE(mainData->episodeDatas[0].stages[1].isClear);
    // The start dialogue was seen: this time the tap opens the window at once.
    ASSERT_TRUE(harness->ClickButton("Episode01"));
    epi = harness->FindComponent<SS_Epi>("EpisodeWindow");
    ASSERT_TRUE(Until([&] { return epi->isLoadComplete && epi->epiNum == 1; }, 3));
    EXPECT_FALSE(harness->FindComponent<SS_Script>("EpisodeDialogue")->isOpen);
    EXPECT_TRUE(epi->first.stages[1]->GetNode().GetComponent<platform::Button>()->interactable);
}

// The same player on two installs, signed in through the local games service:
// the first install's progress reaches the second through the cloud copy,
// merged in its loading scene. A sign-in that fails on a third install plays
// on as a guest for that run, on its own local save.
TEST_F(WholeGameTest, SignedInProgressFollowsThePlayerToAnotherInstall) {
    const std::filesystem::path other = folder.path / "other-install";
    FirstLaunchToMenu("Google", SignedInInstall(other));
    ASSERT_TRUE(mainData->social && mainData->social->IsAuthenticated());
    SS_Epi* epi = OpenEpisodeOne();
    ASSERT_NE(epi, nullptr);
    PlayToClear(epi, 1);
    ClearToMenu();
    harness->GetEngine().Quit();

    // This install starts fresh: nothing of its own, the cloud copy merged.
    FirstLaunchToMenu("Google", SignedInInstall(folder.path / "this-install"));
    ASSERT_TRUE(mainData->social && mainData->social->IsAuthenticated());
    EXPECT_TRUE(mainData->episodeDatas[0].stages[0].isClear) << "the other install's clear, from the cloud";
    epi = OpenEpisodeOne();
    ASSERT_NE(epi, nullptr);
    EXPECT_TRUE(IsOpen(StageButton(epi, 2)));
    EXPECT_FALSE(IsOpen(StageButton(epi, 3)));
    PlayToClear(epi, 2);
    ClearToMenu();
    harness->GetEngine().Quit();

    // A third install whose sign-in fails: a guest for this run, on its own (empty) save.
    FirstLaunchToMenu("Google", SignedInInstall(folder.path / "third-install", "sign_in_fails"));
    EXPECT_FALSE(mainData->social->IsAuthenticated());
    EXPECT_TRUE(mainData->isGoogleLogin) << "the choice stands for the next launch";
    EXPECT_FALSE(mainData->episodeDatas[0].stages[0].isClear);
    epi = OpenEpisodeOne();
    ASSERT_NE(epi, nullptr);
    EXPECT_FALSE(IsOpen(StageButton(epi, 2)));
    harness->GetEngine().Quit();

    // The second install's clear went to the cloud as well: the first install sees both.
    LaterLaunchToMenu(SignedInInstall(other));
    EXPECT_TRUE(mainData->episodeDatas[0].stages[0].isClear);
    EXPECT_TRUE(mainData->episodeDatas[0].stages[1].isClear);
}

}  // namespace
