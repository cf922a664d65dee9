#pragma once

#include <cstdint>

namespace platform {

// Frame clock. Scaled values follow timeScale; unscaled ones are real time.
struct Time {
    float deltaTime = 0;          // seconds of this frame, scaled
    float unscaledDeltaTime = 0;  // seconds of this frame, real
    double time = 0;              // scaled seconds since the engine started
    double unscaledTime = 0;      // real seconds since the engine started
    float timeScale = 1;
    std::uint64_t frameCount = 0;
};

}  // namespace platform
