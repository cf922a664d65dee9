/*
 * Defines Update with no tween work in it; the cast merely uses engine_.
 */
#include "platform/Tween.h"

namespace platform {

void TweenManager::Update(float, float) { (void)engine_; }

}  // namespace platform
