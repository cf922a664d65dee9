/*
 * Slides the option panel in and out and keeps the music and sound buttons in step with the flags
 * in mainData. Start fits the backdrop and the option button to the canvas once; Open and Close
 * then move the panel between anchored Y 0 and OpenY. Derived windows join in through CanOpen,
 * OnOpen, OnClose and ShowLooks.
 */
#include "windows/OptionWindowBase.h"

#include "data/MainData.h"
#include "platform/core/Engine.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

void OptionWindowBase::Awake() {
    GameWindow::Awake();
    if (!canvas) canvas = platform::Canvas::Find(GetEngine());
}

void OptionWindowBase::Start() {
    // The backdrop hangs from the top edge with its centre half a canvas (and
    // the overhang) down, so it covers the whole screen at any height.
    if (bgButton && canvas) {
        auto* rt = bgButton->GetNode().GetRectTransform();
        rt->SetAnchoredPosition({0, -(canvas->Size().y * 0.5f + backdropOverhang)});
        rt->SetSizeDelta({canvas->Size().x, canvas->Size().y + 2 * backdropOverhang});
    }
    // The shift is relative to the current position, so running it twice would lower the button
    // twice.
    if (optionButton && canvas && isOptionButtonShift)
        if (auto* rt = optionButton->GetRectTransform())
            rt->SetAnchoredPosition(rt->AnchoredPosition() - platform::Vec2(0, canvas->UnsafeHeight()));
}

float OptionWindowBase::OpenY() const {
    // With a canvas 1280 high and openDrop 200 this gives -200 - 640 = -840; without a canvas it
    // gives -680.
    return -openDrop - (canvas ? canvas->Size().y : 960.0f) * 0.5f;
}

void OptionWindowBase::Open() {
    // isOpen stays set until the closing animation ends, so a tap during it is ignored.
    if (isOpen || !CanOpen()) return;
    OnOpen();
    HoldStage();
    PlayButtonSound();
    MarkOpen(WindowKind::Option);
    if (optionButton) Press(optionButton, optionTween, false);
    StartCoroutine(
        OpenPanel(bgButton, 0.25f, window, platform::TweenAnchoredPositionY(window, OpenY(), 0.5f)));
    // The flags may have changed since the last opening, so the looks are read afresh.
    ShowLooks();
}

void OptionWindowBase::Close() {
    if (!BeginClose()) return;
    OnClose();
    StartCoroutine(
        ClosePanel(bgButton, 0.25f, window, platform::TweenAnchoredPositionY(window, 0.0f, 0.25f)));
}

void OptionWindowBase::SetLook(platform::Button* button, const std::shared_ptr<platform::Sprite>& sprite) {
    if (!button) return;
    if (auto* image = button->GetNode().GetComponent<platform::Image>()) image->sprite = sprite;
}

void OptionWindowBase::ShowLooks() {
    if (!mainData) return;
    SetLook(music, mainData->isMusicOn ? musicOn : musicOff);
    SetLook(sound, mainData->isSoundOn ? soundOn : soundOff);
}

void OptionWindowBase::ClickMusic() {
    // Flipped before the press, so the button's sound is requested under the new setting.
    if (mainData) mainData->isMusicOn = !mainData->isMusicOn;
    if (music) Press(&music->GetNode(), musicTween, true);
    ShowLooks();
}

void OptionWindowBase::ClickSound() {
    if (mainData) mainData->isSoundOn = !mainData->isSoundOn;
    if (sound) Press(&sound->GetNode(), soundTween, true);
    ShowLooks();
}
