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
// anywhere (or the back key) closes it; only then does the spot's found flight
// start, and the stage cannot clear while one is open. It does not pause the
// stage (the clock runs; the backdrop takes every touch).
class EvidenceWindow : public GameWindow, public IEvidenceWindow {
public:
    void Awake() override;

    void Open(std::shared_ptr<platform::Sprite> sprite, const std::string& s) override;
    void Close() override;
    // The attempt starts over under the window: it goes at once, and its spot,
    // found no more, neither counts nor flies.
    void Dismiss() override;

    platform::Button* bgButton = nullptr;  // full-screen backdrop and the close control
    platform::Node* window = nullptr;      // the panel; scale 0 hidden, 1 open
    platform::Image* evidenceImg = nullptr;
    platform::Text* script = nullptr;
    platform::Image* card = nullptr;   // the paper card behind the description
    platform::Text* tapCue = nullptr;  // "tap to continue", once a tap closes the window; may be null

private:
    platform::Coroutine Opening();
    platform::Coroutine Closing();
    platform::Image* Backdrop() const;
};
