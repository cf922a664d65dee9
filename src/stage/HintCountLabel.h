#pragma once

#include "platform/core/Behaviour.h"

namespace platform {
class Text;
}
class MainData;

namespace platform {
class Node;
}

// Shows the hint stock in the HUD every frame, as a count (the hint button
// below offers "+N"). While the windows' own counter shows, this one steps
// aside, so a screen never shows two counters.
class HintCountLabel : public platform::Behaviour {
public:
    void Awake() override;
    void Update() override;
    platform::Text* label = nullptr;
    MainData* mainData = nullptr;
    platform::Node* windowCounter = nullptr;  // may be null
};
