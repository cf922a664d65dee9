#pragma once

#include <memory>

#include "platform/tween/Tween.h"
#include "windows/OptionWindowBase.h"

namespace platform {
class Button;
class Image;
class Sprite;
}  // namespace platform
class IMenuTutorial;
class SS_Language;
class UiLabel;

// The menu's option window: drops from the top edge with the music and sound
// toggles, games-service sign-in and sign-out, the achievements screen (only
// while signed in) and the language window. It also fades the menu in from
// black when the scene starts, and looks at the sign-in again whenever the app
// comes back to the foreground (the player may have signed out elsewhere).
class SS_Option : public OptionWindowBase {
public:
    void Awake() override;
    void OnApplicationPause(bool isPaused) override;

    void ClickGoogle();
    void ClickAchievement();
    void ClickLanguage();

    // The dimmer waits this long at scene start, then fades out over kFadeInSeconds.
    static constexpr float kFadeInDelay = 1.0f;
    static constexpr float kFadeInSeconds = 0.5f;
    // The sign-in is looked at this long after a resume.
    static constexpr float kResumeCheckSeconds = 0.1f;
    // The fade before the loading scene, which signs in.
    static constexpr float kSignInFadeSeconds = 0.5f;

    platform::Button* googleLogin = nullptr;
    std::shared_ptr<platform::Sprite> login, logout;
    // The sign-in button's label: "Sign in" or "Sign out" with the look.
    UiLabel* googleLoginLabel = nullptr;
    platform::Button* achievement = nullptr;
    std::shared_ptr<platform::Sprite> achievementOn, achievementOff;
    platform::Button* language = nullptr;
    SS_Language* languageWindow = nullptr;
    platform::Tween googleTween, achievementTween, languageTween;
    IMenuTutorial* tutorial = nullptr;

protected:
    void OnOpen() override;
    void OnClose() override;
    void ShowLooks() override;

private:
    // The sign-in and achievements looks of a player signed in or not.
    void ShowSignIn(bool isSignedIn);
    bool IsServiceSignedIn() const;
    bool IsSignedInAsChosen() const;
    platform::Coroutine CheckSignInAfterResume();
    platform::Coroutine FadeIn();
    // The scene's fade in from black, stopped when the scene is left before it ends.
    platform::Tween fadeIn_;
};
