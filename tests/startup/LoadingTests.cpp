#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "data/GameShape.h"
#include "data/XmlValue.h"
#include "menu/SS_Option.h"
#include "platform/assets/Xml.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "startup/StartupFixture.h"

using namespace startuptest;

namespace {

class LoadingTest : public StartupFixture {
protected:
    // Through the prologue (skipped) and the title's choice to "Loading".
    void ToLoading(bool isGoogleLogin, const Launch& launch = Launch()) {
        Start(launch);
        harness->ClickButton("Skip");
        RunUntilScene(game::scenes::kTitle, 2);
        harness->AdvanceSeconds(1.6f);
        ASSERT_TRUE(harness->ClickButton(isGoogleLogin ? "Google" : "Guest"));
        RunUntilScene(game::scenes::kLoading, 2);
        ASSERT_EQ(Scene(), game::scenes::kLoading);
    }
    LoadingManager* Loading() { return Manager<LoadingManager>("LoadingManager"); }
};

TEST_F(LoadingTest, GuestReadsTheLocalSaveAndOpensTheEpisodeListAfterTheFadeIn) {
    ToLoading(false);
    auto* m = Loading();
    EXPECT_FALSE(mainData->isLoadComplete);
    harness->AdvanceSeconds(1.4f);
    EXPECT_FALSE(m->IsReading());
    EXPECT_EQ(Scene(), game::scenes::kLoading);
    const float left = RunUntilScene(game::scenes::kStageSelect, 0.3f);
    EXPECT_EQ(Scene(), game::scenes::kStageSelect);
    EXPECT_LE(left, 0.15f);
    EXPECT_TRUE(mainData->isLoadComplete);
}

// The episode list's art decodes while the save is read, not in its build.
TEST_F(LoadingTest, TheEpisodeListsPicturesDecodeWhileTheSaveIsRead) {
    Launch launch;
    launch.isReadingPictures = true;
    launch.isMenuBuilt = true;
    Start(launch);
    harness->GetEngine().SetSceneArt(game::scenes::kStageSelect, StageSelectArt());
    ASSERT_TRUE(harness->ClickButton("Skip"));
    RunUntilScene(game::scenes::kTitle, 2);
    harness->AdvanceSeconds(1.6f);
    ASSERT_TRUE(harness->ClickButton("Guest"));
    RunUntilScene(game::scenes::kLoading, 2);
    ASSERT_EQ(Scene(), game::scenes::kLoading);
    EXPECT_EQ(decoder->CountUnder("Textures/Menu"), 0) << "nothing of the menu before loading";
    harness->AdvanceFrames(1);
    // The decode runs on a worker, in wall-clock time: wait for it (not for frames).
    auto& assets = harness->GetEngine().GetAssets();
    for (int i = 0; i < 1000 && !assets.IsPrefetched("scene StageSelect"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(assets.IsPrefetched("scene StageSelect"));
    EXPECT_EQ(Scene(), game::scenes::kLoading);
    const int decoded = decoder->CountUnder("Textures/Menu");
    EXPECT_GT(decoded, 0);
    RunUntilScene(game::scenes::kStageSelect, 3);
    ASSERT_EQ(Scene(), game::scenes::kStageSelect);
    EXPECT_EQ(decoder->CountUnder("Textures/Menu"), decoded) << "the build decoded nothing again";
    EXPECT_EQ(assets.PrefetchCount(), 0u) << "let go once the scene holds it";
}

TEST_F(LoadingTest, LabelTypesOutLoadingOverAndOver) {
    // A sign-in that takes its time keeps the scene reading.
    ToLoading(true, Launch::WithGamesService(true));
    auto* m = Loading();
    harness->AdvanceSeconds(1.55f);
    ASSERT_TRUE(m->IsReading());
    EXPECT_EQ(m->loadingText->text, LoadingManager::kLabel);
    // Typed from the left in a box as wide as the whole label: typed out, it stands centred.
    auto* box = m->loadingText->GetNode().GetRectTransform();
    EXPECT_NEAR(box->AnchoredPosition().x, 0, 1e-3);
    EXPECT_LE(box->Size().x - m->loadingText->PreferredWidth(), 4.0f);
    // Each round takes 3 s: part-way through, part of the label shows.
    harness->AdvanceSeconds(1.5f);
    const int visible = m->loadingText->visibleCharacters;
    EXPECT_GT(visible, 2);
    EXPECT_LT(visible, m->loadingText->VisibleLength());
    harness->AdvanceSeconds(2);
    EXPECT_LT(m->loadingText->visibleCharacters, visible) << "the label starts again";
    EXPECT_EQ(Scene(), game::scenes::kLoading);

    // A sign-in that fails late: the local save, and the list all the same.
    ASSERT_TRUE(slowSocial->pending);
    slowSocial->pending(false);
    RunUntilScene(game::scenes::kStageSelect, 0.2f);
    EXPECT_EQ(Scene(), game::scenes::kStageSelect);
    EXPECT_TRUE(mainData->isLoadComplete);
}

// Sign-in chosen: the games service signs in and the cloud copy of another
// install is merged; a sign-in that fails leaves the local save alone in use.
TEST_F(LoadingTest, SignInChosenReadsThroughTheGamesServiceAndAlwaysMovesOn) {
    struct Case {
        const char* name;
        bool isSignInOk;
        bool isMerged;
    };
    for (Case c : {Case{"signed in: the cloud copy is merged", true, true},
                   Case{"sign-in fails: the local save", false, false}}) {
        SCOPED_TRACE(c.name);
        isSignInOk = c.isSignInOk;
        ToLoading(true, Launch::WithGamesService());
        ASSERT_NE(social, nullptr);
        // Another install's copy: stages 1-1 and 1-2 cleared, seven hints.
        pugi::xml_document other;
        pugi::xml_node data = SaveData(other);
        data.attribute("rest_hint_num").set_value("7");
        pugi::xml_node stage = data.child("episode_list").child("episode").child("stage");
        stage.attribute("clear").set_value(XmlValue::BoolText(true));
        stage.next_sibling("stage").attribute("clear").set_value(XmlValue::BoolText(true));
        social->cloudCopy = fixtures::TestCipher().EncryptData(platform::Xml::Write(other));
        social->isAuthOk = c.isSignInOk;

        RunUntilScene(game::scenes::kStageSelect, 3);
        EXPECT_EQ(Scene(), game::scenes::kStageSelect);
        EXPECT_EQ(social->authCalls, 1);
        EXPECT_EQ(social->loadCalls, c.isSignInOk ? 1 : 0);
        EXPECT_TRUE(mainData->isLoadComplete);
        EXPECT_EQ(mainData->episodeDatas[0].stages[0].isClear, c.isMerged);
        EXPECT_EQ(mainData->episodeDatas[0].stages[1].isClear, c.isMerged);
        EXPECT_EQ(mainData->restHintNum, c.isMerged ? 7 : 3);
        QuitAndForgetSave();
    }
}

TEST_F(LoadingTest, ASignInThatFailsInTheLocalGamesServicePlaysOnAsAGuestForThatRun) {
    Launch launch;
    launch.localServiceFaults = platform::ServiceFaults::Parse("sign_in_fails");
    ToLoading(true, launch);
    ASSERT_NE(mainData->social, nullptr);
    RunUntilScene(game::scenes::kStageSelect, 4);
    EXPECT_EQ(Scene(), game::scenes::kStageSelect) << "the failed sign-in still leads on";
    EXPECT_TRUE(mainData->isLoadComplete);
    EXPECT_FALSE(mainData->social->IsAuthenticated());
    EXPECT_TRUE(mainData->isGoogleLogin) << "the choice stands: the next launch signs in again";
    bool isToldOfTheFailure = false;
    for (const auto& [level, line] : harness->GetEngine().GetLog().Captured())
        isToldOfTheFailure |= line.find("sign-in failed") != std::string::npos;
    EXPECT_TRUE(isToldOfTheFailure);

    // Saves of this run stay local: no saved game reaches the service.
    mainData->restHintNum = 6;
    ASSERT_TRUE(mainData->DataSave());
    harness->AdvanceSeconds(1);
    pugi::xml_document doc;
    EXPECT_EQ(std::string(SaveData(doc).attribute("rest_hint_num").value()), "6");
    const auto cloud = ServiceSettings{}.CloudFolderUnder(folder.path);
    EXPECT_TRUE(!std::filesystem::exists(cloud) || std::filesystem::is_empty(cloud));
}

TEST_F(LoadingTest, QuitAfterTheFullReadSendsThePlayTimeThenSaves) {
    ToLoading(false);
    RunUntilScene(game::scenes::kStageSelect, 3);
    ASSERT_TRUE(mainData->isLoadComplete);
    mainData->restHintNum = 9;
    const std::string before = SaveText();
    harness->GetEngine().Quit();
    EXPECT_EQ(playTime->sent, 1);
    EXPECT_EQ(playTime->saveAtEvent, before) << "the event goes first";
    pugi::xml_document doc;
    EXPECT_EQ(std::string(SaveData(doc).attribute("rest_hint_num").value()), "9");
}

}  // namespace

namespace {

TEST_F(LoadingTest, AReadThatAnswersAfterTheQuitLoadsNoScene) {
    ToLoading(true, Launch::WithGamesService(true));
    harness->AdvanceSeconds(1.6f);
    ASSERT_TRUE(slowSocial->pending);
    harness->GetEngine().Quit();
    slowSocial->pending(true);
    harness->AdvanceFrames(2);
    EXPECT_EQ(Scene(), game::scenes::kLoading);
}

}  // namespace

namespace {

// A cancelled sign-in makes a guest in every visible way and is not asked
// again at the next start; a failed one is also shown as a guest for this
// run, but the choice stands so the next start tries again.
TEST_F(LoadingTest, ACancelledOrFailedSignInShowsAGuestAndOnlyAFailureTriesAgainNextStart) {
    struct Case {
        const char* name;
        bool isCancelled;
    };
    for (Case c : {Case{"cancelled", true}, Case{"failed", false}}) {
        SCOPED_TRACE(c.name);
        isSignInOk = false;
        Launch launch = Launch::WithGamesService();
        launch.isMenuBuilt = true;
        ToLoading(true, launch);
        ASSERT_NE(social, nullptr);
        // The sign-in is asked for once the loading scene has faded in.
        social->isCancelled = c.isCancelled;
        RunUntilScene(game::scenes::kStageSelect, 5);
        ASSERT_EQ(Scene(), game::scenes::kStageSelect);
        EXPECT_EQ(social->authCalls, 1);
        EXPECT_EQ(mainData->isGoogleLogin, !c.isCancelled);
        pugi::xml_document doc;
        EXPECT_EQ(XmlValue::ParseBool(SaveData(doc).attribute("google_login").value()),
                  std::optional<bool>(!c.isCancelled))
            << "what the next start does";

        auto* option = harness->FindComponent<SS_Option>("SS_Option");
        ASSERT_NE(option, nullptr);
        harness->AdvanceSeconds(1.5f);
        option->Open();
        harness->AdvanceSeconds(0.8f);
        EXPECT_EQ(option->googleLogin->GetNode().GetComponent<platform::Image>()->sprite, option->login)
            << "sign-in is offered";
        EXPECT_FALSE(option->achievement->interactable);
        QuitAndForgetSave();
    }
}

// The games service never answers (the sign-in, or the read after it): the
// episode list opens with the local save after the wait, and an answer that
// comes later still merges the cloud copy.
TEST_F(LoadingTest, AServiceThatNeverAnswersLeavesForTheMenuWithTheLocalSaveAndALateAnswerMerges) {
    for (bool isReadSlow : {false, true}) {
        SCOPED_TRACE(isReadSlow ? "the read never answers" : "the sign-in never answers");
        Launch launch = Launch::WithGamesService(!isReadSlow);
        launch.isReadSlow = isReadSlow;
        ToLoading(true, launch);
        pugi::xml_document other;
        pugi::xml_node data = SaveData(other);
        data.child("episode_list")
            .child("episode")
            .child("stage")
            .attribute("clear")
            .set_value(XmlValue::BoolText(true));
        social->cloudCopy = fixtures::TestCipher().EncryptData(platform::Xml::Write(other));

        harness->AdvanceSeconds(MainData::kServiceWaitSeconds - 1);
        EXPECT_EQ(Scene(), game::scenes::kLoading) << "still waiting for the service";
        RunUntilScene(game::scenes::kStageSelect, 3);
        ASSERT_EQ(Scene(), game::scenes::kStageSelect);
        EXPECT_TRUE(mainData->isLoadComplete);
        EXPECT_FALSE(mainData->episodeDatas[0].stages[0].isClear) << "the local save";

        if (isReadSlow)
            slowRead->late();
        else
            slowSocial->pending(true);
        harness->AdvanceFrames(2);
        EXPECT_TRUE(mainData->episodeDatas[0].stages[0].isClear) << "the late cloud copy merged";
        EXPECT_EQ(Scene(), game::scenes::kStageSelect);
        QuitAndForgetSave();
    }
}

}  // namespace
