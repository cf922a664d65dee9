#include "windows/EvidenceWindow.h"

#include "platform/core/Engine.h"
#include "platform/core/Lifetime.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/SoundManager.h"
#include "stage/MainGame.h"

using platform::Bind;

void EvidenceWindow::Awake() {
    GameWindow::Awake();
    traceName = "evidence";
}

void EvidenceWindow::Open(std::shared_ptr<platform::Sprite> sprite, const std::string& s) {
    MarkOpenUnregistered();
    if (soundManager) soundManager->PlaySfxEvidenceFind();
    auto* backdrop = bgButton->GetNode().GetComponent<platform::Image>();
    bgButton->GetNode().SetActive(true);
    bgButton->interactable = false;
    platform::TweenAlpha(backdrop, 1.0f, 0.5f).OnComplete(Bind(*this, [](EvidenceWindow& self) {
        self.bgButton->interactable = true;
        self.isLoadComplete = true;
        if (self.tapCue) self.tapCue->GetNode().SetActive(true);
        self.TraceWindow("ready");
    }));
    window->SetActive(true);
    if (tapCue) tapCue->GetNode().SetActive(false);
    platform::TweenScale(window, {1, 1, 1}, 0.5f).SetEase(platform::Ease::OutBack);
    evidenceImg->sprite = std::move(sprite);
    script->text = s;
}

void EvidenceWindow::Close() {
    if (!isOpen || !bgButton->interactable) return;
    isOpen = false;
    isLoadComplete = false;
    TraceWindow("close");
    bgButton->interactable = false;
    if (tapCue) tapCue->GetNode().SetActive(false);
    auto* backdrop = bgButton->GetNode().GetComponent<platform::Image>();
    platform::TweenAlpha(backdrop, 0.0f, 0.5f).OnComplete(Bind(*this, [](EvidenceWindow& self) {
        self.bgButton->GetNode().SetActive(false);
        self.TraceWindow("closed");
        // The spot's found flight starts now.
        if (self.mainGame) self.mainGame->CheckAnimation();
    }));
    platform::TweenScale(window, {0, 0, 1}, 0.25f)
        .SetEase(platform::Ease::InBack)
        .OnComplete(Bind(*this, [](EvidenceWindow& self) { self.window->SetActive(false); }));
    if (mainGame) mainGame->evidenceCount -= 1;
}
