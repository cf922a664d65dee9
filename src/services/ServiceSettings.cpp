/*
 * Reads the service settings into one value, checking ranges and fault names on the way, and works
 * out the cloud folder's path. Load goes through the sections in turn and stops at the first bad
 * value, so a returned object has passed every check.
 */
#include "services/ServiceSettings.h"

#include <stdexcept>

#include "platform/assets/Settings.h"

namespace {

// A number of seconds from 0 to `most`.
float Seconds(const platform::Settings& s, const char* section, const char* key, float fallback, float most) {
    // Kept as a double until the range has been checked; only an accepted value is narrowed to
    // float.
    const double v = s.GetFloat(section, key, fallback);
    // Written so that "nan", which fails every comparison, is refused too.
    if (!(v >= 0 && v <= most))
        s.BadValue(section, key, s.Get(section, key),
                   "a number of seconds from 0 to " + std::to_string(int(most)));
    return float(v);
}

}  // namespace

ServiceSettings ServiceSettings::Load(const platform::Settings& s) {
    // The game title is not read below and keeps its default.
    ServiceSettings out;
    out.isEnableSaveGames = s.GetBool("games", "enable_saved_games", true);
    out.isRequestEmail = s.GetBool("games", "request_email", false);
    out.isRequestIdToken = s.GetBool("games", "request_id_token", false);
    out.cloudFolder = s.Get("games", "cloud_folder");
    out.gamesLatencySeconds = Seconds(s, "games", "latency_seconds", 0.25f, 60);
    out.appId = s.Get("ads", "app_id");
    out.rewardedUnit = s.Get("ads", "rewarded_unit");
    out.testDevice = s.Get("ads", "test_device");
    out.adLoadSeconds = Seconds(s, "ads", "load_seconds", 1.0f, 60);
    out.adVideoSeconds = Seconds(s, "ads", "video_seconds", 15.0f, 120);
    // Seconds accepts anything from 0, so 0.5 passes there and is refused here.
    if (out.adVideoSeconds < 1)
        s.BadValue("ads", "video_seconds", s.Get("ads", "video_seconds"), "at least 1 second");
    out.isAnalyticsEnabled = s.GetBool("analytics", "enabled", true);
    out.storePage = s.Get("services", "store_page");
    try {
        out.faults = platform::ServiceFaults::Parse(s.Get("services", "faults"));
    } catch (const std::invalid_argument& e) {
        // The parser's message lacks the place, so file, line and key are put in front of it.
        throw platform::Settings::Error(s.Where("services", "faults") + ": [services] faults: " + e.what());
    }
    try {
        // Parsed in its own try block, so that a bad entry is blamed on the environment variable
        // and not on a settings line. The result is added to the file's faults.
        out.faults = out.faults | platform::ServiceFaults::FromEnvironment();
    } catch (const std::invalid_argument& e) {
        throw platform::Settings::Error(std::string(platform::ServiceFaults::kEnvironmentVariable) + ": " +
                                        e.what());
    }
    out.achievements = GPGSIds::Load(s);
    return out;
}

std::filesystem::path ServiceSettings::CloudFolderUnder(const std::filesystem::path& dataFolder) const {
    if (cloudFolder.empty()) return dataFolder / "cloud";
    std::filesystem::path p(cloudFolder);
    return p.is_absolute() ? p : dataFolder / p;
}
