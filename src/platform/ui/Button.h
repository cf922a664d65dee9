#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"

namespace platform {

// A clickable UI element. It is hit through the raycast-target graphics of
// its node and subtree (an Image on the same node, a child's image or label):
// when the topmost hit under a finger belongs to it (its nearest Button
// ancestor is this one), the finger presses it. It clicks when that same
// finger is released while the topmost hit again belongs to it, and it is
// interactable, active and enabled then. Sliding off and back still clicks; a
// canceled touch never does, nor one that dragged a scroll view holding the
// button (ScrollRect).
class Button : public Component {
public:
    bool interactable = true;
    std::vector<std::function<void()>> onClick;

    void AddListener(std::function<void()> listener) { onClick.push_back(std::move(listener)); }
    void RemoveAllListeners() { onClick.clear(); }
    // Runs the listeners now (a copy of the list, so a listener may change it).
    void Invoke();
    // interactable, active and enabled.
    bool IsInteractable() const;
    // Some finger that pressed it is still down.
    bool IsPressed() const { return pressCount_ > 0; }

private:
    friend class UiSystem;
    int pressCount_ = 0;
};

}  // namespace platform
