#pragma once

#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace platform {
class Engine;
}

// The scenes the app knows, by name. Adding a scene is one line in
// RegisterAll: its name and its builder.
class SceneRegistry {
public:
    // Registers every scene on the engine.
    static void RegisterAll(platform::Engine& engine, const AppOptions& options);
    // The scene to start in without --scene: the game's first scene once it
    // is registered, the development showcase until then.
    static std::string DefaultScene(const platform::Engine& engine);
    // Names registered by RegisterAll, in order (for messages).
    static std::vector<std::string> Names(const AppOptions& options);
};
