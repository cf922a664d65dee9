#pragma once

#include <string>
#include <vector>

namespace platform {
class Button;
class Engine;
class RectTransform;
}  // namespace platform
class MainGame;

// What the windows (a layer above) hook onto in the scene.
class HintCountLabel;

struct MainGameSceneParts {
    MainGame* game = nullptr;
    platform::Button* optionButton = nullptr;     // its handler is the option window's
    platform::RectTransform* hintSlot = nullptr;  // the hint manager's button goes here
    HintCountLabel* hudHintCount = nullptr;       // the HUD's stock, covered by the windows' counter
};

// Builds the "MainGame" scene: the two picture frames with their masks and
// colliders, the HUD, the slot row, the clock, the minimap, the title card,
// the dimmer and touch barrier, the zoom tutorial, the preview overlay and the
// templates of slots, spots, fail marks and effects, and wires the controllers.
// "MainData" and "SoundManager" must already exist (persistent nodes).
MainGameSceneParts BuildMainGameScene(platform::Engine& engine);
// Every picture of Textures/UI the stage itself draws (asset paths).
std::vector<std::string> MainGameSceneArt();
