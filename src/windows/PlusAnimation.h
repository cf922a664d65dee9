#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"

namespace platform {
class Node;
}
class HintManager;
class MainData;
class SS_Hint;

// The flight of won hints: a token flies on a curved path from the button
// that earned them to the hint counter; only on landing does the counter
// count them in (and save, and bounce).
class PlusAnimation : public platform::Behaviour {
public:
    void Awake() override;

    // n hints from the hint window's button bt; the window closes after the count.
    void RewardAnimationFromHint(int n, platform::Node* bt);
    // n hints from the clear window's hintPos bt.
    void RewardAnimationFromClear(int n, platform::Node* bt);

    platform::Prefab plusHint;
    platform::Node* hintPos = nullptr;
    SS_Hint* hintManager = nullptr;
    HintManager* hintWindow = nullptr;
    platform::Node* touchBarrier = nullptr;
    MainData* mainData = nullptr;

private:
    void Fly(int n, platform::Node* bt, bool isFromHint);
};
