/*
 * Handles a won stage: Record writes the clear into mainData and saves it, Opening plays the show,
 * and the click handlers offer hints or leave the scene. Open calls Record too, which changes
 * nothing if the stage has already done so. isLoadComplete gates the clicks, and both ways out
 * clear it so that only the first takes effect. adPlusHintNum carries the size of the reward from
 * Record to the labels and PayReward.
 */
#include "windows/GameClearWindow.h"

#include "data/GameShape.h"
#include "data/MainData.h"
#include "platform/core/Engine.h"
#include "platform/core/Trace.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/FireBaseManager.h"
#include "services/SocialManager.h"
#include "services/SoundManager.h"
#include "stage/MainGame.h"
#include "windows/PlusAnimation.h"
#include "windows/SS_Hint.h"

using platform::Color;
using platform::Ease;
using platform::Node;

void GameClearWindow::Awake() {
    GameWindow::Awake();
    traceName = "clear";
}

void GameClearWindow::Unlock(int episode, bool isClear) {
    if (!mainData || !mainData->social) return;
    const std::string* id = mainData->social->achievementIds.ForEpisode(episode, isClear);
    if (!id) return;
    platform::Trace(GetEngine(),
                    "achievement episode " + std::to_string(episode) + (isClear ? " clear" : " start"));
    mainData->social->UnlockAchievement(*id, {});
}

// Shows one of two labels: 1 shows singleText as "+1", while any other number shows doubleText,
// whose content is not changed here.
void GameClearWindow::SetRewardLabel(int n) {
    adPlusHintNum = n;
    if (singleText) {
        singleText->GetNode().SetActive(n == 1);
        singleText->text = "+" + std::to_string(n);
    }
    if (doubleText) doubleText->SetActive(n != 1);
}

void GameClearWindow::Record() {
    // Without mainData the flag stays unset, so a later call can still record the clear.
    if (isRecorded_ || !mainData) return;
    isRecorded_ = true;
    const int episode = mainData->episodeNum, stage = mainData->stageNum;
    // Episodes and stages count from 1, the containers from 0: episode 2, stage 3 is
    // episodeDatas[1].stages[2]. A number of 0 would wrap round to a huge index.
    auto& record = mainData->episodeDatas[std::size_t(episode - 1)];
    record.stages[std::size_t(stage - 1)].isClear = true;
    if (stage == 1) Unlock(episode, false);
    if (stage == game::kStageCount) {
        // Clearing the last stage marks the whole episode, whether or not the earlier stages are
        // clear.
        record.isClear = true;
        Unlock(episode, true);
    }
    // Saved after both flags are set, so one save holds the stage and the episode.
    mainData->DataSave();
    SetRewardLabel(stage == 3 || stage == 6 || stage == 9 ? 2 : 1);
}

void GameClearWindow::Open() {
    if (isOpen) return;
    HoldStage();
    StartCoroutine(Opening());
    // Runs before Opening gets past its one-second wait, so the reward size is settled when the
    // show reads it.
    Record();
}

