/*
 * Checks that GameServices::Install connects the game to the local services and hands the settings
 * on to them. Each test fills a ServiceSettings, builds the game from it through Built, and
 * inspects the managers hanging off MainData. Tests that depend on clients starting up also step
 * the engine.
 */
#include <gtest/gtest.h>

#include "data/DataFixtures.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/services/LocalGamesService.h"
#include "platform/services/LocalRewardedVideo.h"
#include "services/AdmobManager.h"
#include "services/FireBaseManager.h"
#include "services/GameServices.h"
#include "services/SocialManager.h"

namespace {

// Installs into the setup before MainData is created from it, because Create consumes what Install
// registered. The data folder is the world's own, so files never mix between tests.
struct Built {
    fixtures::World world;
    MainData* mainData = nullptr;

    explicit Built(const ServiceSettings& settings) {
        MainData::Setup setup = world.MakeSetup();
        GameServices::Install(setup, settings, world.folder.path);
        mainData = MainData::Create(*world.engine, setup);
    }
};

}  // namespace

TEST(GameServices, InstallsTheThreeWrappersOverTheLocalServicesWithTheSettings) {
    ServiceSettings settings;
    settings.appId = "app";
    settings.rewardedUnit = "unit";
    settings.testDevice = "device";
    settings.isRequestEmail = true;
    Built b(settings);
    SocialManager* social = b.mainData->social;
    ASSERT_NE(social, nullptr);
    // The cast yields null for any other implementation, so this checks the concrete type behind
    // the interface.
    EXPECT_NE(std::dynamic_pointer_cast<platform::LocalGamesService>(social->games), nullptr);
    EXPECT_TRUE(social->IsRequestEmail);
    EXPECT_TRUE(social->isInternetReachable());
    ASSERT_NE(b.mainData->admob, nullptr);
    EXPECT_EQ(b.mainData->admob->and_AppID, "app");
    EXPECT_EQ(b.mainData->admob->and_RewardvideoAdCode, "unit");
    EXPECT_EQ(b.mainData->admob->testDeviceCode, "device");
    EXPECT_NE(std::dynamic_pointer_cast<platform::LocalRewardedVideo>(b.mainData->admob->network), nullptr);
    auto* analytics = b.mainData->GetNode().GetComponent<FireBaseManager>();
    ASSERT_NE(analytics, nullptr);
    EXPECT_NE(analytics->service, nullptr);
}

TEST(GameServices, NoInternetFaultReachesTheSaveAndTheAdNetwork) {
    ServiceSettings settings;
    // With a unit configured, a missing one cannot be the reason that no ad becomes ready.
    settings.rewardedUnit = "unit";
    settings.faults = platform::ServiceFaults::Parse("no_internet");
    settings.adLoadSeconds = 0.1f;
    Built b(settings);
    EXPECT_FALSE(b.mainData->social->isInternetReachable());
    b.world.engine->Step(1.0f / 60);  // the first scene starts: the clients are initialised
    EXPECT_FALSE(b.mainData->admob->IsRewardvideoAdReady());
    // Thirty frames are 0.5 s, five times the load time of 0.1 s, so an ad able to load would be
    // ready by now.
    for (int i = 0; i < 30; ++i) b.world.engine->Step(1.0f / 60);
    EXPECT_FALSE(b.mainData->admob->IsRewardvideoAdReady());
}

TEST(GameServices, AnalyticsTurnedOffWritesNothing) {
    ServiceSettings settings;
    settings.isAnalyticsEnabled = false;
    Built b(settings);
    b.world.engine->Step(1.0f / 60);
    auto* analytics = b.mainData->GetNode().GetComponent<FireBaseManager>();
    // The check may still be running after one frame. Waiting makes the null app a settled result.
    std::dynamic_pointer_cast<platform::LocalAnalytics>(analytics->service)->WaitForCheck();
    analytics->ClickTimeRewardInPlay();
    EXPECT_EQ(analytics->GetApp(), nullptr);
    // Asks for the path from the same folder that Built gave to Install, so this is where the file
    // would have appeared.
    EXPECT_FALSE(std::filesystem::exists(GameServices::AnalyticsFile(b.world.folder.path)));
}
