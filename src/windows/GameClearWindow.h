#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/tween/Tween.h"
#include "windows/GameWindow.h"
#include "stage/IStageResultWindow.h"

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

    // The achievement's field name of GPGSIds ("achievement_episode_3_start")
    // for clearing stage 1 (isClear false) or 10 (true) of an episode; empty
    // for episodes without achievements (8 to 10).
    static std::string AchievementKey(int episode, bool isClear);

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
    // Turns an achievement's key into the games service's identifier (the
    // configured value); identity until set.
    std::function<std::string(const std::string&)> achievementId;

private:
    platform::Coroutine Opening();
    void ShowRun();
    void Unlock(const std::string& key);
    void SetRewardLabel(int n);
};