platform::Coroutine GameClearWindow::Opening() {
    // On the stack from the first moment: the back key waits for the show.
    MarkOpen(WindowKind::Clear);
    RaiseBarrier();
    co_await platform::WaitForSeconds(1.0f);
    if (mainGame)
        for (Node* mark : mainGame->listFail) mark->SetActive(false);
    if (soundManager) soundManager->PlaySfxStageClear();
    backGround->GetNode().SetActive(true);
    backGround->color = Color{0, 0, 0, 0};
    const bool isDark = co_await platform::TweenAlpha(backGround, 1.0f, 0.5f);
    if (!isDark) co_return;

    // The show: badge, character, the two ribbons and the turning lights.
    successImg->SetActive(true);
    characterImg->GetNode().SetActive(true);
    platform::TweenAlpha(characterImg, 1.0f, 0.5f);
    platform::TweenScale(&characterImg->GetNode(), {0.6f, 0.6f, 1}, 0.5f);
    stageText->GetNode().SetActive(true);
    platform::TweenAnchoredPositionX(&stageText->GetNode(), -200.0f, 0.5f).SetEase(Ease::OutCirc);
    platform::TweenAlpha(stageText, 1.0f, 0.5f);
    clearText->GetNode().SetActive(true);
    platform::TweenAnchoredPositionX(&clearText->GetNode(), 200.0f, 0.5f).SetEase(Ease::OutCirc);
    // The parts of the show start together; this fade is kept so that its end can be awaited
    // below, before the window becomes ready.
    auto ribbons = platform::TweenAlpha(clearText, 1.0f, 0.5f);
    // Even lights pulse towards orange and odd ones towards yellow, both at half alpha. Empty
    // slots are skipped.
    for (std::size_t i = 0; i < backLight.size(); ++i)
        if (backLight[i])
            platform::TweenColor(backLight[i], i % 2 == 0 ? Color{1, 0.5f, 0, 0.5f} : Color{1, 1, 0, 0.5f},
                                 1.0f)
                .SetEase(Ease::InOutQuad)
                .SetLoops(-1, platform::LoopType::Yoyo);
    backEffect->SetActive(true);
    platform::TweenScale(backEffect, {1, 1, 1}, 0.5f);
    // Each loop adds its turn to the last: a steady 30 degrees a second.
    platform::TweenRotation(backEffect, {0, 0, 15}, 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(-1, platform::LoopType::Incremental);
    // Record sets no label when mainData is missing, so the current number is applied here as
    // well.
    SetRewardLabel(adPlusHintNum);
    for (Node* shown : {&adPlusHint->GetNode(), &returnMainMenu->GetNode(), &next->GetNode(), restHint})
        if (shown) shown->SetActive(true);
    const bool isShown = co_await ribbons;
    if (!isShown) co_return;
    if (adPlusHintBarrier) adPlusHintBarrier->SetActive(!IsAdReady());
    MarkLoadComplete();
}

void GameClearWindow::Update() {
    AdButtonUpkeep(adPlusHint, adPlusHintBarrier);
}

void GameClearWindow::ClickAdPlusHint() {
    if (!isLoadComplete) return;
    if (auto* analytics = Analytics()) analytics->ClickHintRewardInClear();
    Press(&adPlusHint->GetNode(), adPlusHintTween, false);
    StartCoroutine(RewardBehindDimmer());
}

void GameClearWindow::PayReward() {
    if (auto* analytics = Analytics())
        analytics->WhatHintRewardAdToStage(mainData->episodeNum, mainData->stageNum);
    // The flight takes the amount before it is lowered: on stage 6 the first payout sends 2 hints
    // and a later one sends 1.
    if (plusAnimation) plusAnimation->RewardAnimationFromClear(adPlusHintNum, hintPos);
    // Only the first payout on stages 3, 6 and 9 is doubled.
    if (adPlusHintNum > 1) SetRewardLabel(1);
}

// Covers both halves of a payout, the flight and the counting in, so it stays true until neither
// is running.
bool GameClearWindow::IsRewardLanding() const {
    return (plusAnimation && plusAnimation->IsFlying()) || (hintCounter && hintCounter->isAnim);
}

void GameClearWindow::ClickNext() {
    // The last stage has no successor, so this button goes to the menu instead. The test comes
    // before the isLoadComplete check because ClickReturnMainMenu makes that check itself.
    if (mainData && mainData->stageNum == game::kStageCount) {
        ClickReturnMainMenu();
        return;
    }
    if (!isLoadComplete) return;
    // Cleared at once: a second tap returns above, and the back key finds the window open but not
    // ready and waits.
    isLoadComplete = false;
    StartCoroutine(NextStage());
}

platform::Coroutine GameClearWindow::NextStage() {
    RaiseBarrier();
    PlayButtonSound();
    // Raised before the scene loads again, for example from 4 to 5. ClickNext has already turned
    // the last stage away, so this does not step past kStageCount.
    if (mainData) mainData->stageNum += 1;
    if (mainGame) mainGame->isGameClear = false;
    TraceWindow("next stage");
    co_await Press(&next->GetNode(), nextTween, false);
    // The scene changes only behind a finished dimmer; if the fade reports false, nothing is
    // loaded.
    const bool isCovered = co_await FadeDimmer(1.0f, 0.25f);
    if (isCovered) GetEngine().LoadScene(game::scenes::kMainGame);
}

void GameClearWindow::ClickReturnMainMenu() {
    // The back key calls this on a ready window only; a tap may come at any time.
    if (!isLoadComplete) return;
    isLoadComplete = false;
    RaiseBarrier();
    Press(&returnMainMenu->GetNode(), returnMainMenuTween, true);
    LeaveScene(std::string(game::scenes::kStageSelect), 0.5f);
}
