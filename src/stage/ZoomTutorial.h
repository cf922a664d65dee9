#pragma once

#include "platform/core/Behaviour.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenShortcuts.h"

namespace platform {
class Image;
}
class MainData;

// The pinch hint shown after the title card until the player's first pinch:
// two pictures of a pinch that take turns.
class ZoomTutorial : public platform::Behaviour {
public:
    void Awake() override;
    void Tutorial();
    void Close();

    platform::Image* pinchOn = nullptr;
    platform::Image* pinchOff = nullptr;
    platform::Tween pOn;
    platform::Tween pOff;
    MainData* mainData = nullptr;
};
