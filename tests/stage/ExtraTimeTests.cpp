#include <gtest/gtest.h>

#include "platform/services/LocalRewardedVideo.h"
#include "platform/services/ServiceHost.h"
#include "services/AdmobManager.h"
#include "stage/StageFixture.h"

// The in-play extra-time button over the real ad wrapper and the local network.
class ExtraTime : public stagetest::StageFixture {
protected:
    void SetUp() override {
        installServices = [this](platform::Node& node, MainData& data) {
            platform::LocalRewardedVideo::Options options;
            options.loadSeconds = 0.5f;
            options.videoSeconds = 15.0f;
            admob = node.AddComponent<AdmobManager>();
            admob->and_RewardvideoAdCode = "unit";
            admob->network = platform::LocalRewardedVideo::Create(node.GetEngine(), options);
            data.admob = admob;
        };
        Boot(1, 1);
        PlayUntilReady();
        // The last seconds: the button is offered once a video has loaded.
        game->fRestTime = 12.7f;
        harness->AdvanceSeconds(0.7f);
        ASSERT_TRUE(game->adPlusTimeButton->IsActiveSelf());
        ASSERT_TRUE(harness->ClickButton("AdPlusTime"));
        harness->AdvanceSeconds(0.5f);
        ASSERT_EQ(platform::ServiceHost::Get(harness->GetEngine()).ScreenCount(), 1u);
        whole = game->restTime;
        left = game->fRestTime;
    }
    AdmobManager* admob = nullptr;
    int whole = 0;
    float left = 0;
};

TEST_F(ExtraTime, WatchingTheVideoToTheEndAddsTwoMinutesOnce) {
    // The clock waits while the video plays.
    harness->AdvanceSeconds(10.0f);
    EXPECT_EQ(game->restTime, whole);
    EXPECT_GT(game->PauseCount(), 0);
    harness->AdvanceSeconds(6.0f);
    EXPECT_EQ(game->stageTime, whole + 120);
    harness->AdvanceSeconds(1.0f);
    EXPECT_EQ(game->PauseCount(), 0);
    EXPECT_EQ(platform::ServiceHost::Get(harness->GetEngine()).ScreenCount(), 0u);
    EXPECT_GT(game->fRestTime, 100.0f);
}

TEST_F(ExtraTime, ClosingTheVideoEarlyGivesNoTimeAndPlayGoesOn) {
    harness->AdvanceSeconds(3.0f);
    harness->Tap({52, 960 - 52});  // the video's close button
    harness->AdvanceSeconds(1.0f);
    EXPECT_EQ(game->stageTime, 101);
    EXPECT_EQ(game->PauseCount(), 0);
    EXPECT_LT(game->fRestTime, left);  // the clock runs again
}
