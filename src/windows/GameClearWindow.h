#pragma once

#include <array>
#include <string>

#include "platform/tween/Tween.h"
#include "stage/IStageResultWindow.h"
#include "windows/GameWindow.h"

namespace platform {
class Button;
class Image;
class Node;
class Text;
}  // namespace platform
class PlusAnimation;

// The result screen of a cleared stage. Opening it records the progress,
// unlocks the episode's first- and last-stage achievements and saves; after a
// one-second pause it plays its show (dark backdrop, success badge, character,
// two sliding title ribbons, eight pulsing lights on a turning effect) and
// offers a rewarded video for hints, `next` and `returnMainMenu`. It never
// closes back to the stage: it holds the stage paused until the scene is left.
class GameClearWindow : public GameWindow, public IStageResultWindow {
public:
    void Awake() override;
    void Update() override;

    void Open() override;
    void ClickAdPlusHint();
    void ClickNext();
    void ClickReturnMainMenu() override;

    platform::Image* backGround = nullptr;
    platform::Node* successImg = nullptr;
    platform::Image* characterImg = nullptr;
    platform::Image* stageText = nullptr;
    platform::Image* clearText = nullptr;
    platform::Node* backEffect = nullptr;
    std::array<platform::Image*, 8> backLight{};
    platform::Button* adPlusHint = nullptr;
    platform::Node* adPlusHintBarrier = nullptr;
    int adPlusHintNum = 1;
    platform::Text* singleText = nullptr;
    platform::Node* doubleText = nullptr;
    platform::Node* hintPos = nullptr;
    platform::Node* restHint = nullptr;
    PlusAnimation* plusAnimation = nullptr;
    platform::Button* next = nullptr;
    platform::Button* returnMainMenu = nullptr;
    platform::Tween adPlusHintTween, nextTween, returnMainMenuTween;

private:
    platform::Coroutine Opening();
    void ShowRun();
    // The achievement of the episode's start (stage 1) or clear (stage 10);
    // episodes without one (8 to 10) unlock nothing.
    void Unlock(int episode, bool isClear);
    void SetRewardLabel(int n);
};
