/*
 * Connects the game to the platform's sign-in, achievements and a single cloud saved game per
 * player. A load opens the saved game, reads its bytes, folds in the other versions the service
 * holds and passes the result to MainData; a save opens it again, merges what it finds with the
 * waiting copy and commits. Each answer arrives through platform::Bind and sets the result flag
 * before the busy flag is changed, because changing the busy flag is what calls the waiting
 * callback. A signed-in player's save goes out only after a load has succeeded for that player.
 */
#include "services/SocialManager.h"

#include "data/MainData.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Trace.h"
#include "platform/core/UtcTime.h"
#include "platform/services/GamesService.h"
#include "services/DebugX.h"

using platform::GamesService;

void SocialManager::Trace(const std::string& line) const {
    platform::Trace(GetEngine(), "games " + line);
}

std::chrono::system_clock::time_point SocialManager::Now() const {
    return clock ? clock() : std::chrono::system_clock::now();
}

// The second remainder keeps the result within 0 to 86,399,999 for times before 1970 too, where %
// gives a negative number: -1 ms becomes -1 + 86,400,000, which is 86,399,999. A time of 13:30 UTC
// gives 48,600,000.
std::int64_t SocialManager::UtcTimeOfDayMs(std::chrono::system_clock::time_point when) {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(when.time_since_epoch()).count();
    constexpr std::int64_t kDay = 24LL * 60 * 60 * 1000;
    return ((ms % kDay) + kDay) % kDay;
}

std::string SocialManager::SavedAtText(std::chrono::system_clock::time_point when) {
    return "Saved at " + platform::FormatUtc(std::chrono::system_clock::to_time_t(when), "%c");
}

// The callback is taken out of its slot before it runs, so one that starts another save can store
// a new callback without losing it. mbSaveSuccess must hold the outcome before this is called.
void SocialManager::SetIsOnSaving(bool value) {
    _mbOnSaving = value;
    if (auto callback = std::exchange(saveCallback, nullptr)) callback(mbSaveSuccess);
}

void SocialManager::SetIsOnLoading(bool value) {
    _mbOnLoading = value;
    if (auto callback = std::exchange(loadCallback, nullptr)) callback(mbLoadSuccess);
}

