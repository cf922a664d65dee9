#pragma once

#include "platform/tween/Tween.h"
#include "stage/IStageResultWindow.h"
#include "windows/GameWindow.h"

namespace platform {
class Button;
class Image;
class Node;
}  // namespace platform

// The result screen of a stage whose clock ran out. After a one-second pause
// a grey backdrop fades in, the case sheet appears, its stamp slams down and
// shakes while the two torn pieces fly apart; then retry (120 s), a rewarded
// continue (180 s) or the menu. Retry and continue close it back to play, so
// closing restores every element of the show to its starting state.
class GameOverWindow : public GameWindow, public IStageResultWindow {
public:
    void Awake() override;
    void Start() override;
    void Update() override;

    void Open() override;
    void Close() override;
    void ClickRetry();
    void ClickAdPlusTime();
    void ClickReturnMainMenu() override;

    platform::Image* backGround = nullptr;
    // Children: 0 and 1 the pieces that fly apart, 2 the stamp.
    platform::Image* failImg = nullptr;
    // Where the stamp waits above the sheet before it drops: off the screen's
    // top (the builder raises it on a tall screen).
    platform::Vec2 stampStart{0, 400};
    platform::Button* adPlusTime = nullptr;
    platform::Node* adPlusBarrier = nullptr;
    platform::Button* retry = nullptr;
    platform::Button* returnMainMenu = nullptr;
    platform::Node* restHint = nullptr;
    platform::Tween adPlusTween, retryTween, returnMainMenuTween;

private:
    platform::Coroutine Opening();
    void Drop();
    void Impact();
    platform::Image* Piece(int i) const;
    // Fades the dimmer back, then the window lets play go on.
    void ResumePlay();
};
