#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "data/GameShape.h"
#include "platform/assets/Assets.h"
#include "platform/render/ImageDecoder.h"
#include "stage/MainGamePreview.h"
#include "stage/PauseToken.h"
#include "stage/StageFixture.h"

using platform::Vec2;
using stagetest::StageFixture;

namespace {

// Leaving the stage at any moment, and a stage that cannot start: nothing may
// run on the freed stage, and no error may leave play frozen.
class StageLifetimeTest : public StageFixture {
public:
    // For the case tables, whose steps are plain functions.
    using StageFixture::ads;
    using StageFixture::game;
    using StageFixture::harness;
    using StageFixture::MarkerScreen;
    using StageFixture::PlayUntilReady;

protected:
    // Leaves the stage for an empty scene and lets a few seconds pass.
    void Leave() {
        harness->RegisterScene("Elsewhere", [](platform::Engine&) {});
        harness->LoadScene("Elsewhere");
        harness->AdvanceSeconds(5);
        game = nullptr;
    }
    // Comes back to a fresh stage, which must start and play as usual.
    void ComeBackAndPlay() {
        harness->LoadScene(game::scenes::kMainGame);
        PlayUntilReady();
        harness->AdvanceFrames(1);
        EXPECT_EQ(game->PauseCount(), 0);
    }
    bool LoggedError(const std::string& part) const {
        for (const auto& [level, text] : harness->GetEngine().GetLog().Captured())
            if (level == platform::LogLevel::Error && text.find(part) != std::string::npos) return true;
        return false;
    }
    void ExpectPlayResumed() {
        EXPECT_EQ(game->PauseCount(), 0);
        EXPECT_FALSE(game->touchBarrier->IsActiveSelf());
        EXPECT_FALSE(game->fadeGround->GetNode().IsActiveSelf());
        EXPECT_TRUE(backKey.isActive);
        EXPECT_FALSE(game->isLoaded);
    }
};

// Reads every picture as broken, as a corrupt file would decode.
struct BrokenDecoder : platform::ImageDecoder {
    std::shared_ptr<platform::Texture> Decode(std::span<const std::uint8_t>, std::string_view name) override {
        throw std::runtime_error("bad PNG header in " + std::string(name));
    }
};

}  // namespace

TEST_F(StageLifetimeTest, RewardedVideoAnsweringAfterTheStageIsGoneIsDropped) {
    Boot(1, 4);
    PlayUntilReady();
    ads->isReady = true;
    game->fRestTime = 12;
    harness->AdvanceFrames(1);
    game->ClickAdPlusTime();
    harness->AdvanceSeconds(0.3f);
    ASSERT_TRUE(ads->pending);
    Leave();
    // The persistent ad service answers now: the freed stage must not be reached.
    ads->pending(true);
    ads->pending(false);
    harness->AdvanceSeconds(1);
    ComeBackAndPlay();
}

