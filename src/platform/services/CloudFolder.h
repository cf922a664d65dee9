#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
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
// version) the conflict rule picks one. The opened game also carries the
// data of every other version there, so a reader can keep progress that a
// racing or older commit holds and the winner lacks.
//
// A version file that cannot be used (not whole, an absurd revision, not a
// file, or data the game's check refuses) is renamed aside like a broken
// local save ("<file>.broken-<time>") and never read; the next commit goes
// above every version still there. A folder that cannot be listed, or a
// version that cannot be read, fails the open: the saved game is not known.
class CloudFolder {
public:
    using SavedGame = GamesService::SavedGame;
    // One install's version of a saved game as stored.
    struct Version {
        SavedGame game;
        std::string writer;           // install id
        std::int64_t modifiedMs = 0;  // Unix time of the write
    };

    // What a version's data must pass besides being whole: the game's own
    // reading of it. None: any data.
    using DataCheck = std::function<bool(const std::vector<std::uint8_t>& data)>;
    // Far above any revision a player reaches (a commit a second for thirty
    // thousand years); a version claiming more is not ours.
    static constexpr std::int64_t kMaxRevision = 1'000'000'000'000;
    // A temporary file of another writer younger than this may be a write in progress.
    static constexpr std::chrono::seconds kStaleTemporaryAge{3600};

    CloudFolder(Log& log, std::filesystem::path root);
    void SetDataCheck(DataCheck check) { check_ = std::move(check); }
    const std::filesystem::path& Root() const { return root_; }

    // Letters, digits, '_', '-' and '.', not starting with '.', up to 100
    // characters: names that stay inside their folder.
    static bool IsSafeName(std::string_view name);

    // The winning version of a saved game; one of revision 0 and no data when
    // none was ever written. Its revision is the highest of the versions
    // kept in the folder, so a commit on top of it goes above each. Nothing
    // (and why) when the names are unsafe, the folder cannot be listed or a
    // version cannot be read.
    std::optional<SavedGame> Open(const std::string& playerId, const std::string& name,
                                  GamesService::ConflictResolution rule, std::string* error = nullptr) const;
    // Writes this install's version on top of `basedOn`; the stored game, or
    // nothing when the write failed (the old version stays whole) or the
    // written file does not read back as that version.
    std::optional<SavedGame> Commit(const std::string& playerId, const std::string& installId,
                                    const SavedGame& basedOn, std::int64_t playedTimeMs,
                                    const std::string& description, std::vector<std::uint8_t> data,
                                    std::int64_t nowMs);

    // Keeps the first unlock time of an achievement.
    bool Unlock(const std::string& playerId, const std::string& achievementId, std::int64_t nowMs);
    // Achievement id -> unlock time (Unix ms).
    std::map<std::string, std::int64_t> Unlocked(const std::string& playerId) const;

    // Test hook: called before each step of a write, on the thread that writes.
    void SetWriteHook(Storage::FaultHook hook) { storage_.SetFaultHook(std::move(hook)); }

    static std::string Encode(const Version& version);
    // The version a file holds; nothing (and why) when it is not a whole version of ours.
    static std::optional<Version> Decode(std::string_view text, std::string* whyNot = nullptr);
    // Whether the text is a saved game of a later format of the game (kept, not read).
    static bool IsLaterFormat(std::string_view text);

private:
    std::filesystem::path SavesOf(const std::string& playerId, const std::string& name) const;
    // Removes interrupted writes' temporaries, once a run per folder.
    void CleanTemporaries(const std::filesystem::path& folder, std::string_view ownFile = {}) const;

    Log& log_;
    std::filesystem::path root_;
    mutable Storage storage_;
    DataCheck check_;
    // Opens run on the main thread, writes on a worker.
    mutable std::mutex cleanedMutex_;
    mutable std::set<std::filesystem::path> cleaned_;
};

}  // namespace platform
