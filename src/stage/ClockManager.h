#pragma once

#include "platform/core/Behaviour.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenShortcuts.h"

namespace platform {
class Image;
class Text;
}  // namespace platform
class MainData;
class MainGame;
class SoundManager;

// The stage clock: minutes and seconds left, a gauge, and the warnings (an
// alarm and a reddish pulse from 20 s, ticking from 5 s). It only reads the
// stage controller's time; while play is paused every warning stops.
class ClockManager : public platform::Behaviour {
public:
    void Awake() override;
    void Update() override;
    void CalTimeText();

    platform::Text* timeText = nullptr;
    platform::Image* clock = nullptr;
    platform::Image* backGauge = nullptr;
    platform::Image* frontGauge = nullptr;
    // The gauge's whole length on the screen, in output pixels (0 without a canvas).
    float GaugePixels() const;
    platform::Tween ttt;
    platform::Tween ct;
    platform::Tween fgt;
    bool isClockSoundOn = false;
    bool isAlarmSoundOn = false;
    bool isColorChange = false;
    MainGame* mainGame = nullptr;  // set by the scene builder
    SoundManager* soundManager = nullptr;
    MainData* mainData = nullptr;
};
