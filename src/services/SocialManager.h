#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "data/CloudSave.h"
#include "data/GameService.h"
#include "platform/core/Behaviour.h"
#include "platform/services/GamesService.h"
#include "services/GPGSIds.h"

class MainData;

// The games-service wrapper on the "MainData" object: sign-in, the player's
// one cloud saved game ("<player id>_DATA") and achievements. The save file
// signs in, reads and merges the cloud copy and sends it on every save
// through it; the clear window unlocks achievements; the menu options sign
// out and open the achievements screen.
//
// Every request goes to `games`, the platform's games service, whose answers
// come later on the main thread; they reach this object through its handle,
// so a wrapper that is gone hears nothing. Without a service every request
// fails the way a real service's failure does.
class SocialManager : public platform::Behaviour, public GameService, public CloudSave {
public:
    using Callback = CloudSave::Callback;
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // Reads are attempted again this often (real seconds) until one answers.
    static constexpr float kRetrySeconds = 5.0f;

    // --- set by the factory ---------------------------------------------------
    // The game state into which a cloud copy is merged.
    MainData* mainData = nullptr;
    bool IsEnableSaveGames = true;
    bool IsRequestEmail = false;
    bool IsRequestIdToken = false;
    // The achievements' identifiers, which the clear window unlocks.
    GPGSIds achievementIds;
    // The platform's games service; none: every request fails.
    std::shared_ptr<platform::GamesService> games;
    // Whether the internet can be reached now; none: it can.
    std::function<bool()> isInternetReachable;
    // The wall clock of the played time and description; none: the system clock.
    Clock clock;

    // --- state ------------------------------------------------------------------
    // Result of the latest cloud write (true until a step fails).
    bool mbSaveSuccess = true;
    Callback saveCallback;
    // Result of the latest cloud read, told to its callback (true from the
    // moment a read starts until it fails).
    bool mbLoadSuccess = false;
    Callback loadCallback;
    // The cloud copy waiting for its saved game to open.
    std::string saveData;

    // Setting either flag first stores it, then tells its waiting callback
    // (if any) the latest result and forgets it.
    bool IsOnSaving() const { return _mbOnSaving; }
    void SetIsOnSaving(bool value);
    bool IsOnLoading() const { return _mbOnLoading; }
    void SetIsOnLoading(bool value);

    // --- operations ---------------------------------------------------------------
    // Configures and activates the client; called when the first scene starts.
    void Initialize() override;
    void SetMainData(MainData* state) override { mainData = state; }
    // Signs in; the callback is told the result once.
    void AuthenticateUser(Callback callback) override;
    bool IsAuthenticated() const override;
    bool IsSignInCancelled() const override;
    virtual void SignOut();
    // Opens the service's achievements screen when a player is signed in.
    virtual void ShowAchievements();
    // Reports the achievement done (100 per cent); the callback (may be
    // empty) gets the service's answer. No sign-in check here.
    virtual void UnlockAchievement(const std::string& achieveId, Callback callback);
    // Sends the cloud copy (the enciphered Base64 text); the callback may be
    // empty. Only once a cloud read for the signed-in player has succeeded in
    // this run: before that it starts a read instead (or, while one is under
    // way, drops this copy; the read's merge brings the cloud's progress and
    // the next save sends it). The newest version opened for the write is
    // merged into the copy (MainData::MergeCloudCopies), so a commit never
    // drops what another install committed.
    void SaveToCloud(const std::string& data, Callback callback) override;
    // Reads the cloud copy, attempting again every kRetrySeconds until an
    // answer comes: a non-empty copy goes to MainData::UserDataLoad(text,
    // true), an empty one has the local file read instead; callback(true)
    // when the read succeeded, callback(false) when it failed.
    void LoadFromCloud(Callback callback) override;

    // Whether a cloud read answered with success in this run, for the player
    // signed in now: the one thing that lets a commit go out.
    bool HasReadCloud() const;

    // The saved game's name for a player id.
    static std::string SavedGameName(const std::string& playerId) { return playerId + "_DATA"; }
    // The played time of a write: the UTC time of day, in milliseconds.
    static std::int64_t UtcTimeOfDayMs(std::chrono::system_clock::time_point when);
    // "Saved at " and the UTC date and time.
    static std::string SavedAtText(std::chrono::system_clock::time_point when);

private:
    using OpenedStep =
        std::function<void(SocialManager&, std::shared_ptr<const platform::GamesService::SavedGame>)>;
    // Opens the player's saved game (read from the cache or else the network,
    // the longest played time winning a conflict); `opened` gets it, or
    // nothing when the open failed.
    void OpenPlayersGame(const char* purpose, OpenedStep opened);
    platform::Coroutine RetryLoad();
    void AttemptLoad();
    void OnLoadFailed();
    void OnLoadRead(const std::string& text);
    void CommitMerged(const platform::GamesService::SavedGameHandle& game);
    // The game's data with the progress of the other versions the service holds.
    std::string WithOtherVersions(const platform::GamesService::SavedGame& game) const;
    void Trace(const std::string& line) const;
    std::chrono::system_clock::time_point Now() const;

    // Set by a read's successful answer only (a read merely started does not count).
    bool isCloudRead_ = false;
    std::string readPlayer_;
    // The cloud copy this run last read or committed: a newer one opened for a
    // write is news from another install.
    std::string knownCloudCopy_;
    bool _mbOnSaving = false;
    bool _mbOnLoading = false;
    platform::CoroutineId retry_;
};
