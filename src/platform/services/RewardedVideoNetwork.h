#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

// A rewarded-video ad network as the game reaches it (on a phone the vendor's
// SDK sits behind it): initialise with the app's id, subscribe to the seven
// events of its rewarded-video client, load a video for an ad unit, ask
// whether one is loaded, show it. Events arrive later, on the main thread.
class RewardedVideoNetwork {
public:
    // What a load asks for; built once and reused.
    struct Request {
        std::vector<std::string> testDevices;
    };
    struct Events {
        std::function<void()> loaded;
        std::function<void(const std::string& reason)> failedToLoad;
        std::function<void()> opening;
        std::function<void()> started;
        std::function<void(const std::string& rewardType, double amount)> rewarded;
        std::function<void()> closed;
        std::function<void()> leftApplication;
    };

    virtual ~RewardedVideoNetwork() = default;

    virtual void Initialize(const std::string& appId) = 0;
    // Replaces the event handlers.
    virtual void Subscribe(Events events) = 0;
    // Asks for a video; a load asked while one is pending or loaded is dropped.
    virtual void Load(const Request& request, const std::string& adUnitId) = 0;
    virtual bool IsLoaded() const = 0;
    // Shows the loaded video (nothing when none is loaded).
    virtual void Show() = 0;
};

}  // namespace platform
