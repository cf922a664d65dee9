#pragma once

#include <string_view>

// The shape of the game, each written once: how many episodes and stages it
// has, and its scenes by name. Standard library only, so the content tools
// (which write one stage picture per episode and stage) share it with the game.
namespace game {

// Episodes in the content document, each with its portrait, dialogues and clear picture.
inline constexpr int kEpisodeCount = 10;
// Stages in every episode; the last one clears the episode.
inline constexpr int kStageCount = 10;

// The scenes the app registers (SceneRegistry) and loads by name.
namespace scenes {
// The app's first scene: it holds the game state and plays the prologue.
inline constexpr std::string_view kPrologue = "Prologue";
inline constexpr std::string_view kTitle = "Title";
inline constexpr std::string_view kLoading = "Loading";
// The episode select, with its episode window and menu windows.
inline constexpr std::string_view kStageSelect = "StageSelect";
// One stage with its windows.
inline constexpr std::string_view kMainGame = "MainGame";
// The development showcase, which needs no game state.
inline constexpr std::string_view kShowcase = "showcase";
}  // namespace scenes

// Nodes found by name across scenes' layers.
namespace nodes {
// The stage's controller (MainGame), which the windows find to pause and resume it.
inline constexpr std::string_view kMainGame = "MainGame";
}  // namespace nodes

}  // namespace game