void SocialManager::Initialize() {
    Trace("initialize");
    if (games) {
        GamesService::ClientConfig config;
        config.isSavedGamesEnabled = IsEnableSaveGames;
        config.isEmailRequested = IsRequestEmail;
        config.isIdTokenRequested = IsRequestIdToken;
        games->Activate(config);
        games->SetDebugLog(true);
        // A version the game cannot read is passed over (and kept aside) by
        // the service, so one broken copy never stops every later save.
        games->SetSavedGameCheck(
            [self = platform::WeakRef<SocialManager>(*this)](const std::vector<std::uint8_t>& data) {
                const SocialManager* s = self.Get();
                // With this object gone or no game state to ask, the version counts as readable.
                if (!s || !s->mainData) return true;
                return s->mainData->IsReadableCloudCopy(
                    std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
            });
    }
    DebugX::Log(GetEngine().GetLog(), "GooglePlatform Initialized");
}

// The answer is built before the service is checked, so a missing service takes the same path as a
// refused sign-in: same trace, same log, and a callback with false, here before this method
// returns.
void SocialManager::AuthenticateUser(Callback callback) {
    DebugX::Log(GetEngine().GetLog(), "Auth Start");
    Trace("sign-in");
    auto answer = platform::Bind(*this, [callback](SocialManager& self, bool isSignedIn) {
        self.Trace(std::string("sign-in answer ") + (isSignedIn ? "true" : "false"));
        if (isSignedIn) {
            DebugX::Log(self.GetEngine().GetLog(), "Google Auth Success");
            DebugX::Log(self.GetEngine().GetLog(), "ID : " + self.games->PlayerId());
        } else {
            DebugX::Log(self.GetEngine().GetLog(), "Google Auth Failed");
        }
        if (callback) callback(isSignedIn);
    });
    if (!games) return answer(false);
    games->Authenticate(std::move(answer));
}

bool SocialManager::IsAuthenticated() const {
    return games && games->IsAuthenticated();
}

bool SocialManager::IsSignInCancelled() const {
    return games && games->WasSignInCancelled();
}

// The player id is compared as well as the flag, so after another player signs in, the earlier
// player's read no longer permits a commit.
bool SocialManager::HasReadCloud() const {
    return isCloudRead_ && IsAuthenticated() && games->PlayerId() == readPlayer_;
}

void SocialManager::SignOut() {
    Trace("sign-out");
    // Even the same player has to read the cloud again after signing back in before a save can be
    // committed.
    isCloudRead_ = false;
    if (games) games->SignOut();
}

void SocialManager::ShowAchievements() {
    if (!IsAuthenticated()) return;
    Trace("show achievements");
    games->ShowAchievementsUI();
}

void SocialManager::UnlockAchievement(const std::string& achieveId, Callback callback) {
    Trace("unlock " + achieveId);
    auto answer =
        platform::Bind(*this, [achieveId, callback = std::move(callback)](SocialManager& self, bool isDone) {
            self.Trace("unlock answer " + achieveId + (isDone ? " true" : " false"));
            if (callback) callback(isDone);
        });
    if (!games) return answer(false);
    games->ReportProgress(achieveId, 100.0, std::move(answer));
}

void SocialManager::SaveToCloud(const std::string& data, Callback callback) {
    Trace("save");
    if (isInternetReachable && !isInternetReachable()) {
        Trace("save answer false (no internet)");
        if (callback) callback(false);
        return;
    }
    // (Nobody signed in: the write below fails as the service would have it.)
    if (IsAuthenticated() && !HasReadCloud()) {
        // The cloud may hold progress this run has not seen: writing before a
        // read has answered could hide it behind a newer revision. This copy is
        // dropped; the read's merge brings the cloud's progress in and the next
        // save sends it.
        if (IsOnLoading()) {
            Trace("save dropped (the cloud read is under way)");
            if (callback) callback(false);
            return;
        }
        Trace("save becomes a read (no cloud read has succeeded yet)");
        // The callback moves to the load and so hears the result of the read; the data passed in
        // is not kept.
        LoadFromCloud(std::move(callback));
        return;
    }
    // The new callback is stored only after this call. Stored earlier, it would be called at once,
    // before the save had done anything.
    SetIsOnSaving(true);
    mbSaveSuccess = true;
    saveCallback = std::move(callback);
    DebugX::Log(GetEngine().GetLog(), "Try to save data");
    if (!IsAuthenticated()) {
        mbSaveSuccess = false;
        Trace("save answer false (not signed in)");
        SetIsOnSaving(false);
        return;
    }
    // CommitMerged takes the copy from this field when the open answers, so it has to be set
    // before the open is requested. A further save begun in the meantime replaces it.
    saveData = data;
    OpenPlayersGame("write", [](SocialManager& self, const GamesService::SavedGameHandle& game) {
        if (!game) {
            self.mbSaveSuccess = false;
            self.SetIsOnSaving(false);
            DebugX::Log(self.GetEngine().GetLog(), "Fail to Save");
            return;
        }
        self.CommitMerged(game);
    });
}

// Starts from the newest version and folds the others in one at a time, each merge working on the
// result of the one before. Another version that cannot be merged is passed over and the text so
// far stays. An empty newest version, or no MainData, returns the data unmerged.
std::string SocialManager::WithOtherVersions(const GamesService::SavedGame& game) const {
    std::string text(game.data.begin(), game.data.end());
    if (text.empty() || !mainData) return text;
    // Another install's latest commit may lie below the newest (it raced, or
    // committed before a read it had not seen): its clears count too. The
    // hint stock stays the newest version's, or every hint spent since an
    // older commit would come back.
    for (const auto& other : game.otherVersions) {
        const std::string otherText(other.begin(), other.end());
        if (auto merged = mainData->MergeCloudCopies(otherText, text, false)) text = std::move(*merged);
    }
    return text;
}

// Last step of a save, run with the saved game open. An empty cloud copy has nothing to merge, so
// saveData is committed as it stands.
void SocialManager::CommitMerged(const GamesService::SavedGameHandle& game) {
    std::string text = saveData;
    const std::string opened = WithOtherVersions(*game);
    if (!opened.empty() && mainData) {
        // Another install may have committed since this run read: keep its progress.
        const bool isNews = opened != knownCloudCopy_;
        auto merged = mainData->MergeCloudCopies(opened, saveData, isNews);
        if (!merged) {
            // Nothing is written over a copy that cannot be read.
            Trace("commit refused (the newest version cannot be read)");
            mbSaveSuccess = false;
            SetIsOnSaving(false);
            DebugX::Log(GetEngine().GetLog(), "Fail to Save");
            return;
        }
        text = std::move(*merged);
        Trace(std::string("merged the newest version") + (isNews ? " (news from another install)" : ""));
    }
    const auto now = Now();
    const std::int64_t played = UtcTimeOfDayMs(now);
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    Trace("commit played " + std::to_string(played) + " ms");
    // The lambda keeps its own copy of the committed text, because saveData may have changed by
    // the time the answer comes. knownCloudCopy_ moves on only after a success, so a failed commit
    // leaves the next comparison based on what was last known.
    games->CommitUpdate(game, played, SavedAtText(now), std::move(bytes),
                        platform::Bind(*this, [text](SocialManager& s, GamesService::Status committed,
                                                     const GamesService::SavedGameHandle&) {
                            const bool isDone = committed == GamesService::Status::Success;
                            s.Trace(std::string("commit answer ") + (isDone ? "true" : "false"));
                            if (isDone) {
                                s.knownCloudCopy_ = text;
                                DebugX::Log(s.GetEngine().GetLog(), "Save Complete");
                            } else {
                                s.mbSaveSuccess = false;
                                DebugX::Log(s.GetEngine().GetLog(), "Fail to Save");
                            }
                            s.SetIsOnSaving(false);
                        }));
}

// Needs a non-null `games`; both callers make sure of it by checking IsAuthenticated first.
void SocialManager::OpenPlayersGame(const char* purpose, OpenedStep opened) {
    const std::string name = SavedGameName(games->PlayerId());
    Trace("open " + name + " for a " + purpose);
    games->OpenSavedGame(
        name, GamesService::DataSource::ReadCacheOrNetwork, GamesService::ConflictResolution::LongestPlaytime,
        platform::Bind(*this, [opened = std::move(opened)](SocialManager& self, GamesService::Status status,
                                                           const GamesService::SavedGameHandle& game) {
            // The three conditions are reduced to one null check for the step that follows: a
            // non-null game also means that `games` can be used at that moment.
            const bool isOpen = status == GamesService::Status::Success && game && self.games;
            self.Trace(std::string("open answer ") + (isOpen ? "true" : "false"));
            opened(self, isOpen ? game : nullptr);
        }));
}

void SocialManager::LoadFromCloud(Callback callback) {
    Trace("load");
    mbLoadSuccess = true;
    // The flag goes up before the first attempt, since an attempt can fail at once and lower it
    // again. Raised afterwards, it would leave the retry loop running for a load that had already
    // ended.
    SetIsOnLoading(true);
    loadCallback = std::move(callback);
    AttemptLoad();
    // The earlier loop is stopped first so that a second load does not leave two loops retrying
    // side by side.
    StopCoroutine(retry_);
    retry_ = StartCoroutine(RetryLoad());
}

// Waits before it checks, as LoadFromCloud has already made the first attempt: with no answer,
// attempts fall at about 0, 5 and 10 seconds. Any answer, success or failure, lowers the loading
// flag and the loop ends at its next check.
platform::Coroutine SocialManager::RetryLoad() {
    for (;;) {
        co_await platform::WaitForSecondsRealtime(kRetrySeconds);
        if (!IsOnLoading()) co_return;
        Trace("load retry (no answer yet)");
        AttemptLoad();
    }
}

// Withdraws the permission to commit as well, so after a failed read the next save by a signed-in
// player turns into a new read.
void SocialManager::OnLoadFailed() {
    mbLoadSuccess = false;
    isCloudRead_ = false;
    SetIsOnLoading(false);
}

void SocialManager::OnLoadRead(const std::string& text) {
    Trace("read answer true (" + std::to_string(text.size()) + " bytes)");
    if (!text.empty()) {
        // A cloud copy that cannot be read stays as it is in the cloud:
        // nothing is written over it in this run.
        if (mainData && !mainData->UserDataLoad(text, true)) {
            OnLoadFailed();
            return;
        }
    } else {
        // An empty cloud copy still counts as a successful read, which lets a player with nothing
        // in the cloud make a first save.
        if (mainData) mainData->UserDataLoad(mainData->LocalFileText(), false);
    }
    mbLoadSuccess = true;
    // These three fields are set before the loading flag is lowered, because that runs the
    // callback, and a save made from it must already find HasReadCloud true and the known copy up
    // to date.
    isCloudRead_ = true;
    readPlayer_ = games ? games->PlayerId() : std::string();
    knownCloudCopy_ = text;
    SetIsOnLoading(false);
    if (text.empty()) DebugX::Log(GetEngine().GetLog(), "Data is null");
}

// Used for the first try and for each retry. It stores no callback and raises no flag;
// LoadFromCloud has done both.
void SocialManager::AttemptLoad() {
    DebugX::Log(GetEngine().GetLog(), "Try to load data");
    if (!IsAuthenticated()) {
        Trace("load answer false (not signed in)");
        OnLoadFailed();
        return;
    }
    OpenPlayersGame("read", [](SocialManager& self, const GamesService::SavedGameHandle& game) {
        if (!game) {
            self.OnLoadFailed();
            DebugX::Log(self.GetEngine().GetLog(), "Fail to Load");
            return;
        }
        self.Trace("read");
        // The opened game is captured along with the request because the read returns only the
        // bytes; the other versions come from the handle and are joined to them before merging.
        self.games->ReadBinaryData(game,
                                   platform::Bind(self, [game](SocialManager& s, GamesService::Status read,
                                                               std::vector<std::uint8_t> bytes) {
                                       if (read != GamesService::Status::Success) {
                                           s.Trace("read answer false");
                                           s.OnLoadFailed();
                                           DebugX::Log(s.GetEngine().GetLog(), "Fail to Load");
                                           return;
                                       }
                                       GamesService::SavedGame readGame;
                                       readGame.data = std::move(bytes);
                                       readGame.otherVersions = game->otherVersions;
                                       s.OnLoadRead(s.WithOtherVersions(readGame));
                                   }));
    });
}
