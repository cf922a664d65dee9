#pragma once

#include <functional>

#include "platform/core/Behaviour.h"

// The rewarded-video wrapper on the "MainData" node, as the game calls it.
// The ad-network issue supplies the implementation; until then the slot on
// MainData is empty and callers treat that as "no video ready".
class AdmobManager : public platform::Behaviour {
public:
    // Asks the network to load a video.
    virtual void LoadReward() = 0;
    // True when a video is loaded and can be shown now (polled every frame).
    virtual bool IsRewardvideoAdReady() = 0;
    // Shows the video; the callback runs once on the main loop with true when
    // it was watched to the end. Returns whether the video was shown.
    virtual bool ShowReward(std::function<void(bool)> callback) = 0;
};
