/*
 * Slides the pause panel in and out, flips the music and sound flags in MainData and leads back to
 * the stage selection. Start fits the backdrop to the canvas, Open and Close move the panel
 * between OpenY and 0, and ShowToggles redraws both icons from the flags, so the icons hold no
 * state of their own.
 */
#include "windows/OptionWindow.h"

#include "data/MainData.h"
#include "platform/core/Engine.h"
#include "platform/core/Lifetime.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "services/SoundManager.h"

using platform::Bind;

void OptionWindow::Awake() {
    GameWindow::Awake();
    traceName = "option";
    if (!canvas) canvas = platform::Canvas::Find(GetEngine());
}

void OptionWindow::Start() {
    // The backdrop hangs from the top edge with its centre that far down and
    // reaches from the top edge to well below the screen, so it covers the
    // stage at any height. The top bar's button follows the cut-out.
    if (bgButton && canvas) {
        auto* rt = bgButton->GetNode().GetRectTransform();
        // On a canvas 960 high the centre lies at -(480 + 800) = -1280 and the height is 960 +
        // 1600 = 2560, so the top edge lands exactly on 0.
        rt->SetAnchoredPosition({0, -(canvas->Size().y * 0.5f + 800.0f)});
        rt->SetSizeDelta({canvas->Size().x, canvas->Size().y + 1600.0f});
    }
    if (optionButton && canvas && isOptionButtonShift)
        if (auto* rt = optionButton->GetRectTransform())
            rt->SetAnchoredPosition(rt->AnchoredPosition() - platform::Vec2(0, canvas->UnsafeHeight()));
}

float OptionWindow::OpenY() const {
    // Puts the panel's pivot 200 below the middle of the screen: with a height of 960 that is -200
    // - 480 = -680. Without a canvas the same 960 is assumed.
    return -200.0f - (canvas ? canvas->Size().y : 960.0f) * 0.5f;
}

void OptionWindow::Open() {
    if (isOpen) return;
    HoldStage();
    PlayButtonSound();
    MarkOpen(WindowKind::Option);
    if (optionButton) Press(optionButton, optionTween, false);
    if (restHint) restHint->SetActive(true);
    OpenPanel(bgButton, 0.25f, window, platform::TweenAnchoredPositionY(window, OpenY(), 0.5f));
    ShowToggles();
}

void OptionWindow::Close() {
    if (!BeginClose()) return;
    if (restHint) restHint->SetActive(false);
    ClosePanel(bgButton, 0.25f, window, platform::TweenAnchoredPositionY(window, 0.0f, 0.25f));
}

void OptionWindow::ShowToggles() {
    if (!mainData) return;
    if (music) music->GetNode().GetComponent<platform::Image>()->sprite = mainData->isMusicOn ? musicOn : musicOff;
    if (sound) sound->GetNode().GetComponent<platform::Image>()->sprite = mainData->isSoundOn ? soundOn : soundOff;
}

void OptionWindow::ClickMusic() {
    // Flipped before ShowToggles, which picks the icon from this flag. Nothing is saved here;
    // ClickReturnMainMenu calls DataSave.
    if (mainData) mainData->isMusicOn = !mainData->isMusicOn;
    Press(&music->GetNode(), musicTween, true);
    ShowToggles();
}

void OptionWindow::ClickSound() {
    if (mainData) mainData->isSoundOn = !mainData->isSoundOn;
    Press(&sound->GetNode(), soundTween, true);
    ShowToggles();
}

void OptionWindow::ClickReturnMainMenu() {
    PlayButtonSound();
    if (soundManager) {
        soundManager->StopSfxClock();
        soundManager->StopSfxClockAlarm();
    }
    // Blocks further taps during the punch, so the scene is not left twice; the callback lowers it
    // again before saving and leaving.
    RaiseBarrier();
    Press(&returnMainMenu->GetNode(), returnTween, false).OnComplete(Bind(*this, [](OptionWindow& self) {
        self.LowerBarrier();
        if (self.mainData) self.mainData->DataSave();
        // The stage's progress is abandoned: nothing about it is recorded.
        self.LeaveScene("StageSelect", 0.25f);
    }));
}
