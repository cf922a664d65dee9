#pragma once

#include <array>
#include <string>

namespace platform {
class Settings;
}

// The fourteen achievement identifiers issued by the games service's console,
// one per field: the start (stage 1 cleared) and the clear (last stage
// cleared) of episodes 1 to 7; episodes 8 to 10 have none. A value: read with
// the service settings at start-up and handed to the games-service wrapper
// (SocialManager::achievementIds) and the local service's list.
struct GPGSIds {
    static constexpr int kEpisodes = 7;

    // In order: episode 1 start, episode 1 clear, episode 2 start, ...
    std::array<std::string, 2 * kEpisodes> ids{};

    // Reads the fourteen from [achievements]; throws platform::Settings::Error
    // naming the file and line of a missing or malformed identifier.
    static GPGSIds Load(const platform::Settings& settings);
    // Every identifier spelled as its settings key (for tests and tools).
    static GPGSIds Keys();
    // The identifier for episode 1 to 7, or nullptr for any other episode or
    // one with no identifier set.
    const std::string* ForEpisode(int episode, bool isClear) const;
    // The settings key of field i of ids.
    static std::string KeyOf(int index);
};
