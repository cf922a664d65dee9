/*
 * Keeps the achievement identifiers in one flat order, two per episode, which the list, the
 * settings keys and the lookup share. Load walks that order and fills the static fields;
 * ForEpisode later computes a position in it. Until Load has run, the lookup gives pointers to
 * empty strings.
 */
#include "services/GPGSIds.h"

#include "platform/assets/Settings.h"
#include "platform/services/CloudFolder.h"

std::array<std::string*, 2 * GPGSIds::kEpisodes> GPGSIds::All() {
    return {&achievement_episode_1_start, &achievement_episode_1_clear, &achievement_episode_2_start,
            &achievement_episode_2_clear, &achievement_episode_3_start, &achievement_episode_3_clear,
            &achievement_episode_4_start, &achievement_episode_4_clear, &achievement_episode_5_start,
            &achievement_episode_5_clear, &achievement_episode_6_start, &achievement_episode_6_clear,
            &achievement_episode_7_start, &achievement_episode_7_clear};
}

// Even positions are starts, odd ones clears: index 5 gives 5 / 2 + 1 = 3 and
// "achievement_episode_3_clear".
std::string GPGSIds::KeyOf(int index) {
    return "achievement_episode_" + std::to_string(index / 2 + 1) + (index % 2 ? "_clear" : "_start");
}

const std::string* GPGSIds::ForEpisode(int episode, bool isClear) {
    if (episode < 1 || episode > kEpisodes) return nullptr;
    // The array is a temporary, but the pointer taken from it leads to a static field and stays
    // valid.
    return All()[std::size_t((episode - 1) * 2 + (isClear ? 1 : 0))];
}

void GPGSIds::Load(const platform::Settings& settings) {
    auto fields = All();
    for (int i = 0; i < int(fields.size()); ++i) {
        const std::string key = KeyOf(i);
        std::string value = settings.Require("achievements", key);
        // The identifier names a file of the local service: keep it to a plain name.
        if (!platform::CloudFolder::IsSafeName(value) || value.size() > 64)
            settings.BadValue("achievements", key, value,
                              "an achievement identifier (1 to 64 letters, digits, '_', '-' or '.')");
        *fields[std::size_t(i)] = std::move(value);
    }
}
