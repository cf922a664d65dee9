#include "menu/SS_Option.h"

#include "data/GameShape.h"
#include "data/MainData.h"
#include "menu/IMenuTutorial.h"
#include "menu/SS_Language.h"
#include "platform/core/Engine.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Trace.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "services/SocialManager.h"
#include "windows/UiLabel.h"

void SS_Option::Awake() {
    OptionWindowBase::Awake();
    traceName = "menu option";
    openDrop = 285;
    backdropOverhang = 0;
    // The menu comes in from black: the dimmer covers the scene as it begins.
    // Touches pass it meanwhile; it takes them again once hidden, for the fades
    // that leave the scene.
    if (fadeGround) {
        FadeNode()->SetActive(true);
        fadeGround->color = platform::Color{0, 0, 0, 1};
        fadeGround->raycastTarget = false;
        fadeIn_ = platform::TweenAlpha(fadeGround, 0.0f, kFadeInSeconds).SetDelay(kFadeInDelay);
        StartCoroutine(FadeIn());
    }
}

platform::Coroutine SS_Option::FadeIn() {
    platform::Tween fade = fadeIn_;
    const bool isIn = co_await fade;
    if (!isIn) co_return;
    fadeGround->raycastTarget = true;
    // Another fade (into a stage) may have taken the dimmer over meanwhile.
    if (fadeGround->color.a <= 0.0f) FadeNode()->SetActive(false);
}

void SS_Option::OnOpen() {
    if (tutorial && tutorial->IsStageTutorialStarted()) tutorial->SSTEnd();
}

void SS_Option::OnClose() {
    PlayButtonSound();
}

bool SS_Option::IsServiceSignedIn() const {
    return mainData && mainData->social && mainData->social->IsAuthenticated();
}

void SS_Option::ShowSignIn(bool isSignedIn) {
    SetLook(googleLogin, isSignedIn ? logout : login);
    if (googleLoginLabel) {
        googleLoginLabel->key = isSignedIn ? UiKey::OptionSignOut : UiKey::OptionSignIn;
        googleLoginLabel->Retext();
    }
    SetLook(achievement, isSignedIn ? achievementOn : achievementOff);
    if (achievement) achievement->interactable = isSignedIn;
}

void SS_Option::ShowLooks() {
    OptionWindowBase::ShowLooks();
    // A chosen sign-in that did not happen (failed, or the service never
    // answered) shows as a guest: sign-in offered, achievements off.
    if (mainData) ShowSignIn(IsSignedInAsChosen());
}

bool SS_Option::IsSignedInAsChosen() const {
    return mainData && mainData->isGoogleLogin && IsServiceSignedIn();
}

void SS_Option::ClickGoogle() {
    if (!mainData) return;
    if (googleLogin) Press(&googleLogin->GetNode(), googleTween, true);
    if (IsSignedInAsChosen()) {
        mainData->social->SignOut();
        mainData->isGoogleLogin = false;
        mainData->DataSave();
        ShowSignIn(false);
        TraceWindow("signed out");
        return;
    }
    // The loading scene signs in and brings the player's data in.
    mainData->isGoogleLogin = true;
    mainData->DataSave();
    fadeIn_.Kill();
    if (fadeGround) fadeGround->raycastTarget = true;
    LeaveScene(std::string(game::scenes::kLoading), kSignInFadeSeconds);
}

void SS_Option::ClickAchievement() {
    if (achievement) Press(&achievement->GetNode(), achievementTween, true);
    if (mainData && mainData->social) mainData->social->ShowAchievements();
}

void SS_Option::ClickLanguage() {
    if (language) Press(&language->GetNode(), languageTween, true);
    if (languageWindow) languageWindow->Open();
}

void SS_Option::OnApplicationPause(bool isPaused) {
    if (!isPaused) StartCoroutine(CheckSignInAfterResume());
}

platform::Coroutine SS_Option::CheckSignInAfterResume() {
    co_await platform::WaitForSeconds(kResumeCheckSeconds);
    if (!mainData || IsServiceSignedIn()) co_return;
    // Signed out outside the game: the menu says so, the choice is not saved.
    mainData->isGoogleLogin = false;
    ShowSignIn(false);
    TraceWindow("signed out outside");
}
