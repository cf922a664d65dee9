#pragma once

#include "platform/core/Behaviour.h"
#include "platform/tween/Tween.h"

namespace platform {
class Node;
class Text;
}  // namespace platform
class MainData;
class SoundManager;

// A hint counter: shows the player's stock of hints, one in the menu scene and
// one over the windows of the stage scene, where it also counts newly won
// hints in (BuyAnimate).
class SS_Hint : public platform::Behaviour {
public:
    void Awake() override;
    void Start() override;
    void Update() override;
    // Hints still to count in when the scene goes are put in the stock and saved.
    void OnDestroy() override;

    // Adds n hints (n >= 1) to the stock, one per frame from the next frame,
    // after a press bounce of the counter; saves once when all are in.
    void BuyAnimate(int n);

    // The counter's picture, which bounces; the number on it; the token on it
    // (where the hint flights land).
    platform::Node* hintButton = nullptr;
    platform::Text* countLabel = nullptr;
    platform::Node* token = nullptr;
    platform::Tween buttonTween;
    bool isAnim = false;
    int count = 0;
    MainData* mainData = nullptr;
    SoundManager* soundManager = nullptr;
    // Moves down by the unsafe height when the scene starts (off where the
    // scene builder already placed the counter below a cut-out).
    bool isSafeAreaShift = true;

private:
    platform::Coroutine CountIn();
    void ShowStock();
};
