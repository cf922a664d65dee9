#pragma once

#include <string>
#include <vector>

namespace platform {
class Engine;
class Node;
}  // namespace platform
struct MainGameSceneParts;

// Builds the stage scene's window stack and windows (hint, clear, game over,
// dialogue, evidence, options, the hint-gain flight and the windows' hint
// counter) over the HUD, with the dimmer and the touch barrier kept on top,
// and wires them to the stage controller.
void BuildStageWindows(platform::Engine& engine, const MainGameSceneParts& parts);

// The whole "MainGame" scene: the stage (BuildMainGameScene) with its windows.
void BuildStageScene(platform::Engine& engine);
// The interface pictures that scene's build gives its images (asset paths),
// for decoding ahead.
std::vector<std::string> StageSceneArt();
// The pictures of the windows that show late (clear, game over, evidence,
// options): given to their images when they first show, and decoded on a
// worker once the stage has drawn its first frame.
std::vector<std::string> StageLateArt();
