/*
 * Flies one token from a button to the hint counter, then starts the counter's animation with the
 * amount won. Both entry points share Fly and differ only in whether the landing also marks the
 * hint window as rewarded.
 */
#include "windows/PlusAnimation.h"

#include <vector>

#include "data/MainData.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Trace.h"
#include "platform/tween/TweenShortcuts.h"
#include "windows/HintManager.h"
#include "windows/SS_Hint.h"

using platform::Node;
using platform::Vec3;

void PlusAnimation::Awake() {
    if (Node* n = GetEngine().Find("MainData")) mainData = n->GetComponent<MainData>();
}

void PlusAnimation::RewardAnimationFromHint(int n, Node* bt) {
    Fly(n, bt, true);
}

void PlusAnimation::RewardAnimationFromClear(int n, Node* bt) {
    Fly(n, bt, false);
}

void PlusAnimation::Fly(int n, Node* bt, bool isFromHint) {
    auto& engine = GetEngine();
    Node* token = engine.Instantiate(plusHint, &GetNode());
    token->SetLocalPosition({0, 0, 0});
    // The world position is read once at the start, so the button may move or hide during the
    // flight.
    token->SetPosition(bt->Position());
    token->SetLocalScale({0.7f, 0.7f, 1});
    const Vec3 s = token->Position();
    const Vec3 e = hintPos->Position();
    // For a start at (0, 0) and an end at (4, 2), d is (4, 2) and the bend m is (2 + 0.2, 1 - 0.8)
    // = (2.2, 0.2).
    const Vec3 d = e - s;
    // The path bends to the side of the straight line, across the flight.
    const Vec3 m{s.x + (e.x - s.x) * 0.5f + 0.1f * d.y, s.y + (e.y - s.y) * 0.5f - 0.2f * d.x, e.z};
    platform::Trace(engine, "hint flight " + std::to_string(n));
    platform::TweenPath(token, {m, e}, 1.0f, 10)
        .SetEase(platform::Ease::Linear)
        .OnComplete(platform::Bind(*this, [n, isFromHint, id = token->Id()](PlusAnimation& self) {
            auto& landing = self.GetEngine();
            // Looked up by id, as the token may already be gone.
            if (Node* landed = landing.Resolve(id)) landing.Destroy(landed);
            platform::Trace(landing, "hint flight landed " + std::to_string(n));
            if (self.hintManager) self.hintManager->BuyAnimate(n);
            if (isFromHint && self.hintWindow) self.hintWindow->isReward = true;
            if (self.touchBarrier) self.touchBarrier->SetActive(false);
        }));
}
