#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/services/RewardedVideoNetwork.h"
#include "platform/services/ServiceFaults.h"

namespace platform {

class Engine;

// A rewarded-video network that runs on this machine and serves one in-house
// video: about fifteen seconds of a trailer made from the game's own art
// (pictures panning, portraits, the title) on a full-screen system screen
// with a countdown and a close button. Watching to the end earns the reward
// and then closes; closing early earns nothing.
class LocalRewardedVideo : public RewardedVideoNetwork,
                           public std::enable_shared_from_this<LocalRewardedVideo> {
public:
    // The art of one video, chosen when a load fills.
    struct Creative {
        struct Picture {
            std::string path;
            float heightFraction = 1;  // the top part of the picture to show (0.5: a stacked pair)
        };
        struct Portrait {
            std::string path;
            std::string name;
        };
        std::string title;
        std::string subtitle;
        std::string tagline;
        std::vector<Picture> pictures;
        std::vector<Portrait> portraits;
        // The screen's own words, in the player's language.
        std::string rewardIn = "Reward in {0} s";  // {0}: the seconds left
        std::string rewardEarned = "Reward earned";
        std::string playNow = "Play now";
        std::string adBadge = "Ad";
    };
    struct Options {
        float loadSeconds = 1.0f;
        float videoSeconds = 15.0f;
        ServiceFaults faults;
        std::function<Creative()> creative;
    };
    enum class State { Idle, Loading, Loaded, Showing };

    static std::shared_ptr<LocalRewardedVideo> Create(Engine& engine, Options options);
    LocalRewardedVideo(Engine& engine, Options options);

    void Initialize(const std::string& appId) override;
    void Subscribe(Events events) override { events_ = std::move(events); }
    void Load(const Request& request, const std::string& adUnitId) override;
    bool IsLoaded() const override { return state_ == State::Loaded; }
    void Show() override;

    State GetState() const { return state_; }
    void SetFaults(ServiceFaults faults) { options_.faults = faults; }
    int LoadRequests() const { return loadRequests_; }

    // Told by the video screen (main thread).
    void OnStarted();
    void OnRewarded();
    void OnClosed();
    void OnLeftApplication();

private:
    template <class F>
    void Tell(const F& handler);

    Engine& engine_;
    Options options_;
    Events events_;
    State state_ = State::Idle;
    bool isInitialized_ = false;
    int loadRequests_ = 0;
    std::uint64_t loadSerial_ = 0;
    Creative creative_;
};

}  // namespace platform
