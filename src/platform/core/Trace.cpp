/*
 * Prints trace lines straight to stdout, bypassing Log.
 */
#include "platform/core/Trace.h"

#include <cstdio>

#include "platform/core/Engine.h"

namespace platform {

void Trace(const Engine& engine, std::string_view message) {
    if (!engine.IsTraceEnabled()) return;
    const Time& t = engine.GetTime();
    // The explicit length is needed because a string_view may lack a terminator.
    std::printf("trace %llu %.3f %.*s\n", static_cast<unsigned long long>(t.frameCount), t.unscaledTime,
                int(message.size()), message.data());
    // Buffered lines would be lost in a crash.
    std::fflush(stdout);
}

}  // namespace platform
