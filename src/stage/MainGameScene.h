#pragma once

namespace platform {
class Engine;
}

// Builds the "MainGame" scene: the two picture frames with their masks and
// colliders, the HUD, the slot row, the clock, the minimap, the title card,
// the dimmer and touch barrier, the zoom tutorial, the preview overlay and the
// templates of slots, spots, fail marks and effects, and wires the controllers.
// "MainData" and "SoundManager" must already exist (persistent nodes).
void BuildMainGameScene(platform::Engine& engine);
