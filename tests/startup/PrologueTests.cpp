#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/GameShape.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "startup/StartupFixture.h"

using namespace startuptest;
using platform::Vec2;

namespace {

class PrologueTest : public StartupFixture {
protected:
    PrologueManager* Prologue() { return Manager<PrologueManager>("PrologueManager"); }
};

TEST_F(PrologueTest, NewPlayerSeesTheFiveScenesInOrderThenTheTitleWithTheMusicStopped) {
    Start();
    auto* m = Prologue();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(mainData->isShowPrologue);
    EXPECT_FALSE(SaveText().empty()) << "the new save is written before the prologue plays";
    EXPECT_EQ(sound->CurrentBgm(), sound->bgm_prologue);
    EXPECT_TRUE(sound->bgm->IsPlaying());

    // Scenes 1 to 4 take 8 s each (1 s in, 6 s held, 1 s out), scene 5 takes
    // 10 s: the frame each scene starts in, and the frame the title loads in.
    std::vector<int> starts;
    int frame = 0, titleFrame = 0;
    int shown = m->CurrentScene();
    for (; frame < 43 * 60 && Scene() == game::scenes::kPrologue; ++frame) {
        if (m->CurrentScene() != shown) {
            shown = m->CurrentScene();
            if (shown != 0) starts.push_back(frame);
            // Only the scene playing is shown.
            int active = 0;
            for (auto* scene : {m->scene1, m->scene2, m->scene3, m->scene4, m->scene5})
                active += scene->IsActiveSelf();
            EXPECT_EQ(active, shown == 0 ? 0 : 1) << "at frame " << frame;
        }
        harness->AdvanceFrames(1);
    }
    titleFrame = frame;
    ASSERT_EQ(Scene(), game::scenes::kTitle);
    ASSERT_EQ(starts.size(), 4u) << "scenes 2 to 5 follow scene 1";
    // Each of the three steps of a scene ends within a frame of its whole second.
    for (std::size_t i = 0; i < starts.size(); ++i)
        EXPECT_NEAR(starts[i], int(i + 1) * 8 * 60, 3 * int(i + 1)) << "scene " << i + 2;
    EXPECT_NEAR(titleFrame, 42 * 60, 6);
    EXPECT_FALSE(sound->bgm->IsPlaying()) << "the prologue music stops before the title";
}

TEST_F(PrologueTest, PlayerWithASaveGoesStraightToTheTitleWithoutMusic) {
    Start();
    harness->GetEngine().Quit();
    const std::string save = SaveText();

    Start();
    EXPECT_FALSE(mainData->isShowPrologue);
    EXPECT_EQ(Scene(), game::scenes::kTitle) << "the first frame already leaves";
    EXPECT_NE(sound->CurrentBgm(), sound->bgm_prologue);
    EXPECT_EQ(SaveText(), save);
}

TEST_F(PrologueTest, SkipCoversTheScreenWithinASecondAndOpensTheTitle) {
    Start();
    auto* m = Prologue();
    harness->AdvanceSeconds(0.5f);
    ASSERT_TRUE(harness->ClickButton("Skip"));
    EXPECT_TRUE(m->IsSkipping());
    EXPECT_TRUE(m->skipFade->GetNode().IsActiveSelf());
    EXPECT_TRUE(sound->sfx_button->IsPlaying());
    // The skip cover blocks the button: a second press does not start a second fade.
    harness->ClickButton("Skip");
    harness->AdvanceSeconds(0.9f);
    EXPECT_EQ(Scene(), game::scenes::kPrologue);
    EXPECT_GT(m->skipFade->color.a, 0.8f);
    RunUntilScene(game::scenes::kTitle, 0.3f);
    EXPECT_EQ(Scene(), game::scenes::kTitle);
}

TEST_F(PrologueTest, TextsAreTheSixBlocksInTheDeviceLanguage) {
    for (const char* code : {"en", "ko", "ja", "fr", "es", "ru", "de", "pt"}) {
        SCOPED_TRACE(code);
        Start(Launch::InLanguage(code));
        auto* m = Prologue();
        const int language = int(mainData->currentLanguage);
        EXPECT_EQ(m->language, language);
        const std::array<platform::Text*, 6> texts{m->scene1_text1, m->scene1_text2, m->scene2_text,
                                                   m->scene3_text,  m->scene4_text,  m->scene5_text};
        ASSERT_GE(mainData->prologueDatas.size(), texts.size());
        for (std::size_t k = 0; k < texts.size(); ++k) {
            EXPECT_EQ(texts[k]->text, mainData->prologueDatas[k].script[std::size_t(language)]);
            EXPECT_FALSE(texts[k]->text.empty());
        }
        QuitAndForgetSave();
    }
}

// Screens the game is laid out for: the skip button keeps 25 units from the
// top right corner, below a cut-out, and grows with the canvas.
TEST_F(PrologueTest, SkipButtonSitsInTheTopRightCornerOnEveryScreen) {
    struct Screen {
        const char* name;
        Launch launch;
    };
    for (const Screen& screen :
         {Screen{"reference", Launch::OnScreen(640, 960)}, Screen{"tall phone", Launch::OnScreen(1080, 2340)},
          Screen{"3:4", Launch::OnScreen(768, 1024)}, Screen{"cut-out", Launch::OnScreen(640, 960, 60)}}) {
        SCOPED_TRACE(screen.name);
        Start(screen.launch);
        auto* m = Prologue();
        auto* canvas = platform::Canvas::Find(harness->GetEngine());
        const Vec2 size = canvas->Size();
        const platform::Rect rect = m->skip->WorldRect();
        const platform::Rect area = canvas->GetNode().GetComponent<platform::RectTransform>()->WorldRect();
        const float unit = 6.0f / 640;  // world units per canvas unit
        EXPECT_NEAR(m->skip->SizeDelta().x, 150, 1e-3);
        EXPECT_NEAR(m->skip->SizeDelta().y, 50 * size.y / 960, 1e-3);
        EXPECT_NEAR((area.XMax() - rect.XMax()) / unit, 25, 0.05);
        EXPECT_NEAR((area.YMax() - rect.YMax()) / unit, 25 + canvas->UnsafeHeight(), 0.05);
        // 35 where the word fits the pill, smaller where it would not (a 3:4 pill is lower).
        EXPECT_LE(m->skipFont->fontSize, 35);
        EXPECT_GE(m->skipFont->fontSize, 20);
        EXPECT_LE(m->skipFont->PreferredHeight(), m->skipFont->GetNode().GetRectTransform()->Size().y + 0.5f);
        EXPECT_LE(m->skipFont->PreferredWidth(), m->skipFont->GetNode().GetRectTransform()->Size().x + 0.5f);
        EXPECT_NEAR(m->scene1->LocalScale().x, 0.65024, 1e-5);
        EXPECT_NEAR(m->scene3->LocalScale().y, 0.65024, 1e-5);
        QuitAndForgetSave();
    }
}

// The timeline of the layers, at moments measured from each scene's t = 0
// (its cover faded out: 1 s after the scene's start).
TEST_F(PrologueTest, LayersReachTheirTargetsOnTime) {
    Start();
    auto* m = Prologue();
    auto y = [](platform::Component* c) {
        return c->GetNode().GetComponent<platform::RectTransform>()->AnchoredPosition().y;
    };
    // Scene 1: the first text at t = 2, the second at t = 4.
    harness->AdvanceSeconds(1 + 2);
    EXPECT_NEAR(m->scene1_text1->color.a, 1, 1e-3);
    EXPECT_NEAR(y(m->scene1_text1), 100, 1e-2);
    EXPECT_LT(m->scene1_text2->color.a, 0.05f);
    harness->AdvanceSeconds(2);
    EXPECT_NEAR(y(m->scene1_text2), -100, 1e-2);
    EXPECT_FALSE(m->skipFade->GetNode().IsActiveSelf());

    // Scene 3 (starts at 16 s): the girl in by t = 2, and the crowd cheers.
    harness->AdvanceSeconds(16 + 1 + 2.05f - 5);
    EXPECT_NEAR(m->scene3_girl->color.a, 1, 1e-3);
    EXPECT_TRUE(sound->sfx_audience->IsPlaying());
    EXPECT_LT(m->scene3_text->color.a, 0.1f) << "the text starts at t = 2";
    // The balloons sway the opposite ways: red towards -10 degrees, blue towards +10.
    harness->AdvanceSeconds(1.5f);
    EXPECT_LT(m->scene3_redBalloon->GetNode().LocalEulerAngles().z, -1);
    EXPECT_GT(m->scene3_blueBalloon->GetNode().LocalEulerAngles().z, 1);

    // Scene 4 (starts at 24 s): rain from its start, the strike at t = 1.1.
    harness->AdvanceSeconds(24.1f - (16 + 1 + 2.05f + 1.5f));
    EXPECT_FALSE(sound->sfx_audience->IsPlaying()) << "the crowd stops with its scene";
    EXPECT_TRUE(sound->sfx_rain->IsPlaying());
    harness->AdvanceSeconds(0.9f + 1.15f);
    EXPECT_NEAR(m->scene4_lightning->GetNode().LocalScale().x, 0.2, 1e-3);
    EXPECT_TRUE(sound->sfx_thunder->IsPlaying());
    EXPECT_GT(m->scene4_noise->color.a, 0.9f);
    harness->AdvanceSeconds(0.6f);
    EXPECT_NEAR(m->scene4_light->GetNode().LocalScale().x, 0.25, 1e-3);
    EXPECT_NEAR(m->scene4_spark->GetNode().LocalScale().y, 0.2, 1e-3);

    // Scene 5 (starts at 32 s): the picture settles at 0.175 by t = 1.
    harness->AdvanceSeconds(32 + 1 + 1.05f - (24.1f + 0.9f + 1.15f + 0.6f));
    EXPECT_FALSE(sound->sfx_rain->IsPlaying()) << "the rain stops with its scene";
    EXPECT_NEAR(m->scene5_backGround->GetNode().LocalScale().x, 0.175, 1e-4);
    EXPECT_NEAR(m->scene5_backGround->color.a, 1, 1e-3);
}

TEST_F(PrologueTest, QuittingDuringThePrologueLeavesTheNewSaveAsItWas) {
    Start();
    const std::string save = SaveText();
    harness->AdvanceSeconds(3);
    harness->GetEngine().Quit();
    EXPECT_EQ(playTime->sent, 1);
    EXPECT_EQ(SaveText(), save);
}

TEST_F(PrologueTest, AnUnreadableSaveIsKeptAsideAndTheProloguePlays) {
    std::filesystem::create_directories(folder.path / "user");
    {
        std::ofstream broken(folder.path / "user" / "player.xml");
        broken << "not a save";
    }
    Start();
    EXPECT_TRUE(mainData->isShowPrologue);
    EXPECT_EQ(Prologue()->CurrentScene(), 1);
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path / "user"))
        if (entry.path().filename() != "player.xml") {
            std::ifstream in(entry.path());
            std::string text((std::istreambuf_iterator<char>(in)), {});
            kept += text == "not a save";
        }
    EXPECT_EQ(kept, 1) << "the broken file is kept beside the new save";
}

