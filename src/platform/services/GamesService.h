#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// What a games service offers the game (on a phone the vendor's SDK sits
// behind it): sign-in of the local player, achievements, and saved games.
// Every answer arrives later, once, on the main thread.
class GamesService {
public:
    // Client options, set before the client is activated.
    struct ClientConfig {
        bool isSavedGamesEnabled = false;
        bool isEmailRequested = false;
        bool isIdTokenRequested = false;
    };
    enum class Status { Success, Failure };
    // Where an open reads from.
    enum class DataSource { ReadCacheOrNetwork, ReadNetworkOnly };
    // Which version wins when two writers raced on one saved game.
    enum class ConflictResolution { LongestPlaytime, MostRecentlySaved };

    // One opened saved game: what the open found. Commit and read take it back.
    struct SavedGame {
        std::string name;
        std::string description;
        std::int64_t playedTimeMs = 0;
        std::int64_t revision = 0;  // 0: never written
        std::vector<std::uint8_t> data;
        // The data of the other versions the service still holds (installs
        // that raced, or whose latest commit lies below the newest): a game
        // that merges keeps their progress too. Empty where the service keeps
        // one version only.
        std::vector<std::vector<std::uint8_t>> otherVersions;
    };
    using SavedGameHandle = std::shared_ptr<const SavedGame>;

    using BoolCallback = std::function<void(bool)>;
    using OpenCallback = std::function<void(Status, SavedGameHandle)>;
    using CommitCallback = std::function<void(Status, SavedGameHandle)>;
    using ReadCallback = std::function<void(Status, std::vector<std::uint8_t>)>;

    virtual ~GamesService() = default;

    // Builds the client with `config` and makes it the active service.
    virtual void Activate(const ClientConfig& config) = 0;
    // The service's own debug lines in the log.
    virtual void SetDebugLog(bool isOn) = 0;

    // Signs the local player in (a known session answers without asking).
    virtual void Authenticate(BoolCallback callback) = 0;
    virtual bool IsAuthenticated() const = 0;
    // The last sign-in answered false because the player cancelled it.
    virtual bool WasSignInCancelled() const { return false; }
    // The signed-in player's stable id; empty when nobody is signed in.
    virtual std::string PlayerId() const = 0;
    virtual void SignOut() = 0;

    // Opens the service's achievements screen.
    virtual void ShowAchievementsUI() = 0;
    // Reports progress (100: unlocked) of an achievement.
    virtual void ReportProgress(const std::string& achievementId, double percent, BoolCallback callback) = 0;

    // The game's own check of a saved game's data: an open passes over a
    // version whose data fails it (and keeps it aside where the service can)
    // for the newest one that passes. A service without such a choice opens
    // what it has and the game refuses it on reading.
    using DataCheck = std::function<bool(const std::vector<std::uint8_t>& data)>;
    // NOLINTNEXTLINE(performance-unnecessary-value-param): an override keeps the check, by move
    virtual void SetSavedGameCheck(DataCheck check) { (void)check; }

    virtual void OpenSavedGame(const std::string& name, DataSource source, ConflictResolution rule,
                               OpenCallback callback) = 0;
    virtual void CommitUpdate(SavedGameHandle game, std::int64_t playedTimeMs, const std::string& description,
                              std::vector<std::uint8_t> data, CommitCallback callback) = 0;
    virtual void ReadBinaryData(SavedGameHandle game, ReadCallback callback) = 0;
};

}  // namespace platform
