#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/WorkerPool.h"
#include "platform/services/CloudFolder.h"
#include "platform/services/GamesService.h"
#include "platform/services/LocalAccounts.h"
#include "platform/services/ServiceFaults.h"

namespace platform {

class Engine;

// A games service that runs on this machine. Sign-in shows its own screen
// (a player name, or one of the accounts already here); the session is kept
// until sign-out. Saved games and achievements live in a cloud folder that
// other installs may share (CloudFolder). Answers come through ServiceHost
// after `latencySeconds` of real time, on the main thread, and fail on
// purpose as `faults` say. The writes to the cloud folder (commits and
// unlocks, each flushed to the disk twice) run on the engine's worker pool,
// one after another, and answer on the main thread once they are done: a
// frame never waits for the disk. At quit, ServiceHost::Flush waits for them.
class LocalGamesService : public GamesService, public std::enable_shared_from_this<LocalGamesService> {
public:
    // One achievement as the service's console knows it, in the player's language.
    struct Achievement {
        std::string id;
        std::string title;
        std::string description;
    };
    struct Options {
        std::filesystem::path accountsFolder;  // this machine's accounts and session
        std::filesystem::path cloudFolder;
        float latencySeconds = 0.25f;
        ServiceFaults faults;
        // The game's achievements, asked each time the screen opens.
        std::function<std::vector<Achievement>()> achievements;
        // Unix time in ms; the system clock when empty (tests set their own).
        std::function<std::int64_t()> clockMs;
    };

    static std::shared_ptr<LocalGamesService> Create(Engine& engine, Options options);

    void Activate(const ClientConfig& config) override;
    void SetDebugLog(bool isOn) override;
    void Authenticate(BoolCallback callback) override;
    bool IsAuthenticated() const override { return player_.has_value(); }
    std::string PlayerId() const override { return player_ ? player_->id : std::string(); }
    void SignOut() override;
    void ShowAchievementsUI() override;
    void ReportProgress(const std::string& achievementId, double percent, BoolCallback callback) override;
    void SetSavedGameCheck(DataCheck check) override { cloud_->SetDataCheck(std::move(check)); }
    void OpenSavedGame(const std::string& name, DataSource source, ConflictResolution rule,
                       OpenCallback callback) override;
    void CommitUpdate(SavedGameHandle game, std::int64_t playedTimeMs, const std::string& description,
                      std::vector<std::uint8_t> data, CommitCallback callback) override;
    void ReadBinaryData(SavedGameHandle game, ReadCallback callback) override;

    // --- the local service's own ------------------------------------------------
    void SetFaults(ServiceFaults faults) { options_.faults = faults; }
    const ServiceFaults& Faults() const { return options_.faults; }
    void SetLatency(float seconds) { options_.latencySeconds = seconds; }
    const std::string& PlayerName() const;
    CloudFolder& Cloud() { return *cloud_; }
    LocalAccounts& Accounts() { return accounts_; }

    LocalGamesService(Engine& engine, Options options);

private:
    // Runs `answer` later on the main thread while this service lives.
    void Answer(std::function<void(LocalGamesService&)> answer);
    // Runs `write` on the cloud folder behind the frame, after the writes
    // asked before it, then `then` on the main thread while this service lives.
    void WriteBehind(std::function<void(CloudFolder&)> write, std::function<void(LocalGamesService&)> then);
    bool Fails(ServiceFaults::Fault fault) const { return options_.faults.Has(fault); }
    // A saved-game request that is never answered ("no_answer").
    bool IsSilent() const { return Fails(ServiceFaults::Fault::NoAnswer); }
    std::int64_t NowMs() const;
    void Debug(const std::string& line) const;

    Engine& engine_;
    Options options_;
    LocalAccounts accounts_;
    // Shared with the writes under way, which may outlive an answer's wait.
    std::shared_ptr<CloudFolder> cloud_;
    std::unique_ptr<SerialQueue> writes_;
    std::optional<LocalAccounts::Account> player_;
    ClientConfig config_;
    bool isActive_ = false;
    bool isDebugLog_ = false;
    bool isSignInShown_ = false;
};

}  // namespace platform
