#include "windows/GameClearWindow.h"

#include "data/GameShape.h"
#include "data/MainData.h"
#include "platform/core/Engine.h"
#include "platform/core/Lifetime.h"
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

using platform::Bind;
using platform::Color;
using platform::Ease;
using platform::Node;

void GameClearWindow::Awake() {
    GameWindow::Awake();
    traceName = "clear";
    if (backEffect)
        for (int i = 0; i < 8 && i < backEffect->ChildCount(); ++i)
            backLight[std::size_t(i)] = backEffect->GetChild(i)->GetComponent<platform::Image>();
}

void GameClearWindow::Unlock(int episode, bool isClear) {
    if (!mainData || !mainData->social) return;
    const std::string* id = mainData->social->achievementIds.ForEpisode(episode, isClear);
    if (!id) return;
    platform::Trace(GetEngine(),
                    "achievement episode " + std::to_string(episode) + (isClear ? " clear" : " start"));
    mainData->social->UnlockAchievement(*id, {});
}

void GameClearWindow::SetRewardLabel(int n) {
    adPlusHintNum = n;
    if (singleText) {
        singleText->GetNode().SetActive(n == 1);
        singleText->text = "+" + std::to_string(n);
    }
    if (doubleText) doubleText->SetActive(n != 1);
}

void GameClearWindow::Open() {
    if (isOpen) return;
    HoldStage();
    StartCoroutine(Opening());
    if (!mainData) return;
    const int episode = mainData->episodeNum, stage = mainData->stageNum;
    auto& record = mainData->episodeDatas[std::size_t(episode - 1)];
    record.stages[std::size_t(stage - 1)].isClear = true;
    if (stage == 1) Unlock(episode, false);
    if (stage == game::kStageCount) {
        record.isClear = true;
        Unlock(episode, true);
    }
    mainData->DataSave();
    SetRewardLabel(stage == 3 || stage == 6 || stage == 9 ? 2 : 1);
}

platform::Coroutine GameClearWindow::Opening() {
    MarkOpenUnregistered();
    RaiseBarrier();
    co_await platform::WaitForSeconds(1.0f);
    if (mainGame)
        for (Node* mark : mainGame->listFail) mark->SetActive(false);
    Register(WindowKind::Clear);
    if (soundManager) soundManager->PlaySfxStageClear();
    backGround->GetNode().SetActive(true);
    backGround->color = Color{0, 0, 0, 0};
    platform::TweenAlpha(backGround, 1.0f, 0.5f).OnComplete(Bind(*this, [](GameClearWindow& self) {
        self.ShowRun();
    }));
}

void GameClearWindow::ShowRun() {
    successImg->SetActive(true);
    characterImg->GetNode().SetActive(true);
    platform::TweenAlpha(characterImg, 1.0f, 0.5f);
    platform::TweenScale(&characterImg->GetNode(), {0.6f, 0.6f, 1}, 0.5f);
    stageText->GetNode().SetActive(true);
    platform::TweenAnchoredPositionX(&stageText->GetNode(), -200.0f, 0.5f).SetEase(Ease::OutCirc);
    platform::TweenAlpha(stageText, 1.0f, 0.5f);
    clearText->GetNode().SetActive(true);
    platform::TweenAnchoredPositionX(&clearText->GetNode(), 200.0f, 0.5f).SetEase(Ease::OutCirc);
    platform::TweenAlpha(clearText, 1.0f, 0.5f).OnComplete(Bind(*this, [](GameClearWindow& self) {
        if (self.adPlusHintBarrier) self.adPlusHintBarrier->SetActive(!self.IsAdReady());
        self.isLoadComplete = true;
        self.TraceWindow("ready");
    }));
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
    SetRewardLabel(adPlusHintNum);
    for (Node* shown : {&adPlusHint->GetNode(), &returnMainMenu->GetNode(), &next->GetNode(), restHint})
        if (shown) shown->SetActive(true);
    LowerBarrier();
}

void GameClearWindow::Update() {
    AdButtonUpkeep(adPlusHint, adPlusHintBarrier);
}

void GameClearWindow::ClickAdPlusHint() {
    if (auto* analytics = Analytics()) analytics->ClickHintRewardInClear();
    Press(&adPlusHint->GetNode(), adPlusHintTween, false);
    RewardBehindDimmer([](GameWindow& window) {
        auto& self = static_cast<GameClearWindow&>(window);
        if (auto* analytics = self.Analytics())
            analytics->WhatHintRewardAdToStage(self.mainData->episodeNum, self.mainData->stageNum);
        if (self.plusAnimation)
            self.plusAnimation->RewardAnimationFromClear(self.adPlusHintNum, self.hintPos);
        // Only the first payout on stages 3, 6 and 9 is doubled.
        if (self.adPlusHintNum > 1) self.SetRewardLabel(1);
    });
}

void GameClearWindow::ClickNext() {
    if (mainData && mainData->stageNum == game::kStageCount) {
        ClickReturnMainMenu();
        return;
    }
    RaiseBarrier();
    PlayButtonSound();
    if (mainData) mainData->stageNum += 1;
    if (mainGame) mainGame->isGameClear = false;
    TraceWindow("next stage");
    Press(&next->GetNode(), nextTween, false).OnComplete(Bind(*this, [](GameClearWindow& self) {
        self.FadeDimmer(1.0f, 0.25f,
                        [](GameWindow& window) { window.GetEngine().LoadScene(game::scenes::kMainGame); });
    }));
}

void GameClearWindow::ClickReturnMainMenu() {
    RaiseBarrier();
    Press(&returnMainMenu->GetNode(), returnMainMenuTween, true);
    LeaveScene(std::string(game::scenes::kStageSelect), 0.5f);
}
