/*
 * Checks how the service settings are read from ini text and the environment, and how bad values
 * are reported. Most failure cases build a small text, fill in the achievement identifiers so that
 * only the value under test can be refused, and search the error message for the place it names.
 * The shipped configuration file is loaded as well. The fault variable belongs to the whole
 * process, so a case that sets it removes it again before checking its result.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/assets/Settings.h"
#include "services/GPGSIds.h"
#include "services/ServiceSettings.h"

#ifndef SL_SOURCE_DIR
// Without a path from the build, the shipped file is looked for from the current directory, so the
// tests must then run in the source root.
#define SL_SOURCE_DIR "."
#endif

using platform::ServiceFaults;
using platform::Settings;

namespace {

// Every identifier but those the case already gives.
std::string Achievements(const std::string& given = "") {
    std::string out = "[achievements]\n";
    // A key found in `given` is left out, so it isn't defined twice. The search includes the space
    // after the key, so a row must write "key = value" with that space to be recognised.
    for (int i = 0; i < 14; ++i)
        if (given.find(GPGSIds::KeyOf(i) + " ") == std::string::npos)
            out += GPGSIds::KeyOf(i) + " = CgkIid" + std::to_string(i) + "\n";
    return out;
}

// Returns an empty string when loading succeeds, so a search for a message in it fails as it
// should. Errors from parsing and from loading both end up here, and "game.ini" is the file name
// they quote.
std::string ErrorOf(const std::string& text) {
    try {
        ServiceSettings::Load(Settings::Parse(text, "game.ini"));
    } catch (const Settings::Error& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(ServiceSettings, ShippedFileReadsAndDocumentsEveryServiceSetting) {
    const auto settings = Settings::LoadFile(std::string(SL_SOURCE_DIR) + "/config/second-look.ini");
    const ServiceSettings s = ServiceSettings::Load(settings);
    EXPECT_FALSE(s.rewardedUnit.empty());
    EXPECT_NEAR(s.adVideoSeconds, 15.0f, 1e-6);
    // Asks the parsed file rather than `s`, because a field in `s` could hold a default and hide a
    // key the file doesn't mention.
    for (auto [section, key] :
         std::initializer_list<std::pair<const char*, const char*>>{{"games", "cloud_folder"},
                                                                    {"games", "latency_seconds"},
                                                                    {"ads", "load_seconds"},
                                                                    {"ads", "video_seconds"},
                                                                    {"analytics", "enabled"},
                                                                    {"services", "faults"}})
        EXPECT_TRUE(settings.Has(section, key)) << section << " " << key;
    // The null check is fatal since the next line dereferences the pointer. `false` selects the
    // start achievement and `true` the clear one.
    ASSERT_NE(s.achievements.ForEpisode(1, false), nullptr);
    EXPECT_EQ(*s.achievements.ForEpisode(1, false),
              settings.Get("achievements", "achievement_episode_1_start"));
    ASSERT_NE(s.achievements.ForEpisode(7, true), nullptr);
    EXPECT_EQ(*s.achievements.ForEpisode(7, true),
              settings.Get("achievements", "achievement_episode_7_clear"));
    // An episode without achievements gives null, so callers have to check before they
    // dereference.
    EXPECT_EQ(s.achievements.ForEpisode(8, false), nullptr);
}

struct BadRow {
    const char* name;
    const char* lines;  // after a [games] line 1
    const char* expect;
};

// Shows the row's name in a failure instead of the addresses of its three strings.
void PrintTo(const BadRow& row, std::ostream* os) {
    *os << row.name;
}

class BadSettings : public ::testing::TestWithParam<BadRow> {};

TEST_P(BadSettings, ABadValueNamesTheFileAndLine) {
    const std::string text = std::string("[games]\n") + GetParam().lines + Achievements(GetParam().lines);
    // Only part of the message has to match, so a row can stop at the key and leave the rest of
    // the wording open.
    EXPECT_NE(ErrorOf(text).find(GetParam().expect), std::string::npos) << ErrorOf(text);
}

// The function at the end names each case after its row, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, BadSettings,
    ::testing::Values(
        BadRow{"Latency", "enable_saved_games = true\nlatency_seconds = soon\n",
               "game.ini:3: [games] latency_seconds = 'soon' is not a number"},
        BadRow{"NegativeLoad", "[ads]\nload_seconds = -1\n", "game.ini:3: [ads] load_seconds"},
        // "nan" fails every comparison, so a check written as "v < 0 || v > most" let it pass.
        BadRow{"NanLatency", "latency_seconds = nan\n", "game.ini:2: [games] latency_seconds = 'nan'"},
        BadRow{"NanLoad", "[ads]\nload_seconds = nan\n", "game.ini:3: [ads] load_seconds = 'nan'"},
        BadRow{"NanVideo", "[ads]\nvideo_seconds = NaN\n", "game.ini:3: [ads] video_seconds = 'NaN'"},
        BadRow{"InfiniteVideo", "[ads]\nvideo_seconds = inf\n", "game.ini:3: [ads] video_seconds"},
        BadRow{"Boolean", "[analytics]\nenabled = maybe\n", "game.ini:3: [analytics] enabled"},
        BadRow{"Fault", "[services]\n\nfaults = open_fails, explode\n",
               "game.ini:4: [services] faults: unknown service fault 'explode'"},
        BadRow{"AchievementId", "[achievements]\nachievement_episode_1_start = ../x\n",
               "game.ini:3: [achievements] achievement_episode_1_start"}),
    [](const auto& row) { return std::string(row.param.name); });

// With no identifiers at all, the error names the first key.
TEST(ServiceSettings, MissingAchievementIdentifierIsNamed) {
    EXPECT_NE(ErrorOf("[games]\n").find("[achievements] achievement_episode_1_start is missing"),
              std::string::npos);
}

TEST(ServiceSettings, FaultsComeFromTheFileAndTheEnvironmentTogether) {
    ::setenv(std::string(ServiceFaults::kEnvironmentVariable).c_str(), "no_fill", 1);
    // The file gives one fault and the variable another; the result must hold both, so neither
    // source replaces the other.
    const auto s =
        ServiceSettings::Load(Settings::Parse("[services]\nfaults = read_fails\n" + Achievements()));
    ::unsetenv(std::string(ServiceFaults::kEnvironmentVariable).c_str());
    EXPECT_EQ(s.faults.ToString(), "read_fails,no_fill");
}

TEST(ServiceSettings, ABadFaultInTheEnvironmentNamesTheVariable) {
    ::setenv(std::string(ServiceFaults::kEnvironmentVariable).c_str(), "nope", 1);
    // The message is stored first so the variable can be removed before the check. The text itself
    // is valid, which leaves the variable as the only source of the error.
    const std::string error = ErrorOf("[games]\n" + Achievements());
    ::unsetenv(std::string(ServiceFaults::kEnvironmentVariable).c_str());
    EXPECT_NE(error.find("SECOND_LOOK_FAULTS: unknown service fault 'nope'"), std::string::npos) << error;
}

TEST(ServiceSettings, EveryFaultNameReadsBack) {
    // `Count` ends the enumeration and is not a fault itself. A fault added without a name that
    // parses back fails here.
    for (int i = 0; i < int(ServiceFaults::Fault::Count); ++i) {
        const auto fault = ServiceFaults::Fault(i);
        EXPECT_TRUE(ServiceFaults::Parse(ServiceFaults::NameOf(fault)).Has(fault));
    }
    // The spaces around the word are ignored, and "none" stands for an empty set of faults.
    EXPECT_TRUE(ServiceFaults::Parse(" none ").IsNone());
}

TEST(ServiceSettings, CloudFolderDefaultsUnderTheDataFolder) {
    // An unset folder becomes "cloud" under the data folder, and a relative one is joined to it:
    // "shared" under "/d" gives "/d/shared". An absolute path is taken as it is, and the data
    // folder plays no part.
    ServiceSettings s;
    EXPECT_EQ(s.CloudFolderUnder("/d"), std::filesystem::path("/d/cloud"));
    s.cloudFolder = "shared";
    EXPECT_EQ(s.CloudFolderUnder("/d"), std::filesystem::path("/d/shared"));
    s.cloudFolder = "/mnt/sync/second-look";
    EXPECT_EQ(s.CloudFolderUnder("/d"), std::filesystem::path("/mnt/sync/second-look"));
}
