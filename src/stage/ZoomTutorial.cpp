/*
 * Cross-fades two pictures of hands as a pinch hint, with a mouse wheel shown beside them for
 * mouse players. Tutorial starts two endless alpha tweens, and Update, frame by frame, only
 * switches the nodes on or off and shifts the hands, so a pause leaves the alphas to the tweens.
 * Close clears the flag in MainData and ends both tweens.
 */
#include "stage/ZoomTutorial.h"

#include "data/MainData.h"
#include "platform/core/Engine.h"
#include "platform/device/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "stage/MainGame.h"

void ZoomTutorial::Awake() {
    if (auto* n = GetEngine().Find("MainData")) mainData = n->GetComponent<MainData>();
}

void ZoomTutorial::Update() {
    const bool isShown = !(mainGame && mainGame->PauseCount() > 0);
    const bool hasMouse = GetEngine().GetInput().HasMouse();
    pinchOff->GetNode().SetActive(isShown);
    pinchOn->GetNode().SetActive(isShown);
    if (wheel) wheel->GetNode().SetActive(isShown && hasMouse);
    // With the wheel beside them, the fingers step left to make room.
    const float x = hasMouse && wheel ? -60.0f : 0.0f;
    for (platform::Image* hand : {pinchOff, pinchOn})
        if (auto* rt = hand->GetNode().GetRectTransform()) rt->SetAnchoredPosition({x, 0});
}

void ZoomTutorial::Tutorial() {
    pinchOff->GetNode().SetActive(true);
    pinchOn->GetNode().SetActive(true);
    pinchOff->color.a = 1;
    pinchOn->color.a = 0;
    // Equal lengths and opposite starting alphas keep the pair in opposite phase: after 0.5 s
    // pinchOff is at 0 and pinchOn at 1, after 1 s they are back.
    pOff = platform::TweenAlpha(pinchOff, 0.0f, 0.5f).SetLoops(-1, platform::LoopType::Yoyo);
    pOn = platform::TweenAlpha(pinchOn, 1.0f, 0.5f).SetLoops(-1, platform::LoopType::Yoyo);
}

void ZoomTutorial::Close() {
    if (mainData) mainData->isShowZoomTutorial = false;
    pOn.Kill();
    pOff.Kill();
    pinchOn->GetNode().SetActive(false);
    pinchOff->GetNode().SetActive(false);
    if (wheel) wheel->GetNode().SetActive(false);
    // Update sets the pictures active again whenever it runs unpaused, so this component's own
    // node goes off as well.
    GetNode().SetActive(false);
}
