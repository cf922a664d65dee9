/*
 * Answers sign-in, achievement and saved-game requests from local files, with the delay and the
 * failures of an online service. A request posts its work through Answer, and most conditions,
 * such as who is signed in, are tested when that answer runs and not when the request was made.
 * Cloud writes go one step further: WriteBehind hands them to a serial queue, and AwaitWrite looks
 * from the main thread until the job is done, then reports. Posted work holds the service weakly,
 * so once the service is gone its callbacks are no longer called.
 */
#include "platform/services/LocalGamesService.h"

#include <chrono>

#include "platform/core/Engine.h"
#include "platform/services/AchievementsScreen.h"
#include "platform/services/ServiceHost.h"
#include "platform/services/SignInScreen.h"

namespace platform {

using Fault = ServiceFaults::Fault;

// The service has to be owned by a shared_ptr: Answer and WriteBehind use weak_from_this, which is
// empty for an object made any other way, and their answers would then never run.
std::shared_ptr<LocalGamesService> LocalGamesService::Create(Engine& engine, Options options) {
    return std::make_shared<LocalGamesService>(engine, std::move(options));
}

// The folders are read from `options_`, not from the moved-from parameter, so `options_` must stay
// declared ahead of `accounts_` and `cloud_`.
LocalGamesService::LocalGamesService(Engine& engine, Options options)
    : engine_(engine),
      options_(std::move(options)),
      accounts_(engine.GetLog(), options_.accountsFolder),
      cloud_(std::make_shared<CloudFolder>(engine.GetLog(), options_.cloudFolder)),
      writes_(std::make_unique<SerialQueue>(engine.GetWorkers())) {}

std::int64_t LocalGamesService::NowMs() const {
    if (options_.clockMs) return options_.clockMs();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void LocalGamesService::Debug(const std::string& line) const {
    if (isDebugLog_) engine_.GetLog().Info("games service: " + line);
}

// The latency is read when the answer is posted, so a later SetLatency does not move answers
// already waiting. The lock keeps the service alive for as long as `answer` runs.
void LocalGamesService::Answer(std::function<void(LocalGamesService&)> answer) {
    std::weak_ptr<LocalGamesService> self = weak_from_this();
    ServiceHost::Get(engine_).Post(options_.latencySeconds, [self, answer = std::move(answer)] {
        if (auto service = self.lock()) answer(*service);
    });
}

namespace {

// Looks once a frame whether a write behind the frame is done, and then
// answers on the main thread; at quit (the host flushing) it waits for it.
struct AwaitWrite {
    std::weak_ptr<LocalGamesService> self;
    Job job;
    std::function<void(LocalGamesService&)> then;
    Engine* engine;

    void operator()() const {
        auto service = self.lock();
        if (!service) return;  // the write still ends; nobody hears of it
        ServiceHost& host = ServiceHost::Get(*engine);
        // An unfinished job posts a copy of this object with no delay and looks again on a later
        // turn. While the host is flushing there may be no later turn, so it falls through and
        // blocks in Wait.
        if (!job.IsDone() && !host.IsFlushing()) {
            host.Post(0, *this);
            return;
        }
        job.Wait();
        then(*service);
    }
};

}  // namespace

// The first look happens right here, so if the job is already done `then` runs before this method
// returns; callers must have their state in order before the call.
void LocalGamesService::WriteBehind(std::function<void(CloudFolder&)> write,
                                    std::function<void(LocalGamesService&)> then) {
    // The job owns a share of the cloud folder and nothing of the service, so a write still
    // finishes after the service is destroyed.
    Job job = writes_->Submit([cloud = cloud_, write = std::move(write)] { write(*cloud); });
    AwaitWrite{weak_from_this(), std::move(job), std::move(then), &engine_}();
}

const std::string& LocalGamesService::PlayerName() const {
    // Static, because a reference is returned and must stay valid when nobody is signed in.
    static const std::string kNone;
    return player_ ? player_->name : kNone;
}

void LocalGamesService::Activate(const ClientConfig& config) {
    config_ = config;
    isActive_ = true;
    Debug("client active (saved games " + std::string(config.isSavedGamesEnabled ? "on" : "off") +
          ", cloud folder " + cloud_->Root().string() + ")");
}

void LocalGamesService::SetDebugLog(bool isOn) {
    isDebugLog_ = isOn;
}

// Tries the cases in a fixed order: injected fault, player already signed in, kept session,
// sign-in screen. The fault comes first, so it also fails a request from a signed-in player, whose
// `player_` stays as it was.
void LocalGamesService::Authenticate(BoolCallback callback) {
    auto tell = [callback](bool isSignedIn) {
        if (callback) callback(isSignedIn);
    };
    if (Fails(Fault::SignInFails)) {
        Answer([tell](LocalGamesService& s) {
            s.Debug("sign-in failed (injected fault)");
            tell(false);
        });
        return;
    }
    if (player_) {
        Answer([tell](LocalGamesService&) { tell(true); });
        return;
    }
    // A session from an earlier run signs in without asking, as a phone's does.
    if (auto session = accounts_.Session()) {
        // The account is copied now, but `player_` is set only when the answer runs: at the
        // default latency IsAuthenticated stays false for another 0.25 seconds.
        Answer([tell, account = *session](LocalGamesService& s) {
            s.player_ = account;
            s.Debug("signed in again as " + account.id);
            tell(true);
        });
        return;
    }
    if (isSignInShown_) {
        // One screen at a time: a second request while it is up simply fails.
        Answer([tell](LocalGamesService&) { tell(false); });
        return;
    }
    isSignInShown_ = true;
    // The screen is handed to the host and can outlast the service, so its callback must not own
    // or assume it.
    std::weak_ptr<LocalGamesService> self = weak_from_this();
    auto screen =
        std::make_shared<SignInScreen>(accounts_.Accounts(), [self, tell](std::optional<std::string> name) {
            auto service = self.lock();
            if (!service) return;
            // Cleared before either outcome is answered, so a new request can open the screen
            // again without waiting out the latency.
            service->isSignInShown_ = false;
            if (!name) {
                service->Answer([tell](LocalGamesService& s) {
                    s.Debug("sign-in cancelled");
                    tell(false);
                });
                return;
            }
            // The name must come from the same text as the id, since LocalAccounts::SignIn
            // compares the two.
            LocalAccounts::Account account{LocalAccounts::IdForName(*name), *name};
            service->Answer([tell, account](LocalGamesService& s) {
                // The account is stored first and `player_` set only on success, so a name that
                // cannot be kept leaves nobody signed in.
                if (!s.accounts_.SignIn(account)) {
                    s.Debug("sign-in failed: the session could not be kept");
                    return tell(false);
                }
                s.player_ = account;
                s.Debug("signed in as " + account.id);
                tell(true);
            });
        });
    ServiceHost::Get(engine_).Show(std::move(screen));
}

// Works at once, without Answer. Progress, open and commit answers still waiting then find no
// player and fail, while writes already queued go on under the player id they copied.
void LocalGamesService::SignOut() {
    if (player_) Debug("signed out " + player_->id);
    player_.reset();
    accounts_.SignOut();
}

void LocalGamesService::ShowAchievementsUI() {
    if (!player_) return;
    std::vector<AchievementsScreen::Row> rows;
    const auto unlocked = cloud_->Unlocked(player_->id);
    if (options_.achievements)
        for (const Achievement& a : options_.achievements()) {
            // Starts as locked with time 0; the stored unlock time replaces it on a match.
            AchievementsScreen::Row row{a.title, a.description, false, 0};
            if (auto it = unlocked.find(a.id); it != unlocked.end()) {
                row.isUnlocked = true;
                row.unlockedAtMs = it->second;
            }
            rows.push_back(std::move(row));
        }
    ServiceHost::Get(engine_).Show(std::make_shared<AchievementsScreen>(player_->name, std::move(rows)));
}

void LocalGamesService::ReportProgress(const std::string& achievementId, double percent,
                                       BoolCallback callback) {
    Answer([achievementId, percent, callback](LocalGamesService& s) {
        auto tell = [achievementId, callback](LocalGamesService& service, bool isDone) {
            service.Debug("progress " + achievementId + (isDone ? " reported" : " not reported"));
            if (callback) callback(isDone);
        };
        if (!s.player_ || s.Fails(Fault::NoInternet)) return tell(s, false);
        // Partial progress is answered as done but not stored: 99.9 writes nothing, 100 goes on to
        // the unlock.
        if (percent < 100.0) return tell(s, true);
        // Shared by the job, which sets it on a worker, and the answer, which reads it on the main
        // thread. No lock is needed, because the answer runs only after the job has been waited
        // for.
        auto isDone = std::make_shared<bool>(false);
        // The player and the time are fixed here, so a sign-out or a change of player before the
        // write runs does not alter what is stored.
        s.WriteBehind([isDone, player = s.player_->id, achievementId, now = s.NowMs()](
                          CloudFolder& cloud) { *isDone = cloud.Unlock(player, achievementId, now); },
                      [isDone, tell](LocalGamesService& service) { tell(service, *isDone); });
    });
}

void LocalGamesService::OpenSavedGame(const std::string& name, DataSource, ConflictResolution rule,
                                      OpenCallback callback) {
    // The callback is dropped without a call, so the caller has to cope with a request that stays
    // open.
    if (IsSilent()) return;
    Answer([name, rule, callback](LocalGamesService& s) {
        std::optional<SavedGame> game;
        // This text survives only when the last condition below finds OpenFails set; the other
        // branches replace it, and Open receives it to fill in its own reason.
        std::string why = "injected fault";
        if (!s.player_)
            why = "nobody is signed in";
        else if (!s.config_.isSavedGamesEnabled)
            why = "saved games are not enabled in the client";
        else if (s.Fails(Fault::NoInternet))
            why = "no internet";
        else if (!s.Fails(Fault::OpenFails))
            game = s.cloud_->Open(s.player_->id, name, rule, &why);
        if (!game) {
            s.Debug("open " + name + " failed: " + why);
            if (callback) callback(Status::Failure, nullptr);
            return;
        }
        s.Debug("opened " + name + " at revision " + std::to_string(game->revision));
        if (callback) callback(Status::Success, std::make_shared<const SavedGame>(std::move(*game)));
    });
}

void LocalGamesService::CommitUpdate(SavedGameHandle game, std::int64_t playedTimeMs,
                                     const std::string& description, std::vector<std::uint8_t> data,
                                     CommitCallback callback) {
    if (IsSilent()) return;
    Answer([game, playedTimeMs, description, data = std::move(data), callback](LocalGamesService& s) mutable {
        auto tell = [callback](LocalGamesService& service, std::optional<SavedGame> stored) {
            service.Debug(stored
                              ? "committed " + stored->name + " revision " + std::to_string(stored->revision)
                              : std::string("commit failed"));
            // Moving the game out leaves the optional itself filled, so both arguments see the
            // same answer in whichever order they are evaluated.
            if (callback)
                callback(stored ? Status::Success : Status::Failure,
                         stored ? std::make_shared<const SavedGame>(std::move(*stored)) : nullptr);
        };
        // The handle is tested for null here because the write below dereferences it.
        if (!game || !s.player_ || s.Fails(Fault::CommitFails) || s.Fails(Fault::NoInternet))
            return tell(s, std::nullopt);
        // The write and its two flushes run behind the frame.
        auto stored = std::make_shared<std::optional<SavedGame>>();
        // InstallId is called while the captures are made, on the main thread: it may set its
        // cached id and write a file, and LocalAccounts has no lock. The captured handle keeps the
        // opened game alive until the worker is done with it.
        s.WriteBehind(
            [stored, game, player = s.player_->id, install = s.accounts_.InstallId(), playedTimeMs,
             description, data = std::move(data), now = s.NowMs()](CloudFolder& cloud) mutable {
                *stored =
                    cloud.Commit(player, install, *game, playedTimeMs, description, std::move(data), now);
            },
            [stored, tell](LocalGamesService& service) { tell(service, std::move(*stored)); });
    });
}

// No file is read: the bytes came with the handle when it was opened, and the callback gets a
// copy. Nobody needs to be signed in.
void LocalGamesService::ReadBinaryData(SavedGameHandle game, ReadCallback callback) {
    if (IsSilent()) return;
    Answer([game, callback](LocalGamesService& s) {
        // The null test comes first and makes `isRead` false, which also guards each use of `game`
        // below.
        const bool isRead = game && !s.Fails(Fault::ReadFails) && !s.Fails(Fault::NoInternet);
        s.Debug(isRead ? "read " + game->name + " (" + std::to_string(game->data.size()) + " bytes)"
                       : std::string("read failed"));
        if (callback)
            callback(isRead ? Status::Success : Status::Failure,
                     isRead ? game->data : std::vector<std::uint8_t>{});
    });
}

}  // namespace platform
