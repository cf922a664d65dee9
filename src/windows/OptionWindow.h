#pragma once

#include "platform/tween/Tween.h"
#include "windows/OptionWindowBase.h"

namespace platform {
class Button;
class Node;
}  // namespace platform

// The pause menu of a stage: music and effect toggles, and a button that saves
// and leaves for the menu. Opened by the top bar's option button and by the
// back key; its panel slides down from above the screen.
class OptionWindow : public OptionWindowBase {
public:
    void Awake() override;

    void ClickReturnMainMenu() override;

    platform::Button* returnMainMenu = nullptr;
    platform::Tween returnTween;
    platform::Node* restHint = nullptr;

protected:
    void OnOpen() override;
    void OnClose() override;
    // Only over running play: not while something else holds the stage (the
    // last find's flights before the clear window) nor once the attempt ended.
    bool CanOpen() const override;

private:
    platform::Coroutine ReturnToMenu();
};
