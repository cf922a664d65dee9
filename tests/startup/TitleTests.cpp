#include <string>

#include "data/GameShape.h"
#include "data/XmlValue.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/world/Camera.h"
#include "startup/StartupFixture.h"

using namespace startuptest;

namespace {

class TitleTest : public StartupFixture {
protected:
    // A first start: the prologue skipped at once, the title reached.
    void FirstStart(const Launch& launch = Launch()) {
        Start(launch);
        harness->ClickButton("Skip");
        RunUntilScene(game::scenes::kTitle, 2);
        ASSERT_EQ(Scene(), game::scenes::kTitle);
    }
    // A later start over the same folder.
    void LaterStart(const Launch& launch = Launch()) {
        FirstStart(launch);
        harness->GetEngine().Quit();
        Start(launch);
        ASSERT_EQ(Scene(), game::scenes::kTitle);
    }
    TitleManager* Title() { return Manager<TitleManager>("TitleManager"); }
    std::string SavedLogin() {
        pugi::xml_document doc;
        return SaveData(doc).attribute("google_login").value();
    }
};

TEST_F(TitleTest, FirstStartOffersTheChoiceOnceTheLogoHasMoved) {
    FirstStart();
    auto* m = Title();
    harness->AdvanceFrames(1);
    EXPECT_TRUE(IsActive("TouchBarrier"));
    EXPECT_TRUE(IsActive("FadeGround"));
    // Fade-in 0.5 s, then the logo moves for 1 s.
    harness->AdvanceSeconds(1.4f);
    EXPECT_FALSE(m->IsWaitingForPlayer());
    EXPECT_FALSE(IsActive("Guest"));
    EXPECT_TRUE(IsActive("TouchBarrier"));
    harness->AdvanceSeconds(0.15f);
    EXPECT_TRUE(m->IsWaitingForPlayer());
    EXPECT_TRUE(IsActive("Guest"));
    EXPECT_TRUE(IsActive("Google"));
    EXPECT_FALSE(IsActive("Next"));
    EXPECT_FALSE(IsActive("TabToStart"));
    EXPECT_FALSE(IsActive("TouchBarrier"));
    EXPECT_NEAR(m->titleIcon->AnchoredPosition().y, m->logoRestY, 1e-3);
    EXPECT_EQ(sound->CurrentBgm(), sound->bgm_stageSelect) << "the title plays the title music";
}

TEST_F(TitleTest, LaterStartsWaitForATapWithThePromptPulsing) {
    LaterStart();
    auto* m = Title();
    harness->AdvanceSeconds(1.6f);
    EXPECT_TRUE(m->IsWaitingForPlayer());
    EXPECT_TRUE(IsActive("Next"));
    EXPECT_TRUE(IsActive("TabToStart"));
    EXPECT_FALSE(IsActive("Guest"));
    EXPECT_FALSE(IsActive("Google"));
    const float before = m->tabToStart->LocalScale().x;
    harness->AdvanceSeconds(0.5f);
    EXPECT_NE(m->tabToStart->LocalScale().x, before);
}

TEST_F(TitleTest, TheLightsComeUpThenPulseForAsLongAsTheTitleShows) {
    LaterStart();
    auto* m = Title();
    // Fade-in 0.5 s, then both lights rise to full over 5 s.
    harness->AdvanceSeconds(0.5f + 5.0f);
    EXPECT_NEAR(m->backGroundEffect->color.a, 1, 0.02);
    EXPECT_NEAR(m->ianLight->color.a, 1, 0.02);
    // Then each pulses, down over 2 s and up again, over and over.
    for (int cycle = 0; cycle < 3; ++cycle) {
        harness->AdvanceSeconds(2);
        EXPECT_NEAR(m->backGroundEffect->color.a, 0.5, 0.03) << "cycle " << cycle;
        EXPECT_NEAR(m->ianLight->color.a, 0, 0.03) << "cycle " << cycle;
        harness->AdvanceSeconds(2);
        EXPECT_NEAR(m->backGroundEffect->color.a, 1, 0.03) << "cycle " << cycle;
        EXPECT_NEAR(m->ianLight->color.a, 1, 0.03) << "cycle " << cycle;
    }
    // Leaving mid-pulse stops them with the scene.
    harness->ClickButton("Next");
    harness->AdvanceSeconds(1);
    RunUntilScene(game::scenes::kLoading, 5);
    EXPECT_EQ(Scene(), game::scenes::kLoading);
}

TEST_F(TitleTest, TapsBeforeTheIntroEndsDoNothing) {
    LaterStart();
    auto* m = Title();
    float now = 0;
    for (float at : {0.1f, 0.6f, 1.2f}) {
        harness->AdvanceSeconds(at - now);
        now = at;
        harness->TapCanvas({0, 0});
        EXPECT_FALSE(m->IsWaitingForPlayer());
    }
    harness->AdvanceSeconds(3);
    EXPECT_EQ(Scene(), game::scenes::kTitle) << "no tap reached the scene";
}

// The two choices differ only in the stored value; both leave 1 s after the press.
TEST_F(TitleTest, AChoiceIsSavedBeforeLoadingStarts) {
    struct Choice {
        const char* button;
        bool isGoogleLogin;
    };
    for (Choice choice : {Choice{"Guest", false}, Choice{"Google", true}}) {
        SCOPED_TRACE(choice.button);
        FirstStart();
        harness->AdvanceSeconds(1.6f);
        EXPECT_EQ(SavedLogin(), XmlValue::BoolText(false)) << "a new save is a guest until a choice";
        ASSERT_TRUE(harness->ClickButton(choice.button));
        EXPECT_TRUE(IsActive("TouchBarrier"));
        EXPECT_TRUE(sound->sfx_button->IsPlaying());
        harness->AdvanceSeconds(0.9f);
        EXPECT_EQ(Scene(), game::scenes::kTitle);
        const float left = RunUntilScene(game::scenes::kLoading, 0.3f);
        EXPECT_EQ(Scene(), game::scenes::kLoading);
        EXPECT_LE(left, 0.15f);
        EXPECT_EQ(mainData->isGoogleLogin, choice.isGoogleLogin);
        EXPECT_EQ(SavedLogin(), XmlValue::BoolText(choice.isGoogleLogin));
        QuitAndForgetSave();
    }
}

TEST_F(TitleTest, TapToStartLeavesTheSaveUntouched) {
    LaterStart();
    harness->AdvanceSeconds(1.6f);
    const std::string save = SaveText();
    ASSERT_TRUE(harness->ClickButton("Next"));
    EXPECT_FALSE(sound->sfx_button->IsPlaying()) << "the tap plays no sound";
    harness->AdvanceSeconds(0.9f);
    EXPECT_EQ(Scene(), game::scenes::kTitle);
    RunUntilScene(game::scenes::kLoading, 0.3f);
    EXPECT_EQ(Scene(), game::scenes::kLoading);
    EXPECT_EQ(SaveText(), save);
}

TEST_F(TitleTest, CameraShowsSixUnitsAcrossOnAnyScreen) {
    for (Launch launch : {Launch::OnScreen(640, 960), Launch::OnScreen(1440, 3200),
                          Launch::OnScreen(1536, 2048), Launch::OnScreen(2000, 1000)}) {
        const Harness::Options& screen = launch.screen;
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        FirstStart(launch);
        auto* camera = platform::Camera::Main(harness->GetEngine());
        ASSERT_NE(camera, nullptr);
        EXPECT_NEAR(camera->orthographicSize, float(screen.height) / (float(screen.width) / 3), 1e-4);
        EXPECT_NEAR(camera->ViewWidth(), 6, 1e-4);
        QuitAndForgetSave();
    }
}

// Once it rests, the logo's rule stays above the tower's clock face (at 486
// of the backdrop art's 960) on every screen, and the logo below the top.
TEST_F(TitleTest, TheLogoRestsClearOfTheClockFace) {
    for (Launch launch :
         {Launch::OnScreen(640, 960), Launch::OnScreen(1080, 2340), Launch::OnScreen(768, 1024)}) {
        const Harness::Options& screen = launch.screen;
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        FirstStart(launch);
        harness->AdvanceSeconds(2);
        auto* canvas = platform::Canvas::Find(harness->GetEngine());
        const platform::Rect back = harness->Find("BackGround")->GetRectTransform()->WorldRect();
        const platform::Rect logo = harness->Find("TitleIcon")->GetRectTransform()->WorldRect();
        const float backTop = canvas->WorldToCanvas({0, back.YMax(), 0}).y;
        const float backBottom = canvas->WorldToCanvas({0, back.y, 0}).y;
        const float faceTop = backTop - (backTop - backBottom) * 486.0f / 960.0f;
        EXPECT_GE(canvas->WorldToCanvas({0, logo.y, 0}).y, faceTop + 10);
        EXPECT_LE(canvas->WorldToCanvas({0, logo.YMax(), 0}).y, canvas->Size().y * 0.5f);
        QuitAndForgetSave();
    }
}

TEST_F(TitleTest, QuittingOnTheTitleBeforeAChoiceLeavesTheSaveAsItWas) {
    FirstStart();
    // Two seconds is past the intro, so the quit comes while the title is waiting for a choice.
    harness->AdvanceSeconds(2);
    const std::string save = SaveText();
    harness->GetEngine().Quit();
    EXPECT_EQ(playTime->sent, 1);
    EXPECT_EQ(SaveText(), save);
}

}  // namespace