TEST_F(PrologueTest, LeavingTheSceneMidSkipRunsNothingMore) {
    Start();
    harness->AdvanceSeconds(0.5f);
    ASSERT_TRUE(harness->ClickButton("Skip"));
    harness->GetEngine().LoadScene(game::scenes::kTitle);
    harness->AdvanceSeconds(2);
    EXPECT_EQ(Scene(), game::scenes::kTitle);
}

// The prologue's art is read only when it plays, each scene's before its cover lifts.
TEST_F(PrologueTest, APlayerWithASaveReadsNoneOfThePrologueArt) {
    Start();
    harness->GetEngine().Quit();
    Launch launch;
    launch.isReadingPictures = true;
    Start(launch);
    ASSERT_EQ(Scene(), game::scenes::kTitle);
    harness->AdvanceFrames(2);
    EXPECT_EQ(decoder->CountUnder("Textures/Prologue/"), 0);
    EXPECT_GT(decoder->CountUnder("Textures/Title/"), 0) << "the title's art is read instead";
}

TEST_F(PrologueTest, EveryScenesPicturesAreInBeforeItsCoverLifts) {
    Launch launch;
    launch.isReadingPictures = true;
    Start(launch);
    auto* m = Prologue();
    const std::vector<std::vector<platform::Image*>> pictures{
        {harness->FindComponent<platform::Image>("Scene1_BackGround")},
        {m->scene2_backGround, m->scene2_cubic},
        {m->scene3_backGround, m->scene3_light, m->scene3_rope, m->scene3_people1, m->scene3_girl,
         m->scene3_redBalloon, m->scene3_blueBalloon},
        {m->scene4_backGround, m->scene4_lightning, m->scene4_light, m->scene4_spark, m->scene4_sonyeo,
         m->scene4_chas, m->scene4_rain1, m->scene4_rain2, m->scene4_rainfall1, m->scene4_rainfall2,
         m->scene4_noise},
        {m->scene5_backGround},
    };
    const std::vector<platform::Image*> covers{m->scene1_fadeGround, m->scene2_fadeGround,
                                               m->scene3_fadeGround, m->scene4_fadeGround,
                                               m->scene5_fadeGround};
    std::vector<int> seen;
    for (int frame = 0; frame < 43 * 60 && Scene() == game::scenes::kPrologue; ++frame) {
        const int shown = m->CurrentScene();
        // Checked in the first frame the scene's cover lets anything through.
        const bool isShowing = shown > 0 && covers[std::size_t(shown - 1)]->color.a < 1;
        if (isShowing && (seen.empty() || seen.back() != shown)) {
            seen.push_back(shown);
            for (platform::Image* image : pictures[std::size_t(shown - 1)]) {
                ASSERT_NE(image, nullptr);
                EXPECT_NE(image->sprite, nullptr) << image->GetNode().Name() << " in scene " << shown;
            }
        }
        harness->AdvanceFrames(1);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(decoder->CountUnder("Textures/Prologue/"), 22) << "each picture read once";
}

TEST_F(PrologueTest, SkippingWhileLaterScenesDecodeLeavesCleanly) {
    Launch launch;
    launch.isReadingPictures = true;
    Start(launch);
    ASSERT_TRUE(harness->ClickButton("Skip"));
    EXPECT_LT(RunUntilScene(game::scenes::kTitle, 2), 2.0f);
    harness->AdvanceFrames(2);
    EXPECT_NE(harness->FindComponent<platform::Image>("BackGround")->sprite, nullptr)
        << "the title's backdrop is in once its scene has started";
}

}  // namespace
