#pragma once

#include "platform/tween/Tween.h"
#include "windows/GameWindow.h"

namespace platform {
class Button;
class Image;
class Node;
class Text;
}  // namespace platform
class PlusAnimation;
class SS_Hint;

// The hint button and the hint window of a stage. While the player holds
// hints the button (`yes`) shows the stock and a tap spends one at once; with
// an empty stock it shows its empty look (`no`), whose tap opens the window: a
// small panel with the counter and a rewarded video worth one hint. A paid
// video's hint flies into the counter, and the window closes once the counter
// has counted it in.
class HintManager : public GameWindow {
public:
    void Awake() override;
    void Update() override;

    void ClickUseHint();
    void Open();
    void Close() override;
    void ClickClose();
    void ClickAdPlusHint();

    platform::Button* yes = nullptr;
    platform::Text* yesStock = nullptr;  // the stock label on `yes`
    platform::Node* yesIcon = nullptr;   // the icon that punches when a hint is spent
    platform::Button* no = nullptr;
    platform::Image* noIcon = nullptr;  // punches when the window opens
    platform::Image* noBadge = nullptr;
    platform::Image* hintWindowBg = nullptr;
    platform::Node* hintWindow = nullptr;  // scale 0 hidden, 0.75 open
    platform::Button* close = nullptr;
    platform::Button* ad = nullptr;
    platform::Node* adBarrier = nullptr;
    platform::Tween closeTween, adTween, noTween;
    PlusAnimation* plusAnimation = nullptr;
    SS_Hint* restHint = nullptr;
    // Set by the hint-gain flight when it lands; cleared once the window has
    // counted it in and begins to close.
    bool isReward = false;

protected:
    void PayReward() override;
    bool IsRewardLanding() const override;
    void RewardEnded(bool isPaid) override;

private:
    int Stock() const;
    platform::Coroutine AfterUse(platform::Tween punch);
};
