#pragma once

#include "platform/core/Component.h"

class CheckData;

// On each spot marker ("FirstCheck", "SecondCheck"): which spot it belongs to.
class Check : public platform::Component {
public:
    CheckData* checkParent = nullptr;
    void SetCheckParent(CheckData* parent) { checkParent = parent; }
};
