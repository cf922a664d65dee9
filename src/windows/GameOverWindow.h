#pragma once

#include <array>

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
    // Closes the window without a step of its own (retry and continue close it).
    void Close() override;
    void ClickRetry();
    void ClickAdPlusTime();
    void ClickReturnMainMenu() override;

    platform::Image* backGround = nullptr;
    platform::Image* failImg = nullptr;
    // Where the stamp waits above the sheet before it drops: off the screen's
    // top (the builder raises it on a tall screen).
    platform::Vec2 stampStart{0, 400};
    // On the case sheet: the stamp, and the two pieces that fly apart (0 to the
    // right, 1 to the left).
    platform::Image* stamp = nullptr;
    std::array<platform::Image*, 2> pieces{};
    platform::Button* adPlusTime = nullptr;
    platform::Node* adPlusBarrier = nullptr;
    platform::Button* retry = nullptr;
    platform::Button* returnMainMenu = nullptr;
    platform::Node* restHint = nullptr;
    platform::Tween adPlusTween, retryTween, returnMainMenuTween;

private:
    platform::Coroutine Opening();
    platform::Coroutine Retry();
    platform::Coroutine Continue();
    // Puts the show back at its start and hides the window (isOpen clears).
    void ResetShow();
    // Fades the dimmer back, then the window lets play go on.
    platform::Coroutine ResumePlay();
};
