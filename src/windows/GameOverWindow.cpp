#include "windows/GameOverWindow.h"

#include "data/GameShape.h"
#include "data/MainData.h"
#include "platform/core/Engine.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/FireBaseManager.h"
#include "services/SoundManager.h"
#include "stage/MainGame.h"

using platform::Color;
using platform::Ease;
using platform::Node;

namespace {

const Color kBackGroundStart{0.4f, 0.4f, 0.4f, 0};
// Starting places of the two pieces.
constexpr platform::Vec2 kPieceStart[2] = {{150, 30}, {-100, 30}};

}  // namespace

void GameOverWindow::Awake() {
    GameWindow::Awake();
    traceName = "over";
}

void GameOverWindow::Start() {
    isOpen = isLoadComplete = false;
}

void GameOverWindow::Open() {
    if (isOpen) return;
    HoldStage();
    StartCoroutine(Opening());
}

platform::Coroutine GameOverWindow::Opening() {
    // On the stack from the first moment: the back key waits for the show
    // instead of opening the options over it.
    MarkOpen(WindowKind::Over);
    RaiseBarrier();
    co_await platform::WaitForSeconds(1.0f);
    if (soundManager) soundManager->PlaySfxStageOver();
    if (mainGame)
        for (Node* mark : mainGame->listFail) mark->SetActive(false);
    backGround->GetNode().SetActive(true);
    const bool isGrey = co_await platform::TweenAlpha(backGround, 1.0f, 0.5f);
    if (!isGrey) co_return;

    // The sheet comes up and the stamp drops onto it.
    failImg->GetNode().SetActive(true);
    platform::TweenAlpha(failImg, 1.0f, 0.5f);
    platform::TweenAlpha(stamp, 1.0f, 0.5f);
    auto drop = platform::TweenAnchoredPositionY(&stamp->GetNode(), -200.0f, 0.5f).SetEase(Ease::InExpo);
    for (Node* shown : {&adPlusTime->GetNode(), &returnMainMenu->GetNode(), &retry->GetNode(), restHint})
        if (shown) shown->SetActive(true);
    const bool isStamped = co_await drop;
    if (!isStamped) co_return;

    // The impact: the stamp shakes and the two pieces fly apart.
    platform::ShakePosition(&stamp->GetNode(), 0.5f, {40, 40, 0}, 50, 90, true);
    constexpr float kFlyTo[2] = {450, -350};
    constexpr float kGrowTo[2] = {2, 4};
    platform::Tween grow;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        platform::Image* piece = pieces[i];
        Node* node = &piece->GetNode();
        node->SetActive(true);
        platform::TweenAnchoredPositionX(node, kFlyTo[i], 0.5f).SetEase(Ease::OutExpo);
        grow = platform::TweenScale(node, {kGrowTo[i], kGrowTo[i], 1}, 1.0f);
        piece->color = Color::White();
        platform::TweenAlpha(piece, 0.0f, 0.5f);
    }
    const bool isApart = co_await grow;
    if (!isApart) co_return;
    if (adPlusBarrier) adPlusBarrier->SetActive(!IsAdReady());
    MarkLoadComplete();
}

void GameOverWindow::Update() {
    AdButtonUpkeep(adPlusTime, adPlusBarrier);
}

void GameOverWindow::Close() {
    if (BeginClose()) ResetShow();
}

void GameOverWindow::ResetShow() {
    // Back to the starting state, so a second time-out plays the same show.
    backGround->GetNode().SetActive(false);
    backGround->color = kBackGroundStart;
    failImg->GetNode().SetActive(false);
    failImg->color = Color{1, 1, 1, 0};
    platform::KillTweens(&stamp->GetNode());
    stamp->GetNode().GetRectTransform()->SetAnchoredPosition(stampStart);
    stamp->color = Color{1, 1, 1, 0};
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        Node* node = &pieces[i]->GetNode();
        platform::KillTweens(node);
        node->GetRectTransform()->SetAnchoredPosition(kPieceStart[i]);
        node->SetLocalScale({1, 1, 1});
        pieces[i]->color = Color::White();
        node->SetActive(false);
    }
    MarkClosed();
    for (Node* hidden : {&adPlusTime->GetNode(), &returnMainMenu->GetNode(), &retry->GetNode(), restHint})
        if (hidden) hidden->SetActive(false);
}

platform::Coroutine GameOverWindow::ResumePlay() {
    co_await FadeDimmer(0.0f, 0.25f);
    FadeNode()->SetActive(false);
    LowerBarrier();
    ReleaseStage();
}

void GameOverWindow::ClickRetry() {
    // Only a window that is fully shown takes the tap, whatever barrier is up.
    if (!BeginClose()) return;
    StartCoroutine(Retry());
}

platform::Coroutine GameOverWindow::Retry() {
    RaiseBarrier();
    co_await Press(&retry->GetNode(), retryTween, true);
    co_await FadeDimmer(1.0f, 0.25f);
    if (mainGame) mainGame->Restart();
    ResetShow();
    StartCoroutine(ResumePlay());
}

void GameOverWindow::ClickAdPlusTime() {
    if (!isLoadComplete) return;
    if (auto* analytics = Analytics()) analytics->ClickTimeRewardInOver();
    StartCoroutine(Continue());
}

platform::Coroutine GameOverWindow::Continue() {
    BeginBusy();
    RaiseBarrier();
    isRewardClick = true;
    Press(&adPlusTime->GetNode(), adPlusTween, false);
    const bool isPaid = co_await ShowReward();
    isRewardClick = false;
    co_await FadeDimmer(1.0f, 0.25f);
    if (isPaid) {
        if (mainGame) mainGame->AdTryStage(180);
        TraceWindow("close");
        ResetShow();
        StartCoroutine(ResumePlay());
        co_return;
    }
    // Not paid: a brief dim flash, and the window stays usable.
    co_await FadeDimmer(0.0f, 0.25f);
    FadeNode()->SetActive(false);
    LowerBarrier();
    EndBusy();
}

void GameOverWindow::ClickReturnMainMenu() {
    // The back key calls this on a ready window only; a tap may come at any time.
    if (!isLoadComplete) return;
    isLoadComplete = false;
    Press(&returnMainMenu->GetNode(), returnMainMenuTween, true);
    LeaveScene(std::string(game::scenes::kStageSelect), 0.5f);
}
