#pragma once

#include "platform/core/Behaviour.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenShortcuts.h"

namespace platform {
class Image;
}
class MainData;
class MainGame;

// The pinch hint shown after the title card until the player's first pinch:
// two pictures of a pinch that take turns; beside them the mouse wheel for a
// player who has used a mouse. Hidden while the stage is paused (a window is
// over it).
class ZoomTutorial : public platform::Behaviour {
public:
    void Awake() override;
    void Update() override;
    void Tutorial();
    void Close();

    platform::Image* pinchOn = nullptr;
    platform::Image* pinchOff = nullptr;
    platform::Image* wheel = nullptr;    // may be null
    const MainGame* mainGame = nullptr;  // its pause count hides the tutorial; may be null
    platform::Tween pOn;
    platform::Tween pOff;
    MainData* mainData = nullptr;
};
