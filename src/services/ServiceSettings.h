#pragma once

#include <filesystem>
#include <string>

#include "platform/services/ServiceFaults.h"
#include "services/GPGSIds.h"

namespace platform {
class Settings;
}

// The settings of the three services, read and checked at start-up. A bad
// value stops the start with platform::Settings::Error naming the file and
// line ("second-look.ini:42: [games] latency_seconds = 'soon' is not ...").
struct ServiceSettings {
    // [games]
    bool isEnableSaveGames = true;
    bool isRequestEmail = false;
    bool isRequestIdToken = false;
    std::string cloudFolder;  // empty: "cloud" under the data folder; relative: under it
    float gamesLatencySeconds = 0.25f;
    // [ads]
    std::string appId;
    std::string rewardedUnit;
    std::string testDevice;
    float adLoadSeconds = 1.0f;
    float adVideoSeconds = 15.0f;
    // [analytics]
    bool isAnalyticsEnabled = true;
    // The game's name, the rewarded video's title (from the build, not the file).
    std::string gameTitle = "Second Look";
    // [services] store_page: the app's store page, opened by the review prompt
    std::string storePage;
    // [services] faults, together with the environment's SECOND_LOOK_FAULTS
    platform::ServiceFaults faults;
    // [achievements]: the games service's identifiers
    GPGSIds achievements;

    // Reads the settings (and the fault list of the environment, named in
    // errors as such).
    static ServiceSettings Load(const platform::Settings& settings);
    // The cloud folder for a data folder.
    std::filesystem::path CloudFolderUnder(const std::filesystem::path& dataFolder) const;
};
