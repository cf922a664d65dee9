/*
 * Keeps the number on a hint counter equal to the stock in MainData and feeds won hints into that
 * stock. BuyAnimate parks the win in count, CountIn moves it over one hint per frame, and
 * OnDestroy pays what is still parked.
 */
#include "windows/SS_Hint.h"

#include <string>

#include "data/MainData.h"
#include "platform/core/Engine.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/SoundManager.h"

using platform::Node;

void SS_Hint::Awake() {
    auto& engine = GetEngine();
    if (Node* n = engine.Find("MainData")) mainData = n->GetComponent<MainData>();
    if (Node* n = engine.Find("SoundManager")) soundManager = n->GetComponent<SoundManager>();
}

void SS_Hint::Start() {
    ShowStock();
    if (!isSafeAreaShift) return;
    if (auto* rt = GetNode().GetRectTransform())
        if (auto* canvas = platform::Canvas::Find(GetEngine()))
            rt->SetAnchoredPosition(rt->AnchoredPosition() - platform::Vec2(0, canvas->UnsafeHeight()));
}

void SS_Hint::Update() {
    ShowStock();
}

void SS_Hint::ShowStock() {
    if (countLabel && mainData) countLabel->text = std::to_string(mainData->restHintNum);
}

void SS_Hint::OnDestroy() {
    if (count <= 0 || !mainData) return;
    mainData->restHintNum += count;
    count = 0;
    isAnim = false;
    mainData->DataSave();
}

void SS_Hint::BuyAnimate(int n) {
    isAnim = true;
    count = n;
    if (hintButton) {
        hintButton->SetLocalScale({1, 1, 1});
        buttonTween.Kill();
        buttonTween = platform::PunchScale(hintButton, {0.15f, 0.15f, 0.15f}, 0.5f, 1, 1.0f);
    }
    StartCoroutine(CountIn());
}

platform::Coroutine SS_Hint::CountIn() {
    while (count > 0) {
        // Count and stock change together after this wait, so a scene that goes during it leaves
        // count at just what is unpaid: of 5 hints with 2 already in, OnDestroy adds the other 3.
        co_await platform::NextFrame();
        count -= 1;
        if (mainData) mainData->restHintNum += 1;
    }
    isAnim = false;
    if (mainData) mainData->DataSave();
}
