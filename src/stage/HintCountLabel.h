#pragma once

#include "platform/core/Behaviour.h"

namespace platform {
class Text;
}
class MainData;

// Shows the hint stock on the hint button every frame.
class HintCountLabel : public platform::Behaviour {
public:
    void Awake() override;
    void Update() override;
    platform::Text* label = nullptr;
    MainData* mainData = nullptr;
};
