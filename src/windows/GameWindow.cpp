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
    if (!mainData)
        if (Node* n = engine.Find("MainData")) mainData = n->GetComponent<MainData>();
    if (!soundManager)
        if (Node* n = engine.Find("SoundManager")) soundManager = n->GetComponent<SoundManager>();
}

void GameWindow::OnDestroy() {
    // Every behaviour hears OnDestroy before any node is freed; a token let go
    // later (in this window's destructor) could meet a stage already freed.
    pause_.Release();
    barrier_.Release();
}

// --- pause ---------------------------------------------------------------------

void GameWindow::HoldStage() {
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
    if (!isLoadComplete) return false;
    isLoadComplete = false;
    TraceWindow("close");
    return true;
}

void GameWindow::RaiseBarrier() {
    if (barrier_.IsHeld()) return;
    if (auto* barrier = TouchBarrier::On(touchBarrier)) barrier_ = barrier->Hold();
}

void GameWindow::LowerBarrier() {
    barrier_.Release();
}

void GameWindow::PlayButtonSound() {
    if (soundManager) soundManager->PlaySfxButton();
}

void GameWindow::BeginBusy() {
    isLoadComplete = false;
}

void GameWindow::EndBusy() {
    if (isOpen) isLoadComplete = true;
}

// --- open and close --------------------------------------------------------------

platform::Coroutine GameWindow::OpenPanel(platform::Image* backdrop, float backdropSeconds, Node* panel,
                                          platform::Tween panelIn) {
    RaiseBarrier();
    backdrop->GetNode().SetActive(true);
    platform::TweenAlpha(backdrop, 1.0f, backdropSeconds);
    panel->SetActive(true);
    const bool isIn = co_await panelIn.SetEase(platform::Ease::OutBack);
    if (isIn) MarkLoadComplete();
}

platform::Coroutine GameWindow::ClosePanel(platform::Image* backdrop, float backdropSeconds, Node* panel,
                                           platform::Tween panelOut) {
    RaiseBarrier();
    panelOut.SetEase(platform::Ease::InBack);
    const bool isFaded = co_await platform::TweenAlpha(backdrop, 0.0f, backdropSeconds);
    if (!isFaded) co_return;
    panel->SetActive(false);
    backdrop->GetNode().SetActive(false);
    MarkClosed();
    LowerBarrier();
    ReleaseStage();
}

platform::Tween GameWindow::Press(Node* button, platform::Tween& tween, bool isWithSound) {
    if (isWithSound) PlayButtonSound();
    button->SetLocalScale({1, 1, 1});
    tween.Kill();
    tween = platform::PunchScale(button, {0.15f, 0.15f, 0.15f}, 0.5f, 1, 1.0f);
    return tween;
}

// --- the dimmer ----------------------------------------------------------------------

Node* GameWindow::FadeNode() const {
    return fadeGround ? &fadeGround->GetNode() : nullptr;
}

platform::Tween GameWindow::FadeDimmer(float to, float seconds) {
    FadeNode()->SetActive(true);
    return platform::TweenAlpha(fadeGround, to, seconds);
}

void GameWindow::LeaveScene(const std::string& scene, float seconds) {
    StartCoroutine(Leave(scene, seconds));
}

platform::Coroutine GameWindow::Leave(std::string scene, float seconds) {
    RaiseBarrier();
    FadeNode()->SetActive(true);
    fadeGround->color = platform::Color{0, 0, 0, 0};
    TraceWindow("leave for " + scene);
    // The next scene's pictures decode while the fade runs.
    GetEngine().PrefetchSceneArt(scene);
    const bool isCovered = co_await platform::TweenAlpha(fadeGround, 1.0f, seconds);
    if (isCovered) GetEngine().LoadScene(scene);
}

// --- rewarded videos --------------------------------------------------------------

bool GameWindow::IsAdReady() const {
    return mainData && mainData->admob && mainData->admob->IsRewardvideoAdReady();
}

platform::Answer<bool> GameWindow::ShowReward() {
    platform::Answer<bool> answer;
    auto give = answer.Give();
    auto told = Bind(*this, [give](GameWindow& self, bool isPaid) {
        self.TraceWindow(isPaid ? "reward paid" : "reward not paid");
        give(isPaid);
    });
    TraceWindow("reward video");
    const bool isShown = mainData && mainData->admob && mainData->admob->ShowReward(told);
    // No video to show: the same as a video closed early.
    if (!isShown) told(false);
    return answer;
}

platform::Coroutine GameWindow::RewardBehindDimmer() {
    BeginBusy();
    RaiseBarrier();
    isRewardClick = true;
    co_await FadeDimmer(1.0f, 0.25f);
    const bool isPaid = co_await ShowReward();
    isRewardClick = false;
    co_await FadeDimmer(0.0f, 0.25f);
    if (isPaid) PayReward();
    FadeNode()->SetActive(false);
    // The reward is counted in before anything else may happen in this window.
    while (isPaid && IsRewardLanding()) co_await platform::NextFrame();
    LowerBarrier();
    EndBusy();
    RewardEnded(isPaid);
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
