#include "platform/core/Trace.h"

#include <atomic>
#include <cstdio>

#include "platform/core/Engine.h"

namespace platform {

namespace {
// Process-wide like stdout itself, which is where the lines go.
std::atomic<bool> isTraceOn{false};
}  // namespace

void SetTraceEnabled(bool isEnabled) {
    isTraceOn = isEnabled;
}

bool IsTraceEnabled() {
    return isTraceOn;
}

void Trace(const Engine& engine, std::string_view message) {
    if (!isTraceOn) return;
    const Time& t = engine.GetTime();
    std::printf("trace %llu %.3f %.*s\n", static_cast<unsigned long long>(t.frameCount), t.unscaledTime,
                int(message.size()), message.data());
    std::fflush(stdout);
}

}  // namespace platform
