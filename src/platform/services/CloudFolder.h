#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/assets/Storage.h"
#include "platform/services/GamesService.h"

namespace platform {

class Log;

// The local games service's cloud: a folder that several installs may share
// (a folder kept in sync between two computers, say). Per player:
//
//   <player id>/saves/<saved game>/<install id>.save   one version per install
//   <player id>/achievements/<achievement id>.txt      the unlock time
//
// Each install writes only its own files, and every write replaces a file
// atomically, so a reader always finds whole versions. A version carries the
// revision it was based on plus one: opening takes the highest revision, and
// when two installs wrote the same revision (they raced from the same
// version) the conflict rule picks one.
class CloudFolder {
public:
    using SavedGame = GamesService::SavedGame;
    // One install's version of a saved game as stored.
    struct Version {
        SavedGame game;
        std::string writer;           // install id
        std::int64_t modifiedMs = 0;  // Unix time of the write
    };

    CloudFolder(Log& log, std::filesystem::path root);
    const std::filesystem::path& Root() const { return root_; }

    // Letters, digits, '_', '-' and '.', not starting with '.', up to 100
    // characters: names that stay inside their folder.
    static bool IsSafeName(std::string_view name);

    // The winning version of a saved game; one of revision 0 and no data when
    // none was ever written. Nothing (and why) when the names are unsafe.
    std::optional<SavedGame> Open(const std::string& playerId, const std::string& name,
                                  GamesService::ConflictResolution rule, std::string* error = nullptr) const;
    // Writes this install's version on top of `basedOn`; the stored game, or
    // nothing when the write failed (the old version stays whole).
    std::optional<SavedGame> Commit(const std::string& playerId, const std::string& installId,
                                    const SavedGame& basedOn, std::int64_t playedTimeMs,
                                    const std::string& description, std::vector<std::uint8_t> data,
                                    std::int64_t nowMs);

    // Keeps the first unlock time of an achievement.
    bool Unlock(const std::string& playerId, const std::string& achievementId, std::int64_t nowMs);
    // Achievement id -> unlock time (Unix ms).
    std::map<std::string, std::int64_t> Unlocked(const std::string& playerId) const;

    static std::string Encode(const Version& version);
    static std::optional<Version> Decode(std::string_view text);

private:
    std::filesystem::path SavesOf(const std::string& playerId, const std::string& name) const;

    Log& log_;
    std::filesystem::path root_;
    mutable Storage storage_;
};

}  // namespace platform
