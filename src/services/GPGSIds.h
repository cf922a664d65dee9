#pragma once

#include <array>
#include <string>

namespace platform {
class Settings;
}

// The fourteen achievement identifiers issued by the games service's console,
// one per field: the start (stage 1 cleared) and the clear (stage 10 cleared)
// of episodes 1 to 7. Their values are settings ([achievements]), read once at
// start-up with Load; episodes 8 to 10 have none.
struct GPGSIds {
    static inline std::string achievement_episode_1_start;
    static inline std::string achievement_episode_1_clear;
    static inline std::string achievement_episode_2_start;
    static inline std::string achievement_episode_2_clear;
    static inline std::string achievement_episode_3_start;
    static inline std::string achievement_episode_3_clear;
    static inline std::string achievement_episode_4_start;
    static inline std::string achievement_episode_4_clear;
    static inline std::string achievement_episode_5_start;
    static inline std::string achievement_episode_5_clear;
    static inline std::string achievement_episode_6_start;
    static inline std::string achievement_episode_6_clear;
    static inline std::string achievement_episode_7_start;
    static inline std::string achievement_episode_7_clear;

    static constexpr int kEpisodes = 7;

    // Reads the fourteen from [achievements]; throws platform::Settings::Error
    // naming the file and line of a missing or malformed identifier.
    static void Load(const platform::Settings& settings);
    // The identifier for episode 1 to 7, or nullptr for any other episode.
    static const std::string* ForEpisode(int episode, bool isClear);
    // The fields in order: episode 1 start, episode 1 clear, episode 2 start, ...
    static std::array<std::string*, 2 * kEpisodes> All();
    // The settings key of field i of All().
    static std::string KeyOf(int index);
};
