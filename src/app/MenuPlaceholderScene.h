#pragma once

namespace platform {
class Engine;
}

// Stands in for the menu scene "StageSelect" until it exists: a plain screen
// that says so, and a tap anywhere returns to the stage.
class MenuPlaceholderScene {
public:
    static void Build(platform::Engine& engine);
};
