/*
 * Spends hints from the stock or, when it is empty, offers a video that earns one. Update picks
 * the button's look each frame, ClickUseHint starts the spend and AfterUse finishes it after the
 * punch. The window's path is Open, ClickAdPlusHint, PayReward, then RewardEnded, which closes it
 * again. Open holds the stage's pause, and the end of the closing animation lets it go.
 */
#include "windows/HintManager.h"

#include <string>

#include "data/MainData.h"
#include "platform/core/Engine.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/DebugX.h"
#include "services/FireBaseManager.h"
#include "stage/MainGame.h"
#include "windows/PlusAnimation.h"
#include "windows/SS_Hint.h"

using platform::Node;

void HintManager::Awake() {
    GameWindow::Awake();
    traceName = "hint";
    // Read after the base Awake, which finds mainData; without it the stock counts as 0 and the
    // empty look shows.
    const bool isEmpty = Stock() <= 0;
    yes->GetNode().SetActive(!isEmpty);
    no->GetNode().SetActive(isEmpty);
}

int HintManager::Stock() const {
    return mainData ? mainData->restHintNum : 0;
}

void HintManager::Update() {
    // The label follows the stock at once, also while the last hint's press
    // plays out, so it never reads what the counters no longer do.
    if (yesStock) yesStock->text = "+" + std::to_string(Stock());
    // Only the filled look is switched on here. When the last hint is spent, `yes` stays visible
    // until AfterUse swaps it, so its punch can play out.
    if (Stock() > 0) {
        yes->GetNode().SetActive(true);
        no->GetNode().SetActive(false);
    } else {
        AdButtonUpkeep(ad, adBarrier);
    }
}

void HintManager::ClickUseHint() {
    if (Stock() <= 0) return;
    PlayButtonSound();
    // Disabled before the hint is used, and enabled again after the 0.5 s punch and a 1 s wait, so
    // a double tap cannot spend two.
    yes->interactable = false;
    auto punch =
        platform::PunchScale(yesIcon ? yesIcon : &yes->GetNode(), {0.15f, 0.15f, 0.15f}, 0.5f, 1, 1.0f);
    if (mainGame) mainGame->UseHint();
    StartCoroutine(AfterUse(punch));
}

platform::Coroutine HintManager::AfterUse(platform::Tween punch) {
    co_await punch;
    if (Stock() <= 0) {
        yes->GetNode().SetActive(false);
        no->GetNode().SetActive(true);
        no->interactable = true;
        for (platform::Image* image : {noIcon, noBadge})
            if (image) image->color = platform::Color::White();
    }
    co_await platform::WaitForSeconds(1.0f);
    yes->interactable = true;
}

void HintManager::Open() {
    // Only over running play: not over the last find's flights nor an ended attempt.
    if (isOpen ||
        (mainGame && (mainGame->PauseCount() != 0 || mainGame->isGameClear || mainGame->isGameOver)))
        return;
    // This must follow the PauseCount check above, which the window's own hold would fail.
    HoldStage();
    PlayButtonSound();
    MarkOpen(WindowKind::hint);
    RaiseBarrier();
    if (noIcon) Press(&noIcon->GetNode(), noTween, false);
    if (restHint) restHint->GetNode().SetActive(true);
    hintWindow->SetLocalScale({0, 0, 1});
    StartCoroutine(OpenPanel(hintWindowBg, 0.25f, hintWindow,
                             platform::TweenScale(hintWindow, {0.75f, 0.75f, 1}, 0.5f)));
}

void HintManager::Close() {
    if (!BeginClose()) return;
    if (restHint) restHint->GetNode().SetActive(false);
    StartCoroutine(
        ClosePanel(hintWindowBg, 0.5f, hintWindow, platform::TweenScale(hintWindow, {0, 0, 1}, 0.25f)));
}

void HintManager::ClickClose() {
    // Close would refuse by itself, but the check here also keeps a tap during the animation from
    // punching and sounding.
    if (!isLoadComplete) return;
    Press(&close->GetNode(), closeTween, true);
    Close();
}

void HintManager::ClickAdPlusHint() {
    if (!isLoadComplete) return;
    if (auto* analytics = Analytics()) analytics->ClickHintRewardInPlay();
    Press(&ad->GetNode(), adTween, false);
    StartCoroutine(RewardBehindDimmer());
}

void HintManager::PayReward() {
    // Analytics returns null without mainData, so mainData needs no check of its own here.
    if (auto* analytics = Analytics())
        analytics->WhatHintRewardAdToStage(mainData->episodeNum, mainData->stageNum);
    DebugX::Log(GetEngine().GetLog(), "hint manager ad succeed");
    if (plusAnimation) plusAnimation->RewardAnimationFromHint(1, &ad->GetNode());
}

bool HintManager::IsRewardLanding() const {
    // The two halves cover the reward's way in: first the flying token, then the counter's own
    // animation.
    return (plusAnimation && plusAnimation->IsFlying()) || (restHint && restHint->isAnim);
}

void HintManager::RewardEnded(bool isPaid) {
    // An unpaid video leaves the window open, so the player can try again.
    if (!isPaid) return;
    // The won hint is in: the window has done its job.
    isReward = false;
    // Close acts only while isLoadComplete is set, so the window must be ready again by now.
    Close();
}
