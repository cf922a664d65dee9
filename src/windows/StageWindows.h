#pragma once

namespace platform {
class Engine;
class Node;
}  // namespace platform
class MainGame;

// Where the stage scene hands its windows their places: the stage controller
// (with its canvas, dimmer and touch barrier), the top bar's option button and
// the bottom bar's hint button slot.
struct StageWindowHooks {
    MainGame* game = nullptr;
    platform::Node* optionButton = nullptr;
    platform::Node* hintButton = nullptr;

    // The places of a scene made by BuildMainGameScene, by their names.
    static StageWindowHooks Find(platform::Engine& engine);
};

// Builds the stage scene's window stack and windows (hint, clear, game over,
// dialogue, evidence, options, the hint-gain flight and the windows' hint
// counter) over the HUD, with the dimmer and the touch barrier kept on top,
// and wires them to the stage controller.
void BuildStageWindows(platform::Engine& engine, const StageWindowHooks& hooks);

// The whole "MainGame" scene: the stage (BuildMainGameScene) with its windows.
void BuildStageScene(platform::Engine& engine);
