#pragma once

#include <memory>
#include <string>

#include "platform/world/Sprite.h"

// What the stage asks of the evidence window: show the found piece with its
// text. On closing the window lowers MainGame::evidenceCount by one and, once
// its fade has ended, calls MainGame::CheckAnimation.
class IEvidenceWindow {
public:
    virtual ~IEvidenceWindow() = default;
    virtual void Open(std::shared_ptr<platform::Sprite> sprite, const std::string& text) = 0;
    // The attempt restarts: the window goes at once without counting or flying.
    virtual void Dismiss() = 0;
};
