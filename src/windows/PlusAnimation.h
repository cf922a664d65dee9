#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "stage/TouchBarrier.h"

namespace platform {
class Node;
}
class HintManager;
class MainData;
class SS_Hint;

// The flight of won hints: a token flies on a curved path from the button
// that earned them to the hint counter; only on landing does the counter
// count them in (and save, and bounce). The barrier stays up while a token
// flies. Hints are paid when the video paid: a flight that cannot land (the
// scene is left under it) puts its hints in the stock and saves at once.
class PlusAnimation : public platform::Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;

    // n hints from the hint window's button bt; the window closes after the count.
    void RewardAnimationFromHint(int n, platform::Node* bt);
    // n hints from the clear window's hintPos bt.
    void RewardAnimationFromClear(int n, platform::Node* bt);
    // A token is on its way (its hints are not in the counter yet).
    bool IsFlying() const { return owed_ > 0; }

    platform::Prefab plusHint;
    platform::Node* hintPos = nullptr;
    SS_Hint* hintManager = nullptr;
    HintManager* hintWindow = nullptr;
    platform::Node* touchBarrier = nullptr;
    MainData* mainData = nullptr;

private:
    void Fly(int n, platform::Node* bt, bool isFromHint);
    platform::Coroutine Flight(int n, platform::NodeId token, platform::Vec3 bend, platform::Vec3 end,
                               bool isFromHint);

    // Hints paid whose tokens have not landed yet.
    int owed_ = 0;
    BarrierHold barrier_;
};
