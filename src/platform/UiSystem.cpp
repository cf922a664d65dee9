/*
 * Defines ProcessInput with no input handling in it; the cast merely uses engine_.
 */
#include "platform/UiSystem.h"

namespace platform {

void UiSystem::ProcessInput() { (void)engine_; }

}  // namespace platform
