/*
 * Runs the shared life of a window: finding the managers, holding the stage's pause, keeping the
 * two state flags and playing the tweens that open, close, dim and leave. MarkOpen sets isOpen,
 * the finished panel tween sets isLoadComplete, BeginClose clears isLoadComplete, and the end of
 * the backdrop's fade clears isOpen. The touch barrier is up during both animations, so touches
 * wait for them. Later steps run as completion callbacks bound to the window, and each function
 * returns before its animation has ended.
 */
#include "windows/GameWindow.h"

#include "data/MainData.h"
#include "platform/core/Engine.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Trace.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "services/AdmobManager.h"
#include "services/FireBaseManager.h"
#include "services/SoundManager.h"
#include "stage/MainGame.h"
#include "windows/BackKeyControl.h"

using platform::Bind;
using platform::Node;

void GameWindow::Awake() {
    auto& engine = GetEngine();
    // References already set win; the lookup by name fills only the gaps. An Awake that overrides
    // this one must call it before reading mainData.
    if (!mainData)
        if (Node* n = engine.Find("MainData")) mainData = n->GetComponent<MainData>();
    if (!soundManager)
        if (Node* n = engine.Find("SoundManager")) soundManager = n->GetComponent<SoundManager>();
}

void GameWindow::OnDestroy() {
    // Every behaviour hears OnDestroy before any node is freed; a token let go
    // later (in this window's destructor) could meet a stage already freed.
    pause_.Release();
}

// --- pause ---------------------------------------------------------------------

void GameWindow::HoldStage() {
    // A repeated call while the pause is held changes nothing, so a single ReleaseStage undoes it.
    if (pause_.IsHeld() || !mainGame) return;
    pause_ = mainGame->PauseFor(*this);
}

void GameWindow::ReleaseStage() {
    pause_.Release();
}

// --- flags -------------------------------------------------------------------

void GameWindow::MarkOpen(WindowKind kind) {
    MarkOpenUnregistered();
    Register(kind);
}

void GameWindow::Register(WindowKind kind) {
    // Without a back key control the window still opens, but it is on no stack.
    if (backKeyControl) backKeyControl->Add(*this, kind);
}

void GameWindow::MarkOpenUnregistered() {
    isOpen = true;
    TraceWindow("open");
}

void GameWindow::MarkClosed() {
    isOpen = false;
    TraceWindow("closed");
}

void GameWindow::MarkLoadComplete() {
    LowerBarrier();
    isLoadComplete = true;
    TraceWindow("ready");
}

bool GameWindow::BeginClose() {
    // Clearing the flag here lets a closing start once: a second tap or back key during the
    // animation gets false.
    if (!isLoadComplete) return false;
    isLoadComplete = false;
    TraceWindow("close");
    return true;
}

void GameWindow::RaiseBarrier() {
    if (touchBarrier) touchBarrier->SetActive(true);
}

void GameWindow::LowerBarrier() {
    if (touchBarrier) touchBarrier->SetActive(false);
}

void GameWindow::PlayButtonSound() {
    if (soundManager) soundManager->PlaySfxButton();
}

// --- open and close --------------------------------------------------------------

void GameWindow::OpenPanel(platform::Image* backdrop, float backdropSeconds, Node* panel,
                           platform::Tween panelIn) {
    RaiseBarrier();
    backdrop->GetNode().SetActive(true);
    // The fade and the panel's tween run side by side, and only the panel's end makes the window
    // ready. With a 0.25 s fade and a 0.5 s panel, that is after 0.5 s.
    platform::TweenAlpha(backdrop, 1.0f, backdropSeconds);
    panel->SetActive(true);
    panelIn.SetEase(platform::Ease::OutBack).OnComplete(Bind(*this, [](GameWindow& self) {
        self.MarkLoadComplete();
    }));
}

void GameWindow::ClosePanel(platform::Image* backdrop, float backdropSeconds, Node* panel,
                            platform::Tween panelOut) {
    RaiseBarrier();
    panelOut.SetEase(platform::Ease::InBack);
    // The fade, not panelOut, decides when closing ends, so it must last at least as long as
    // panelOut or the panel vanishes mid-move. The hint window passes 0.5 s against 0.25 s.
    platform::TweenAlpha(backdrop, 0.0f, backdropSeconds)
        .OnComplete(Bind(*this, [backdrop = backdrop->GetNode().Id(), panel = panel->Id()](GameWindow& self) {
            // The nodes are captured as ids and looked up again, because either may be gone when
            // the fade ends.
            auto& engine = self.GetEngine();
            if (Node* n = engine.Resolve(panel)) n->SetActive(false);
            if (Node* n = engine.Resolve(backdrop)) n->SetActive(false);
            self.MarkClosed();
            self.LowerBarrier();
            // The stage is released last, so play resumes only once the panel is hidden and isOpen
            // is clear.
            self.ReleaseStage();
        }));
}

