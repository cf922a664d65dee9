#include "windows/PlusAnimation.h"

#include <string>
#include <vector>

#include "data/MainData.h"
#include "platform/core/Trace.h"
#include "platform/tween/TweenShortcuts.h"
#include "windows/HintManager.h"
#include "windows/SS_Hint.h"

using platform::Node;
using platform::Vec3;

void PlusAnimation::Awake() {
    if (Node* n = GetEngine().Find("MainData")) mainData = n->GetComponent<MainData>();
}

void PlusAnimation::OnDestroy() {
    barrier_.Release();
    if (owed_ <= 0 || !mainData) return;
    // The scene goes while tokens fly: their hints were paid for, so they are
    // put in the stock and saved now.
    platform::Trace(GetEngine(), "hint flight cut short " + std::to_string(owed_));
    mainData->restHintNum += owed_;
    owed_ = 0;
    mainData->DataSave();
}

void PlusAnimation::RewardAnimationFromHint(int n, Node* bt) {
    Fly(n, bt, true);
}

void PlusAnimation::RewardAnimationFromClear(int n, Node* bt) {
    Fly(n, bt, false);
}

void PlusAnimation::Fly(int n, Node* bt, bool isFromHint) {
    auto& engine = GetEngine();
    owed_ += n;
    if (!barrier_.IsHeld())
        if (auto* barrier = TouchBarrier::On(touchBarrier)) barrier_ = barrier->Hold();
    Node* token = engine.Instantiate(plusHint, &GetNode());
    token->SetLocalPosition({0, 0, 0});
    token->SetPosition(bt->Position());
    token->SetLocalScale({0.7f, 0.7f, 1});
    const Vec3 s = token->Position();
    const Vec3 e = hintPos->Position();
    const Vec3 d = e - s;
    // The path bends to the side of the straight line, across the flight.
    const Vec3 m{s.x + (e.x - s.x) * 0.5f + 0.1f * d.y, s.y + (e.y - s.y) * 0.5f - 0.2f * d.x, e.z};
    platform::Trace(engine, "hint flight " + std::to_string(n));
    StartCoroutine(Flight(n, token->Id(), m, e, isFromHint));
}

platform::Coroutine PlusAnimation::Flight(int n, platform::NodeId id, Vec3 bend, Vec3 end, bool isFromHint) {
    auto& engine = GetEngine();
    std::vector<Vec3> path{bend, end};
    if (Node* token = engine.Resolve(id))
        co_await platform::TweenPath(token, path, 1.0f, 10).SetEase(platform::Ease::Linear);
    // Landed, or the token was lost on the way: either way the hints count.
    if (Node* landed = engine.Resolve(id)) engine.Destroy(landed);
    platform::Trace(engine, "hint flight landed " + std::to_string(n));
    owed_ -= n;
    if (hintManager) {
        hintManager->BuyAnimate(n);
    } else if (mainData) {
        mainData->restHintNum += n;
        mainData->DataSave();
    }
    if (isFromHint && hintWindow) hintWindow->isReward = true;
    if (owed_ <= 0) barrier_.Release();
}
