#pragma once

#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/tween/Tween.h"

namespace platform {
class Button;
class Canvas;
class Image;
class Node;
class RectTransform;
}  // namespace platform

class MainData;
class SoundManager;

namespace startup {
class ScenePictures;
}

// The "Title" scene: the intro with its slowly pulsing lights, then on a first
// start the choice between guest play and games-service sign-in (saved), on
// later starts a tap anywhere. Every path leads to "Loading"; the sign-in
// itself happens there.
class TitleManager : public platform::Behaviour {
public:
    // Where the logo comes to rest, from the top edge (below any cut-out):
    // at most this low, higher on a short screen (the builder sets it).
    static constexpr float kLogoRestY = -420;
    float logoRestY = kLogoRestY;

    MainData* mainData = nullptr;
    platform::Node* guest = nullptr;
    platform::Node* google = nullptr;
    platform::Canvas* canvas = nullptr;
    platform::Image* fadeGround = nullptr;
    platform::Image* backGroundEffect = nullptr;
    platform::Image* middleTowerRightLight = nullptr;
    platform::Image* ianLight = nullptr;
    platform::RectTransform* titleIcon = nullptr;
    platform::Tween bgTween, mtTween, ilTween, tiTween;
    platform::Node* next = nullptr;
    platform::Node* tabToStart = nullptr;
    platform::Image* touchBarrier = nullptr;
    SoundManager* soundManager = nullptr;
    // The scene's art, decoding since the build; put in at Start, under the cover.
    std::unique_ptr<startup::ScenePictures> pictures;

    TitleManager();
    ~TitleManager() override;

    // The camera shows 6 world units across; finds "MainData" and
    // "SoundManager"; hides the two choice buttons.
    void Awake() override;
    // Fades in and runs the intro.
    void Start() override;

    // The guest button: plays as a guest from now on.
    void GuestLogin();
    // The sign-in button: the loading scene signs in from now on.
    void GoogleLogin();
    // The full-screen button of later starts.
    void Login();

    // True once the intro has ended and a choice or a tap is awaited.
    bool IsWaitingForPlayer() const { return isWaiting_; }

private:
    platform::Coroutine Intro();
    platform::Coroutine Choose(platform::Node* button, bool isGoogleLogin);
    platform::Coroutine TapToStart();
    // Brings a light up to full over `seconds`, then pulses it down to
    // `pulseLow` and back for as long as the title shows; `slot` keeps the
    // running tween so leaving can stop it.
    platform::Coroutine GlowThenPulse(platform::Tween* slot, platform::Image* light, float seconds,
                                      float pulseLow);
    // The logo has come to rest: the choice or the tap prompt shows.
    void OfferStart();
    void StopTweens();
    void SetActive(platform::Node* node, bool isActive);
    // False when a choice or a tap is already on its way (a second finger).
    bool BeginLeaving();

    bool isWaiting_ = false;
    bool isLeaving_ = false;
};
