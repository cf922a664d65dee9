/*
 * Crossfades two pinch pictures in an endless loop until Close stops the tweens and hides the
 * whole node.
 */
#include "stage/ZoomTutorial.h"

#include "data/MainData.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"

void ZoomTutorial::Awake() {
    if (auto* n = GetEngine().Find("MainData")) mainData = n->GetComponent<MainData>();
}

void ZoomTutorial::Tutorial() {
    pinchOff->GetNode().SetActive(true);
    pinchOn->GetNode().SetActive(true);
    // The alphas start at opposite ends and both tweens take half a second, so one picture fades
    // in while the other fades out.
    pinchOff->color.a = 1;
    pinchOn->color.a = 0;
    pOff = platform::TweenAlpha(pinchOff, 0.0f, 0.5f).SetLoops(-1, platform::LoopType::Yoyo);
    pOn = platform::TweenAlpha(pinchOn, 1.0f, 0.5f).SetLoops(-1, platform::LoopType::Yoyo);
}

void ZoomTutorial::Close() {
    if (mainData) mainData->isShowZoomTutorial = false;
    // Endless tweens do not finish by themselves, so they are killed before their pictures are
    // hidden.
    pOn.Kill();
    pOff.Kill();
    pinchOn->GetNode().SetActive(false);
    pinchOff->GetNode().SetActive(false);
    GetNode().SetActive(false);
}
