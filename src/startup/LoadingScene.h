#pragma once

namespace platform {
class Engine;
}

// Builds "Loading": the rainy city, the "Loading..." label, the fade, and
// the LoadingManager wired to them.
void BuildLoadingScene(platform::Engine& engine);
