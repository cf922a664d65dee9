/*
 * Plays the show of a lost stage and offers a retry, more time for a rewarded video, or the menu.
 * The show is a chain: Opening fades the backdrop, Drop lets the stamp fall, Impact bursts the
 * pieces, and the last tween marks the window ready. A retry or a paid video works behind a full
 * dimmer: the stage is set going again, Close puts the elements back to their start, and
 * ResumePlay uncovers and releases the stage.
 */
#include "windows/GameOverWindow.h"

#include "data/GameShape.h"
#include "data/MainData.h"
#include "platform/core/Engine.h"
#include "platform/core/Lifetime.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/FireBaseManager.h"
#include "services/SoundManager.h"
#include "stage/MainGame.h"

using platform::Bind;
using platform::Color;
using platform::Ease;
using platform::Node;

namespace {

// Invisible at first; Opening tweens only the alpha, so the grey itself stays.
const Color kBackGroundStart{0.4f, 0.4f, 0.4f, 0};
// Starting places of the stamp and the two pieces.
constexpr platform::Vec2 kStampStart{0, 400};
// Indexed like Piece(0) and Piece(1), which Impact sends to x 450 and -350.
constexpr platform::Vec2 kPieceStart[2] = {{150, 30}, {-100, 30}};

}  // namespace

void GameOverWindow::Awake() {
    GameWindow::Awake();
    traceName = "over";
}

void GameOverWindow::Start() {
    isOpen = isLoadComplete = false;
}

// Relies on the order of the children under failImg: 0 and 1 are the pieces that fly apart, 2 is
// the stamp. Reordering those nodes changes which picture moves.
platform::Image* GameOverWindow::Piece(int i) const {
    return failImg->GetNode().GetChild(i)->GetComponent<platform::Image>();
}

void GameOverWindow::Open() {
    if (isOpen) return;
    HoldStage();
    StartCoroutine(Opening());
}

platform::Coroutine GameOverWindow::Opening() {
    // Unlike the clear window, this one is only marked open at first; it registers under its kind
    // after the one-second pause.
    MarkOpenUnregistered();
    RaiseBarrier();
    co_await platform::WaitForSeconds(1.0f);
    Register(WindowKind::Over);
    if (soundManager) soundManager->PlaySfxStageOver();
    if (mainGame)
        for (Node* mark : mainGame->listFail) mark->SetActive(false);
    backGround->GetNode().SetActive(true);
    platform::TweenAlpha(backGround, 1.0f, 0.5f).OnComplete(Bind(*this, [](GameOverWindow& self) {
        self.Drop();
    }));
}

void GameOverWindow::Drop() {
    failImg->GetNode().SetActive(true);
    platform::TweenAlpha(failImg, 1.0f, 0.5f);
    platform::Image* stamp = Piece(2);
    platform::TweenAlpha(stamp, 1.0f, 0.5f);
    // The fall speeds up towards its end, and Impact hangs on its completion, so the shake and
    // burst begin as the stamp lands.
    platform::TweenAnchoredPositionY(&stamp->GetNode(), -200.0f, 0.5f)
        .SetEase(Ease::InExpo)
        .OnComplete(Bind(*this, [](GameOverWindow& self) { self.Impact(); }));
    // The buttons show while the stamp is still falling, well before Impact marks the window
    // ready.
    for (Node* shown : {&adPlusTime->GetNode(), &returnMainMenu->GetNode(), &retry->GetNode(), restHint})
        if (shown) shown->SetActive(true);
}

void GameOverWindow::Impact() {
    platform::ShakePosition(&Piece(2)->GetNode(), 0.5f, {40, 40, 0}, 50, 90, true);
    constexpr float kFlyTo[2] = {450, -350};
    constexpr float kGrowTo[2] = {2, 4};
    for (int i = 0; i < 2; ++i) {
        platform::Image* piece = Piece(i);
        Node* node = &piece->GetNode();
        node->SetActive(true);
        platform::TweenAnchoredPositionX(node, kFlyTo[i], 0.5f).SetEase(Ease::OutExpo);
        auto grow = platform::TweenScale(node, {kGrowTo[i], kGrowTo[i], 1}, 1.0f);
        // Full white first, so the fade runs from alpha 1 to 0. The piece is invisible after 0.5 s
        // while its scale runs on to 1 s.
        piece->color = Color::White();
        platform::TweenAlpha(piece, 0.0f, 0.5f);
        // Both scale tweens last 1 s; hanging the callback on the second piece alone makes the
        // window ready once, not twice.
        if (i == 1)
            grow.OnComplete(Bind(*this, [](GameOverWindow& self) {
                if (self.adPlusBarrier) self.adPlusBarrier->SetActive(!self.IsAdReady());
                self.MarkLoadComplete();
            }));
    }
}

