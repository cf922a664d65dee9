#pragma once

#include <filesystem>
#include <memory>

#include "data/MainData.h"
#include "services/ServiceSettings.h"

namespace platform {
class DeviceInfo;
class Engine;
}  // namespace platform

// Puts the three service wrappers (SocialManager, AdmobManager,
// FireBaseManager) on the "MainData" node, each over the local service that
// stands for the vendor's on this machine:
//
//   games service    accounts under <data>/games, saved games and
//                    achievements in the cloud folder
//   ad network       the in-house trailer video
//   analytics        <data>/analytics/events.jsonl
class GameServices {
public:
    // Adds the service factories to `setup` (before MainData::Create).
    static void Install(MainData::Setup& setup, const ServiceSettings& settings,
                        const std::filesystem::path& dataFolder);
    // The analytics file under a data folder.
    static std::filesystem::path AnalyticsFile(const std::filesystem::path& dataFolder) {
        return dataFolder / "analytics" / "events.jsonl";
    }
};
