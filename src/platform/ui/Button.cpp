/*
 * Calls a button's non-empty listeners in order; Invoke itself does not check IsInteractable.
 */
#include "platform/ui/Button.h"

namespace platform {

void Button::Invoke() {
    auto listeners = onClick;
    for (auto& listener : listeners)
        if (listener) listener();
}

bool Button::IsInteractable() const {
    return interactable && IsActiveAndEnabled();
}

}  // namespace platform
