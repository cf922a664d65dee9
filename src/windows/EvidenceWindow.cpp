/*
 * Shows a picture with its text over the stage, the coroutines Opening and Closing doing the
 * animation. The button's interactable flag is the gate between them: it is off while either one
 * fades, and Close does nothing without it. Dismiss cuts across both and resets the window without
 * calling the stage.
 */
#include "windows/EvidenceWindow.h"

#include "platform/core/Engine.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/SoundManager.h"
#include "stage/MainGame.h"

void EvidenceWindow::Awake() {
    GameWindow::Awake();
    traceName = "evidence";
}

platform::Image* EvidenceWindow::Backdrop() const {
    return bgButton->GetNode().GetComponent<platform::Image>();
}

void EvidenceWindow::Open(std::shared_ptr<platform::Sprite> sprite, const std::string& s) {
    // On the stack, so the back key closes it as a tap does.
    MarkOpen(WindowKind::Evidence);
    if (soundManager) soundManager->PlaySfxEvidenceFind();
    evidenceImg->sprite = std::move(sprite);
    script->text = s;
    StartCoroutine(Opening());
}

platform::Coroutine EvidenceWindow::Opening() {
    bgButton->GetNode().SetActive(true);
    bgButton->interactable = false;
    window->SetActive(true);
    platform::TweenScale(window, {1, 1, 1}, 0.5f).SetEase(platform::Ease::OutBack);
    if (tapCue) tapCue->GetNode().SetActive(false);
    const bool isShown = co_await platform::TweenAlpha(Backdrop(), 1.0f, 0.5f);
    if (!isShown) co_return;
    bgButton->interactable = true;
    isLoadComplete = true;
    // Past the guard: a tap now goes on, and the window says so.
    if (tapCue) tapCue->GetNode().SetActive(true);
    TraceWindow("ready");
}

void EvidenceWindow::Close() {
    // A tap during the fade-in or a repeated one stops here; otherwise evidenceCount would drop
    // twice for one window.
    if (!isOpen || !bgButton->interactable) return;
    isOpen = false;
    isLoadComplete = false;
    TraceWindow("close");
    bgButton->interactable = false;
    if (tapCue) tapCue->GetNode().SetActive(false);
    if (mainGame) mainGame->evidenceCount -= 1;
    StartCoroutine(Closing());
}

platform::Coroutine EvidenceWindow::Closing() {
    // Started but not awaited yet, so both run together: the panel is gone after 0.25 s, the
    // backdrop after 0.5 s.
    auto fade = platform::TweenAlpha(Backdrop(), 0.0f, 0.5f);
    co_await platform::TweenScale(window, {0, 0, 1}, 0.25f).SetEase(platform::Ease::InBack);
    window->SetActive(false);
    const bool isFaded = co_await fade;
    if (!isFaded) co_return;
    bgButton->GetNode().SetActive(false);
    TraceWindow("closed");
    // The spot's found flight starts now.
    if (mainGame) mainGame->CheckAnimation();
}

void EvidenceWindow::Dismiss() {
    // During Closing isOpen is already false but the backdrop is still active, so that case must
    // pass too.
    if (!isOpen && !bgButton->GetNode().IsActiveSelf()) return;
    // Stopping Closing keeps it from reaching CheckAnimation; killing the tweens keeps them from
    // overwriting the values set below.
    StopAllCoroutines();
    platform::KillTweens(&bgButton->GetNode());
    platform::KillTweens(window);
    isOpen = false;
    isLoadComplete = false;
    bgButton->interactable = false;
    Backdrop()->color.a = 0;
    bgButton->GetNode().SetActive(false);
    window->SetLocalScale({0, 0, 1});
    window->SetActive(false);
    TraceWindow("dismissed");
}
