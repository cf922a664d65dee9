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
// Every interface picture that scene draws (asset paths), for decoding ahead.
std::vector<std::string> StageSceneArt();
