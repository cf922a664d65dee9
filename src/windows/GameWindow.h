#pragma once

#include <functional>
#include <string>

#include "platform/core/Answer.h"
#include "platform/core/Behaviour.h"
#include "platform/tween/Tween.h"
#include "stage/PauseToken.h"
#include "stage/TouchBarrier.h"
#include "windows/WindowKind.h"

namespace platform {
class Button;
class Image;
class Node;
}  // namespace platform
class BackKeyControl;
class FireBaseManager;
class MainData;
class MainGame;
class SoundManager;

// The pattern every window of the game follows, in both window scenes
// ("MainGame" and "StageSelect"): the two flags, the touch barrier, the
// backdrop and the dimmer, open with OutBack and close with InBack, the press
// punch of a button, the leave-the-scene fade and the rewarded-ad button
// upkeep. A window derives from this and adds only its own targets, timings
// and extra steps.
//
// isOpen: from the first step of opening until the closing animation ended.
// isLoadComplete: from the end of the opening until closing begins; closing
// and the back key act only while it is set.
class GameWindow : public platform::Behaviour {
public:
    void Awake() override;
    // Lets go of the stage's pause and the barrier while they can still be reached.
    void OnDestroy() override;

    // The back key's action for the kinds that close (Option, hint, ...).
    virtual void Close() {}
    // The back key's action for the kinds that leave (Clear, Over).
    virtual void ClickReturnMainMenu() {}

    bool isOpen = false;
    bool isLoadComplete = false;
    // A rewarded video requested from this window is pending.
    bool isRewardClick = false;

    // --- scene references, set by the scene builder -------------------------
    platform::Node* touchBarrier = nullptr;
    platform::Image* fadeGround = nullptr;
    BackKeyControl* backKeyControl = nullptr;
    // The stage controller; none in the menu scene (nothing to pause there).
    MainGame* mainGame = nullptr;
    // Found by name ("MainData", "SoundManager") when not set.
    MainData* mainData = nullptr;
    SoundManager* soundManager = nullptr;

    // The name this window has in the trace ("hint", "clear", ...).
    std::string traceName = "window";

protected:
    // --- the stage's pause: every raise and lower of the stage's pause made by
    // a window goes through these two; a window holds at most one count.
    void HoldStage();
    void ReleaseStage();
    bool IsHoldingStage() const { return pause_.IsHeld(); }

    // Sets isOpen and registers on the window stack under kind (Add).
    void MarkOpen(WindowKind kind);
    void MarkOpenUnregistered();
    // BackKeyControl::Add with this window.
    void Register(WindowKind kind);
    // Clears isOpen: the window is closed.
    void MarkClosed();
    // The opening has ended: the barrier goes and isLoadComplete is set.
    void MarkLoadComplete();
    // Closing starts: false when the window is not fully open (do nothing then).
    bool BeginClose();

    // The touch barrier: this window's own hold on it, so another window
    // letting go of its hold never lowers it under this one.
    void RaiseBarrier();
    void LowerBarrier();
    void PlayButtonSound();

    // A sequence of an open window runs (a reward video and its flight): until
    // EndBusy the window is not ready, so the back key waits for it and its
    // own close controls do nothing.
    void BeginBusy();
    void EndBusy();

    // The common opening of a panel window, run with StartCoroutine: raise the
    // barrier, show the backdrop and fade it to opaque over backdropSeconds,
    // show the panel and run panelIn (an OutBack move or scale the caller
    // made); when panelIn completes, MarkLoadComplete.
    platform::Coroutine OpenPanel(platform::Image* backdrop, float backdropSeconds, platform::Node* panel,
                                  platform::Tween panelIn);
    // The common closing: raise the barrier, run panelOut (InBack) and fade the
    // backdrop to 0 over backdropSeconds; when that fade ends the panel and the
    // backdrop hide, isOpen clears, the barrier goes and the stage is released.
    platform::Coroutine ClosePanel(platform::Image* backdrop, float backdropSeconds, platform::Node* panel,
                                   platform::Tween panelOut);

    // Press feedback of a window button: scale (1, 1, 1), the previous punch
    // killed, a punch of 0.15 over 0.5 s (vibrato 1, elasticity 1) kept in
    // tween. Returns the punch, so a sequence can wait for it.
    platform::Tween Press(platform::Node* button, platform::Tween& tween, bool isWithSound);

    // Raises the barrier, fades the dimmer from (0, 0, 0, 0) to opaque over
    // seconds and loads the scene by name.
    void LeaveScene(const std::string& scene, float seconds);
    // Shows the dimmer and fades its alpha to `to`; a sequence awaits it.
    platform::Tween FadeDimmer(float to, float seconds);

    // --- rewarded videos --------------------------------------------------------
    bool IsAdReady() const;
    // Shows a video; the answer (paid or not) comes once on the main loop, at
    // once with false when no video can be shown: `co_await ShowReward()`.
    platform::Answer<bool> ShowReward();
    // The reward flow of the windows that dim before the video (hint, clear),
    // run with StartCoroutine: busy, barrier up, isRewardClick, the dimmer to
    // opaque over 0.25 s, the video; on its answer isRewardClick clears and the
    // dimmer fades back over 0.25 s; a paid video then runs PayReward and the
    // window stays busy (barrier up) until its reward is counted in
    // (IsRewardLanding); then the dimmer hides, the barrier goes, the window is
    // ready again and RewardEnded runs.
    platform::Coroutine RewardBehindDimmer();
    virtual void PayReward() {}
    virtual bool IsRewardLanding() const { return false; }
    virtual void RewardEnded(bool /*isPaid*/) {}
    // Every frame while open and no video of this window is pending: the ad
    // button is usable exactly when a video is ready, its cover shown exactly
    // when none is.
    void AdButtonUpkeep(platform::Button* ad, platform::Node* cover);

    void TraceWindow(const std::string& what);
    // The analytics wrapper on the MainData node, when there is one.
    FireBaseManager* Analytics() const;

    platform::Node* FadeNode() const;

private:
    platform::Coroutine Leave(std::string scene, float seconds);

    PauseToken pause_;
    BarrierHold barrier_;
};
