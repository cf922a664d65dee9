/*
 * Maps episodes to achievement identifiers held in one flat array, start and clear alternating.
 * KeyOf and ForEpisode both rely on that layout, so they have to change together.
 */
#include "services/GPGSIds.h"

#include "platform/assets/Settings.h"
#include "platform/services/CloudFolder.h"

// Even fields are starts, odd ones clears: 0 gives "achievement_episode_1_start", 5 gives
// "achievement_episode_3_clear".
std::string GPGSIds::KeyOf(int index) {
    return "achievement_episode_" + std::to_string(index / 2 + 1) + (index % 2 ? "_clear" : "_start");
}

GPGSIds GPGSIds::Keys() {
    GPGSIds out;
    for (int i = 0; i < int(out.ids.size()); ++i) out.ids[std::size_t(i)] = KeyOf(i);
    return out;
}

const std::string* GPGSIds::ForEpisode(int episode, bool isClear) const {
    if (episode < 1 || episode > kEpisodes) return nullptr;
    // The inverse of KeyOf's numbering: the clear of episode 3 is field (3 - 1) * 2 + 1 = 5.
    const std::string& id = ids[std::size_t(episode - 1) * 2 + (isClear ? 1 : 0)];
    return id.empty() ? nullptr : &id;
}

GPGSIds GPGSIds::Load(const platform::Settings& settings) {
    GPGSIds out;
    for (int i = 0; i < int(out.ids.size()); ++i) {
        const std::string key = KeyOf(i);
        std::string value = settings.Require("achievements", key);
        // The identifier names a file of the local service: keep it to a plain name.
        if (!platform::CloudFolder::IsSafeName(value) || value.size() > 64)
            settings.BadValue("achievements", key, value,
                              "an achievement identifier (1 to 64 letters, digits, '_', '-' or '.')");
        out.ids[std::size_t(i)] = std::move(value);
    }
    return out;
}
