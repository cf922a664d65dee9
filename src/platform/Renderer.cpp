/*
 * Defines Render with no drawing in it; the cast merely uses engine_.
 */
#include "platform/Renderer.h"

namespace platform {

void Renderer::Render(Device&) { (void)engine_; }

}  // namespace platform