void GameOverWindow::Update() {
    AdButtonUpkeep(adPlusTime, adPlusBarrier);
}

void GameOverWindow::Close() {
    if (!BeginClose()) return;
    // Back to the starting state, so a second time-out plays the same show.
    backGround->GetNode().SetActive(false);
    backGround->color = kBackGroundStart;
    failImg->GetNode().SetActive(false);
    failImg->color = Color{1, 1, 1, 0};
    platform::Image* stamp = Piece(2);
    // The shake or fall may still be running and would move the stamp away from the position set
    // next.
    platform::KillTweens(&stamp->GetNode());
    stamp->GetNode().GetRectTransform()->SetAnchoredPosition(kStampStart);
    // The stamp is hidden by its alpha, because Drop fades it in without activating it. The two
    // pieces are hidden by SetActive, which Impact switches back on.
    stamp->color = Color{1, 1, 1, 0};
    for (int i = 0; i < 2; ++i) {
        Node* node = &Piece(i)->GetNode();
        platform::KillTweens(node);
        node->GetRectTransform()->SetAnchoredPosition(kPieceStart[i]);
        node->SetLocalScale({1, 1, 1});
        Piece(i)->color = Color::White();
        node->SetActive(false);
    }
    MarkClosed();
    for (Node* hidden : {&adPlusTime->GetNode(), &returnMainMenu->GetNode(), &retry->GetNode(), restHint})
        if (hidden) hidden->SetActive(false);
}

// The stage is released last, once the dimmer has faded and the barrier is down, so it stays held
// while the player cannot see it.
void GameOverWindow::ResumePlay() {
    FadeDimmer(0.0f, 0.25f, [](GameWindow& window) {
        auto& self = static_cast<GameOverWindow&>(window);
        self.FadeNode()->SetActive(false);
        self.LowerBarrier();
        self.ReleaseStage();
    });
}

void GameOverWindow::ClickRetry() {
    RaiseBarrier();
    Press(&retry->GetNode(), retryTween, true).OnComplete(Bind(*this, [](GameOverWindow& pressed) {
        pressed.FadeDimmer(1.0f, 0.25f, [](GameWindow& window) {
            auto& self = static_cast<GameOverWindow&>(window);
            // Runs under the full dimmer, so neither the restarted stage nor the window's reset is
            // seen before ResumePlay uncovers them.
            if (self.mainGame) self.mainGame->Restart();
            self.Close();
            self.ResumePlay();
        });
    }));
}

void GameOverWindow::ClickAdPlusTime() {
    if (auto* analytics = Analytics()) analytics->ClickTimeRewardInOver();
    RaiseBarrier();
    // Stays set while the answer is pending; the callback below clears it whether the video was
    // paid or not.
    isRewardClick = true;
    Press(&adPlusTime->GetNode(), adPlusTween, false);
    ShowReward([](GameWindow& window, bool isPaid) {
        auto& answered = static_cast<GameOverWindow&>(window);
        answered.isRewardClick = false;
        // Both outcomes dim first. isPaid is captured by value because the inner callback runs
        // after this one has returned.
        answered.FadeDimmer(1.0f, 0.25f, [isPaid](GameWindow& dimmed) {
            auto& self = static_cast<GameOverWindow&>(dimmed);
            if (isPaid) {
                // Continues through AdTryStage where ClickRetry uses Restart; the steps after it
                // are the same.
                if (self.mainGame) self.mainGame->AdTryStage(180);
                self.Close();
                self.ResumePlay();
                return;
            }
            // Not paid: a brief dim flash, and the window stays usable.
            self.FadeDimmer(0.0f, 0.25f, [](GameWindow& cleared) {
                // Neither Close nor ResumePlay is called on this path, so the stage stays held and
                // the buttons can be tried again.
                auto& flashed = static_cast<GameOverWindow&>(cleared);
                flashed.FadeNode()->SetActive(false);
                flashed.LowerBarrier();
            });
        });
    });
}

void GameOverWindow::ClickReturnMainMenu() {
    RaiseBarrier();
    Press(&returnMainMenu->GetNode(), returnMainMenuTween, true);
    LowerBarrier();
    // The scene is left with the window still up: Close and its reset are not called here.
    LeaveScene(std::string(game::scenes::kStageSelect), 0.5f);
}
