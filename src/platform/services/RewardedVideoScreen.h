#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/services/LocalRewardedVideo.h"
#include "platform/services/SystemScreen.h"

namespace platform {

// The in-house rewarded video on screen: a trailer in three shots (a picture
// panning, a second one with a portrait sliding in, the title card with the
// next portrait), the seconds left to the reward, a close button, and a
// "Play now" chip that counts as leaving the app. At the end it reports the
// reward, then closes.
class RewardedVideoScreen : public SystemScreen {
public:
    struct Listener {
        std::function<void()> started;
        std::function<void()> rewarded;
        std::function<void()> closed;
        std::function<void()> leftApplication;
    };

    RewardedVideoScreen(LocalRewardedVideo::Creative creative, std::vector<std::shared_ptr<Texture>> pictures,
                        std::vector<std::shared_ptr<Texture>> portraits, float seconds, Listener listener);

    void Step(const Input& input, const Time& time) override;
    void Draw() override;
    void OnClosed() override;

    float Elapsed() const { return elapsed_; }
    bool IsRewarded() const { return isRewarded_; }
    // Where the close button and the chip are, in screen units.
    Rect CloseBox() const { return {20, 20, 64, 64}; }
    Rect ChipBox() const;

private:
    void DrawPan(std::size_t picture, float t, float alpha, bool isLeftToRight);
    void DrawPortrait(std::size_t portrait, Rect box, float alpha);

    LocalRewardedVideo::Creative creative_;
    std::vector<std::shared_ptr<Texture>> pictures_, portraits_;
    float seconds_;
    Listener listener_;
    float elapsed_ = 0;
    bool isStarted_ = false;
    bool isRewarded_ = false;
};

}  // namespace platform
