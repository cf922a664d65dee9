#pragma once

#include <memory>
#include <string>

#include "stage/IEvidenceWindow.h"
#include "windows/GameWindow.h"

namespace platform {
class Button;
class Image;
class Node;
class Text;
}  // namespace platform

// Shows a found piece of evidence: its picture and its description. A tap
// anywhere closes it; only then does the spot's found flight start, and the
// stage cannot clear while one is open. It neither registers on the window
// stack nor pauses the stage (the clock runs; the backdrop takes every touch).
class EvidenceWindow : public GameWindow, public IEvidenceWindow {
public:
    void Awake() override;

    void Open(std::shared_ptr<platform::Sprite> sprite, const std::string& s) override;
    void Close() override;

    platform::Button* bgButton = nullptr;  // full-screen backdrop and the close control
    platform::Node* window = nullptr;      // the panel; scale 0 hidden, 1 open
    platform::Image* evidenceImg = nullptr;
    platform::Text* script = nullptr;
    platform::Image* card = nullptr;   // the paper card behind the description
    platform::Text* tapCue = nullptr;  // "tap to continue", once a tap closes the window; may be null
};
