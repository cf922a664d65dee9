#pragma once

#include "platform/core/Behaviour.h"

namespace platform {
class Image;
class Node;
}  // namespace platform
class IMenuTutorial;
class MainData;
class SoundManager;

// One stage button of the episode window: starts its stage through the fade
// to black and the "MainGame" scene, and marks the scene to be re-entered on
// this episode when the stage ends.
class SS_Stage : public platform::Behaviour {
public:
    void Awake() override;

    void SetStage(int en, int sn, bool b);
    // Bound to the button; does nothing while the stage page is flipped away.
    void ClickStage();

    static constexpr float kFadeSeconds = 0.5f;

    int epiNum = 1;
    int stageNum = 1;
    bool isClear = false;
    bool isActive = true;
    MainData* mainData = nullptr;
    SoundManager* soundManager = nullptr;
    platform::Image* fadeGround = nullptr;
    IMenuTutorial* tutorial = nullptr;
    // The marks on the button, shown by the episode window.
    platform::Node* lockMark = nullptr;
    platform::Node* clearMark = nullptr;

private:
    platform::Coroutine FadeToStage();
};
