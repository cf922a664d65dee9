/*
 * Registers factories that build the service wrappers on a node and connect each to its local
 * service. Install itself adds no component: it stores the store page and leaves lambdas in the
 * setup, which do the work when they are called with a node. Texts for the services' screens are
 * fetched from MainData through weak references at the time of each call.
 */
#include "services/GameServices.h"

#include "platform/core/Engine.h"
#include "platform/core/Lifetime.h"
#include "platform/device/DeviceInfo.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/services/LocalGamesService.h"
#include "platform/services/LocalRewardedVideo.h"
#include "services/AdmobManager.h"
#include "services/FireBaseManager.h"
#include "services/ServiceTexts.h"
#include "services/SocialManager.h"

using platform::ServiceFaults;

void GameServices::Install(MainData::Setup& setup, const ServiceSettings& settings,
                           const std::filesystem::path& dataFolder) {
    std::shared_ptr<platform::DeviceInfo> device = setup.device;
    const ServiceFaults faults = settings.faults;
    setup.storePage = settings.storePage;

    // Everything is captured by value, because the factory can run after Install has returned and
    // its reference parameters are gone. The device is shared, so the reachability test below can
    // keep using it.
    setup.makeSocial = [settings, dataFolder, device, faults](platform::Node& node) {
        platform::Engine& engine = node.GetEngine();
        auto* social = node.AddComponent<SocialManager>();
        social->IsEnableSaveGames = settings.isEnableSaveGames;
        social->IsRequestEmail = settings.isRequestEmail;
        social->IsRequestIdToken = settings.isRequestIdToken;
        social->achievementIds = settings.achievements;
        platform::LocalGamesService::Options options;
        options.accountsFolder = dataFolder / "games";
        options.cloudFolder = settings.CloudFolderUnder(dataFolder);
        options.latencySeconds = settings.gamesLatencySeconds;
        options.faults = faults;
        // MainData has to be on the node before this factory runs, since the result is
        // dereferenced for the weak references below.
        MainData* mainData = node.GetComponent<MainData>();
        // The list is built at each call, so it follows MainData's current language. Once MainData
        // is gone the reference gives null and the list is empty.
        options.achievements = [ref = platform::WeakRef<MainData>(*mainData), ids = settings.achievements] {
            const MainData* m = ref.Get();
            return m ? ServiceTexts::Achievements(*m, ids)
                     : std::vector<platform::LocalGamesService::Achievement>{};
        };
        options.signInTexts = [ref = platform::WeakRef<MainData>(*mainData)] {
            const MainData* m = ref.Get();
            return m ? ServiceTexts::SignIn(*m) : platform::SignInScreen::Texts{};
        };
        options.achievementsTexts = [ref = platform::WeakRef<MainData>(*mainData)] {
            const MainData* m = ref.Get();
            return m ? ServiceTexts::AchievementsFrame(*m) : platform::AchievementsScreen::Texts{};
        };
        // The options are moved away here, so each of them has to be set before this line.
        social->games = platform::LocalGamesService::Create(engine, std::move(options));
        // The NoInternet fault wins over the device's own answer; without a device object the
        // internet counts as reachable.
        social->isInternetReachable = [device, faults] {
            return !faults.Has(ServiceFaults::Fault::NoInternet) &&
                   (!device || device->IsInternetReachable());
        };
        return social;
    };

    setup.services.push_back([settings, dataFolder, faults](platform::Node& node, MainData& mainData) {
        platform::Engine& engine = node.GetEngine();
        auto* admob = node.AddComponent<AdmobManager>();
        admob->and_AppID = settings.appId;
        admob->and_RewardvideoAdCode = settings.rewardedUnit;
        admob->testDeviceCode = settings.testDevice;
        platform::LocalRewardedVideo::Options ads;
        ads.loadSeconds = settings.adLoadSeconds;
        ads.videoSeconds = settings.adVideoSeconds;
        ads.faults = faults;
        // The counter lives in the closure, hence mutable: the first call passes serial 0, the
        // next 1, so successive videos move on through the released episodes. A call made after
        // MainData is gone returns an empty creative and leaves the counter alone.
        ads.creative = [ref = platform::WeakRef<MainData>(mainData), title = settings.gameTitle,
                        serial = 0]() mutable {
            const MainData* m = ref.Get();
            return m ? ServiceTexts::Trailer(*m, serial++, title) : platform::LocalRewardedVideo::Creative{};
        };
        admob->network = platform::LocalRewardedVideo::Create(engine, std::move(ads));
        // Handed over once the network is set, so whoever reaches the wrapper through MainData
        // finds it configured.
        mainData.admob = admob;

        auto* analytics = node.AddComponent<FireBaseManager>();
        platform::LocalAnalytics::Options events;
        events.file = AnalyticsFile(dataFolder);
        events.isEnabled = settings.isAnalyticsEnabled;
        events.workers = &engine.GetWorkers();
        analytics->service = std::make_shared<platform::LocalAnalytics>(engine.GetLog(), std::move(events));
    });
}