platform::Tween GameWindow::Press(Node* button, platform::Tween& tween, bool isWithSound) {
    if (isWithSound) PlayButtonSound();
    // A button tapped mid-punch is still off its normal size. Starting again from 1 keeps quick
    // taps from adding up, and means the button's resting scale must be 1.
    button->SetLocalScale({1, 1, 1});
    tween.Kill();
    tween = platform::PunchScale(button, {0.15f, 0.15f, 0.15f}, 0.5f, 1, 1.0f);
    return tween;
}

// --- the dimmer ----------------------------------------------------------------------

Node* GameWindow::FadeNode() const {
    // FadeDimmer and LeaveScene use this result unchecked, so a window that calls them needs
    // fadeGround set.
    return fadeGround ? &fadeGround->GetNode() : nullptr;
}

void GameWindow::FadeDimmer(float to, float seconds, std::function<void(GameWindow&)> done) {
    // The node stays active after a fade to 0; hiding it is left to the caller's done step.
    FadeNode()->SetActive(true);
    auto tween = platform::TweenAlpha(fadeGround, to, seconds);
    if (done) tween.OnComplete(Bind(*this, std::move(done)));
}

void GameWindow::LeaveScene(const std::string& scene, float seconds) {
    RaiseBarrier();
    FadeNode()->SetActive(true);
    // An earlier fade may have left another alpha, so the colour is reset to start from clear.
    fadeGround->color = platform::Color{0, 0, 0, 0};
    TraceWindow("leave for " + scene);
    // The next scene's pictures decode while the fade runs.
    GetEngine().PrefetchSceneArt(scene);
    // The name is captured by value, since the caller's string may no longer exist when the fade
    // ends.
    platform::TweenAlpha(fadeGround, 1.0f, seconds).OnComplete(Bind(*this, [scene](GameWindow& self) {
        self.GetEngine().LoadScene(scene);
    }));
}

// --- rewarded videos --------------------------------------------------------------

bool GameWindow::IsAdReady() const {
    return mainData && mainData->admob && mainData->admob->IsRewardvideoAdReady();
}

void GameWindow::ShowReward(std::function<void(GameWindow&, bool)> result) {
    auto answer = Bind(*this, [result = std::move(result)](GameWindow& self, bool isPaid) {
        self.TraceWindow(isPaid ? "reward paid" : "reward not paid");
        result(self, isPaid);
    });
    TraceWindow("reward video");
    const bool isShown = mainData && mainData->admob && mainData->admob->ShowReward(answer);
    // No video to show: the same as a video closed early.
    if (!isShown) answer(false);
}

void GameWindow::RewardBehindDimmer(std::function<void(GameWindow&)> paid) {
    RaiseBarrier();
    // While this is set AdButtonUpkeep leaves the ad button alone. It clears on either answer,
    // paid or not.
    isRewardClick = true;
    FadeDimmer(1.0f, 0.25f, [paid = std::move(paid)](GameWindow& dimmed) {
        dimmed.ShowReward([paid](GameWindow& answered, bool isPaid) {
            answered.isRewardClick = false;
            answered.FadeDimmer(0.0f, 0.25f, [paid, isPaid](GameWindow& cleared) {
                if (isPaid) paid(cleared);
                cleared.FadeNode()->SetActive(false);
                cleared.LowerBarrier();
            });
        });
    });
}

void GameWindow::AdButtonUpkeep(platform::Button* ad, Node* cover) {
    if (!isOpen || isRewardClick || !ad) return;
    const bool isReady = IsAdReady();
    ad->interactable = isReady;
    if (cover) cover->SetActive(!isReady);
}

void GameWindow::TraceWindow(const std::string& what) {
    platform::Trace(GetEngine(), "window " + traceName + " " + what);
}

FireBaseManager* GameWindow::Analytics() const {
    return mainData ? mainData->GetNode().GetComponent<FireBaseManager>() : nullptr;
}
