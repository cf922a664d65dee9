#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/AppOptions.h"
#include "data/GameShape.h"

namespace platform {
class Engine;
}

// The scenes the app knows, by name. Adding a scene is one line in
// RegisterAll: its name and its builder.
class SceneRegistry {
public:
    // The app's first scene: it holds the game state and plays the prologue.
    static constexpr std::string_view kFirstScene = game::scenes::kPrologue;
    // The development showcase, which needs no game state.
    static constexpr std::string_view kShowcase = game::scenes::kShowcase;

    // Registers every scene on the engine.
    static void RegisterAll(platform::Engine& engine, const AppOptions& options);
    // The scene to start in without --scene or --stage: the first scene.
    static std::string DefaultScene(const platform::Engine& engine);
    // Every scene but the showcase runs on the game state.
    static bool IsGameScene(std::string_view name);
    // Names registered by RegisterAll, in order (for messages).
    static std::vector<std::string> Names(const AppOptions& options);
};
