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
class SS_Hint;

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
    // Records the clear (progress, achievements, save) once; the stage calls
    // it when the last spot's flight has landed, before any closing dialogue,
    // so the clear stands however the stage is left afterwards.
    void Record() override;
    void ClickAdPlusHint();
    void ClickNext();
    void ClickReturnMainMenu() override;

    platform::Image* backGround = nullptr;
    platform::Node* successImg = nullptr;
    platform::Image* characterImg = nullptr;
    platform::Image* stageText = nullptr;
    platform::Image* clearText = nullptr;
    platform::Node* backEffect = nullptr;
    // The eight pulsing lights on the effect.
    std::array<platform::Image*, 8> backLight{};
    platform::Button* adPlusHint = nullptr;
    platform::Node* adPlusHintBarrier = nullptr;
    int adPlusHintNum = 1;
    platform::Text* singleText = nullptr;
    platform::Node* doubleText = nullptr;
    platform::Node* hintPos = nullptr;
    platform::Node* restHint = nullptr;
    // The windows' hint counter (on restHint), which counts the won hints in.
    SS_Hint* hintCounter = nullptr;
    PlusAnimation* plusAnimation = nullptr;
    platform::Button* next = nullptr;
    platform::Button* returnMainMenu = nullptr;
    platform::Tween adPlusHintTween, nextTween, returnMainMenuTween;

protected:
    void PayReward() override;
    bool IsRewardLanding() const override;

private:
    platform::Coroutine Opening();
    platform::Coroutine NextStage();
    // The achievement of the episode's start (stage 1) or clear (stage 10);
    // episodes without one (8 to 10) unlock nothing.
    void Unlock(int episode, bool isClear);
    void SetRewardLabel(int n);

    bool isRecorded_ = false;
};
