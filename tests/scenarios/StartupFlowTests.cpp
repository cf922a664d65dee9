// The start-up sequence over a fresh data folder, launch after launch, as a
// player meets it: prologue, title, loading, the episode list.

#include <filesystem>
#include <fstream>
#include <string>

#include "data/GameShape.h"
#include "startup/StartupFixture.h"
#include "windows/BackKeyControl.h"

using namespace startuptest;

namespace {

class StartupFlowTest : public StartupFixture {
protected:
    // From the title's intro to the episode list, through the first-start choice or the tap.
    void TitleToEpisodeList(const char* button) {
        ASSERT_EQ(Scene(), game::scenes::kTitle);
        RunUntilScene("NoScene", 1.6f);
        ASSERT_TRUE(harness->ClickButton(button));
        RunUntilScene(game::scenes::kLoading, 1.2f);
        ASSERT_EQ(Scene(), game::scenes::kLoading);
        RunUntilScene(game::scenes::kStageSelect, 1.7f);
        ASSERT_EQ(Scene(), game::scenes::kStageSelect);
    }
};

TEST_F(StartupFlowTest, FirstLaunchPlaysThePrologueAndTheNextGoesStraightToTheTitle) {
    // First launch: no save, the whole prologue.
    Start();
    ASSERT_EQ(Scene(), game::scenes::kPrologue);
    EXPECT_NEAR(RunUntilScene(game::scenes::kTitle, 43), 42, 0.1);
    TitleToEpisodeList("Guest");
    EXPECT_FALSE(mainData->isGoogleLogin);
    // What a first stage clear would record, saved as the clear window does.
    mainData->episodeDatas[0].stages[0].isClear = true;
    ASSERT_TRUE(mainData->DataSave());
    harness->GetEngine().Quit();
    EXPECT_EQ(playTime->sent, 1);

    // Second launch over the same folder: the title at once, a tap, the progress kept.
    Start();
    EXPECT_EQ(Scene(), game::scenes::kTitle);
    EXPECT_FALSE(mainData->isShowButton);
    TitleToEpisodeList("Next");
    EXPECT_TRUE(mainData->episodeDatas[0].stages[0].isClear);
    EXPECT_FALSE(mainData->episodeDatas[0].stages[1].isClear);
    EXPECT_FALSE(mainData->isGoogleLogin) << "the guest choice holds";
}

TEST_F(StartupFlowTest, ANewPlayerMaySkipThePrologue) {
    Start();
    harness->AdvanceSeconds(2);
    ASSERT_TRUE(harness->ClickButton("Skip"));
    EXPECT_LE(RunUntilScene(game::scenes::kTitle, 2), 1.05f);
    TitleToEpisodeList("Guest");
    EXPECT_TRUE(mainData->isLoadComplete);
}

TEST_F(StartupFlowTest, SignInChosenOnTheFirstLaunchSignsInOnEveryLaunch) {
    Start(Launch::WithGamesService());
    harness->ClickButton("Skip");
    RunUntilScene(game::scenes::kTitle, 2);
    TitleToEpisodeList("Google");
    EXPECT_EQ(social->authCalls, 1);
    harness->GetEngine().Quit();

    Start(Launch::WithGamesService());
    TitleToEpisodeList("Next");
    EXPECT_TRUE(mainData->isGoogleLogin);
    EXPECT_EQ(social->authCalls, 1) << "the second launch signs in again in its loading scene";
}

TEST_F(StartupFlowTest, QuittingWithTheMenusBackKeySendsThePlayTimeThenSaves) {
    Launch launch;
    launch.isMenuBuilt = true;
    Start(launch);
    harness->ClickButton("Skip");
    RunUntilScene(game::scenes::kTitle, 2);
    TitleToEpisodeList("Guest");
    auto* backKey = Manager<BackKeyControl>("BackKeyControl");
    ASSERT_NE(backKey, nullptr);
    harness->AdvanceSeconds(1);
    // A window the menu opened on its own (the first-start tutorial) closes first.
    for (int press = 0; press < 5 && !backKey->isShowEndWindow; ++press) {
        harness->PressBack();
        harness->AdvanceSeconds(0.6f);
    }
    ASSERT_TRUE(backKey->isShowEndWindow) << "the back key asks before quitting";
    mainData->restHintNum = 8;
    const std::string before = SaveText();
    ASSERT_FALSE(harness->GetEngine().IsQuitRequested());
    ASSERT_EQ(playTime->sent, 0);

    harness->PressBack();  // the second press, within 2 s
    ASSERT_TRUE(harness->GetEngine().IsQuitRequested());
    EXPECT_EQ(playTime->sent, 1);
    EXPECT_EQ(playTime->saveAtEvent, before) << "the play-time event goes before the save";
    pugi::xml_document doc;
    EXPECT_EQ(std::string(SaveData(doc).attribute("rest_hint_num").value()), "8");
}

TEST_F(StartupFlowTest, ASaveThatCannotBeReadIsKeptAsideAndTheProloguePlays) {
    Start();
    harness->ClickButton("Skip");
    RunUntilScene(game::scenes::kTitle, 2);
    TitleToEpisodeList("Guest");
    harness->GetEngine().Quit();
    // The file is damaged between two launches.
    {
        std::ofstream damaged(folder.path / "user" / "player.xml", std::ios::trunc);
        damaged << "garbage";
    }
    Start();
    EXPECT_EQ(Scene(), game::scenes::kPrologue);
    EXPECT_TRUE(mainData->isShowPrologue);
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path / "user"))
        aside += entry.path().filename() != "player.xml";
    EXPECT_EQ(aside, 1);
    harness->ClickButton("Skip");
    RunUntilScene(game::scenes::kTitle, 2);
    TitleToEpisodeList("Guest");
}

}  // namespace
