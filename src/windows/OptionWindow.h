#pragma once

#include <memory>

#include "platform/tween/Tween.h"
#include "windows/GameWindow.h"

namespace platform {
class Button;
class Canvas;
class Image;
class Node;
class Sprite;
}  // namespace platform

// The pause menu of a stage: music and effect toggles, and a button that saves
// and leaves for the menu. Opened by the top bar's option button and by the
// back key; its panel slides down from above the screen.
class OptionWindow : public GameWindow {
public:
    void Awake() override;
    void Start() override;

    void Open();
    void Close() override;
    void ClickMusic();
    void ClickSound();
    void ClickReturnMainMenu() override;

    platform::Node* optionButton = nullptr;
    platform::Image* bgButton = nullptr;
    platform::Node* window = nullptr;
    platform::Button* music = nullptr;
    platform::Button* sound = nullptr;
    std::shared_ptr<platform::Sprite> musicOn, musicOff, soundOn, soundOff;
    platform::Button* returnMainMenu = nullptr;
    platform::Tween musicTween, soundTween, returnTween, optionTween;
    platform::Canvas* canvas = nullptr;
    platform::Node* restHint = nullptr;
    // The option button moves down by the unsafe height when the scene starts;
    // off where the scene's layout already keeps it below the cut-out.
    bool isOptionButtonShift = true;

private:
    float OpenY() const;
    void ShowToggles();
};
