#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/GameService.h"
#include "platform/core/Behaviour.h"
#include "platform/services/RewardedVideoNetwork.h"

// The rewarded-video wrapper on the "MainData" node. A rewarded video pays
// for the game's free boosts (an extra hint, extra time): callers poll
// IsRewardvideoAdReady to enable their button, call ShowReward when it is
// pressed, and are told once, on the main thread, whether the reward was
// earned. The reward itself is granted by the caller in its callback.
//
// Every request goes to `network`, the platform's ad network; its events
// reach this object through its handle. Without a network no video is ever
// ready.
class AdmobManager : public platform::Behaviour, public GameService {
public:
    // --- configuration (settings) -----------------------------------------------
    std::string testDeviceCode;
    std::string and_AppID;
    // Empty: no video is ever loaded.
    std::string and_RewardvideoAdCode;
    // The platform's network (set by the factory).
    std::shared_ptr<platform::RewardedVideoNetwork> network;

    // --- state --------------------------------------------------------------------
    std::optional<platform::RewardedVideoNetwork::Request> request;
    // The network's rewarded-video client once obtained.
    platform::RewardedVideoNetwork* rewardBasedVideo = nullptr;
    // The caller of the video on screen, told once.
    std::function<void(bool)> rewardCallback;

    // Builds the request, initialises the network and subscribes to its
    // seven events; called when the first scene starts.
    void Initialize() override;
    // Asks the network to load a video (nothing with an empty ad unit).
    virtual void LoadReward();
    // True when a video is loaded and can be shown now; otherwise asks for a
    // load. Polled every frame while a rewarded button may be offered.
    virtual bool IsRewardvideoAdReady();
    // Shows the video and returns true; `callback` is told once: true when
    // it was watched to the end, false when it was closed early. With no
    // video ready: asks for a load, returns false and never calls back.
    virtual bool ShowReward(std::function<void(bool)> callback);

private:
    void Subscribe();
    void Trace(const std::string& line) const;

    bool isLoadTraced_ = false;
};
