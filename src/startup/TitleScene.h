#pragma once

namespace platform {
class Engine;
}

// Builds "Title": the night city with its three light layers, the logo of
// five pieces, the tap-to-start prompt, the guest and sign-in buttons, the
// full-screen tap button, the fade and the touch barrier, and the
// TitleManager wired to them.
void BuildTitleScene(platform::Engine& engine);