TEST_F(StageLifetimeTest, LeavingWhileASequenceIsPendingIsSafe) {
    struct Case {
        const char* name;
        int stage;
        void (*reach)(StageLifetimeTest&);
    } cases[] = {
        {"opening fade", 4, [](StageLifetimeTest& t) { t.harness->AdvanceSeconds(1.2f); }},
        {"title card", 4, [](StageLifetimeTest& t) { t.harness->AdvanceSeconds(2.0f); }},
        {"picture change preview", 2, [](StageLifetimeTest& t) { t.harness->AdvanceSeconds(3.0f); }},
        {"time bonus fade", 4,
         [](StageLifetimeTest& t) {
             t.PlayUntilReady();
             t.ads->isReady = true;
             t.game->fRestTime = 12;
             t.harness->AdvanceFrames(1);
             t.game->ClickAdPlusTime();
             t.harness->AdvanceFrames(3);
         }},
        {"hint zoom-out chain", 4,
         [](StageLifetimeTest& t) {
             t.PlayUntilReady();
             t.game->UseHint();
             t.harness->AdvanceFrames(10);
         }},
        {"found-spot flight", 4,
         [](StageLifetimeTest& t) {
             t.PlayUntilReady();
             for (int i = 0; i < 3; ++i) t.harness->Tap(t.MarkerScreen(i));
             t.harness->AdvanceSeconds(1.5f);  // every icon on its path, the last find holding play
             EXPECT_EQ(t.game->PauseCount(), 1);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Boot(1, c.stage);
        c.reach(*this);
        ASSERT_NE(game, nullptr);
        // Left while play or touches are held.
        EXPECT_TRUE(game->PauseCount() > 0 || game->touchBarrier->IsActiveSelf());
        Leave();
        ComeBackAndPlay();
    }
}

TEST_F(StageLifetimeTest, AStagePictureThatFailsToLoadResumesPlayWithALogLine) {
    struct Case {
        const char* name;
        int stage;
        int missingStage;   // its picture (episode 1) is left out of the assets
        bool isBrokenFile;  // on disk, but it does not decode (on the prefetch worker too)
        const char* logged;
    } cases[] = {
        {"missing picture", 4, 4, false, "stage picture"},
        {"picture that does not decode", 4, 4, true, "does not decode"},
        {"missing previous picture of a change", 2, 1, false, "picture change"},
        {"broken picture of a change", 2, 2, true, "picture change"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string missing = AssetPaths::StagePicture(1, c.missingStage);
        withoutPictures = {missing};
        prepareAssets = [&](platform::Assets& assets) {
            if (!c.isBrokenFile) return;
            auto file = assets.Root() / (missing + ".png");
            std::filesystem::create_directories(file.parent_path());
            std::ofstream(file, std::ios::binary) << "not a picture";
            assets.SetImageDecoder(std::make_shared<BrokenDecoder>());
        };
        Boot(1, c.stage);
        harness->AdvanceSeconds(8);
        EXPECT_TRUE(LoggedError(c.logged));
        EXPECT_TRUE(LoggedError("cannot start"));
        ExpectPlayResumed();
        if (auto* preview = harness->FindComponent<MainGamePreview>("MainGamePreview")) {
            EXPECT_FALSE(preview->GetNode().IsActiveSelf());
        }
        // The clock does not run on a stage that never loaded.
        EXPECT_FALSE(game->isGameOver);
    }
}

TEST_F(StageLifetimeTest, AContentErrorResumesPlayWithALogLine) {
    Boot(11, 1);  // the fixture's document has fewer episodes
    harness->AdvanceSeconds(3);
    EXPECT_TRUE(LoggedError("stage not started"));
    EXPECT_TRUE(LoggedError("no episode 11"));
    ExpectPlayResumed();
}

TEST_F(StageLifetimeTest, AStageThatCannotStartLeavesForTheMenuWhenThereIsOne) {
    withoutPictures = {AssetPaths::StagePicture(1, 4)};
    Boot(1, 4);
    harness->RegisterScene(game::scenes::kStageSelect, [](platform::Engine& e) { e.CreateNode("Menu"); });
    harness->AdvanceSeconds(2);
    EXPECT_EQ(harness->GetEngine().ActiveSceneName(), game::scenes::kStageSelect);
    EXPECT_NE(harness->Find("Menu"), nullptr);
    EXPECT_TRUE(LoggedError("leaving the stage for the menu"));
}

TEST_F(StageLifetimeTest, PauseTokensNestMoveAndNeverGoBelowZero) {
    Boot(1, 4);
    PlayUntilReady();
    {
        PauseToken a = game->Pause();
        PauseToken b = game->Pause();
        EXPECT_EQ(game->PauseCount(), 2);
        PauseToken moved = std::move(a);
        EXPECT_FALSE(a.IsHeld());
        EXPECT_EQ(game->PauseCount(), 2);
        moved.Release();
        moved.Release();  // once only
        EXPECT_EQ(game->PauseCount(), 1);
        b = game->Pause();  // the old hold goes first
        EXPECT_EQ(game->PauseCount(), 1);
        b = std::move(moved);  // taking over a released token releases the hold and holds nothing
        EXPECT_EQ(game->PauseCount(), 0);
        EXPECT_FALSE(b.IsHeld());
    }
    EXPECT_EQ(game->PauseCount(), 0);  // no release went below 0
    // A token that outlives its stage lowers nothing.
    PauseToken late = game->Pause();
    Leave();
    late.Release();
    EXPECT_FALSE(late.IsHeld());
}
