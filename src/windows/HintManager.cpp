#include "windows/HintManager.h"

#include <string>

#include "data/MainData.h"
#include "platform/core/Engine.h"
#include "platform/core/Lifetime.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/DebugX.h"
#include "services/FireBaseManager.h"
#include "stage/MainGame.h"
#include "windows/PlusAnimation.h"
#include "windows/SS_Hint.h"

using platform::Bind;
using platform::Node;

void HintManager::Awake() {
    GameWindow::Awake();
    traceName = "hint";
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
    if (Node* label = yes->GetNode().GetChild(0))
        if (auto* text = label->GetComponent<platform::Text>()) text->text = "+" + std::to_string(Stock());
    if (Stock() > 0) {
        yes->GetNode().SetActive(true);
        no->GetNode().SetActive(false);
    } else {
        AdButtonUpkeep(ad, adBarrier);
    }
    if (isReward && !(restHint && restHint->isAnim)) {
        isReward = false;
        Close();
    }
}

void HintManager::ClickUseHint() {
    if (Stock() <= 0) return;
    PlayButtonSound();
    yes->interactable = false;
    Node* icon = yes->GetNode().GetChild(1);
    auto punch = platform::PunchScale(icon, {0.15f, 0.15f, 0.15f}, 0.5f, 1, 1.0f);
    if (mainGame) mainGame->UseHint();
    punch.OnComplete(Bind(*this, [](HintManager& self) {
        if (self.Stock() <= 0) {
            self.yes->GetNode().SetActive(false);
            self.no->GetNode().SetActive(true);
            self.no->interactable = true;
            for (int i = 0; i < 2; ++i)
                if (Node* child = self.no->GetNode().GetChild(i))
                    if (auto* image = child->GetComponent<platform::Image>())
                        image->color = platform::Color::White();
        }
        self.StartCoroutine(self.EnableYesLater());
    }));
}

platform::Coroutine HintManager::EnableYesLater() {
    co_await platform::WaitForSeconds(1.0f);
    yes->interactable = true;
}

void HintManager::Open() {
    if (isOpen) return;
    HoldStage();
    PlayButtonSound();
    MarkOpen(WindowKind::hint);
    RaiseBarrier();
    if (Node* art = no->GetNode().GetChild(0)) Press(art, noTween, false);
    if (restHint) restHint->GetNode().SetActive(true);
    hintWindow->SetLocalScale({0, 0, 1});
    OpenPanel(hintWindowBg, 0.25f, hintWindow, platform::TweenScale(hintWindow, {0.75f, 0.75f, 1}, 0.5f));
}

void HintManager::Close() {
    if (!BeginClose()) return;
    if (restHint) restHint->GetNode().SetActive(false);
    ClosePanel(hintWindowBg, 0.5f, hintWindow, platform::TweenScale(hintWindow, {0, 0, 1}, 0.25f));
}

void HintManager::ClickClose() {
    Press(&close->GetNode(), closeTween, true);
    Close();
}

void HintManager::ClickAdPlusHint() {
    if (auto* analytics = Analytics()) analytics->ClickHintRewardInPlay();
    Press(&ad->GetNode(), adTween, false);
    RewardBehindDimmer([](GameWindow& window) {
        auto& self = static_cast<HintManager&>(window);
        if (auto* analytics = self.Analytics())
            analytics->WhatHintRewardAdToStage(self.mainData->episodeNum, self.mainData->stageNum);
        DebugX::Log(self.GetEngine().GetLog(), "hint manager ad succeed");
        if (self.plusAnimation) self.plusAnimation->RewardAnimationFromHint(1, &self.ad->GetNode());
    });
}
