#pragma once

namespace platform {
class Engine;
}

// Builds the prologue scene, the app's first: camera, canvas, the five
// picture scenes with their layers, texts and covers, the skip button and the
// PrologueManager wired to them. "MainData" and "SoundManager" must exist
// (the app makes them with this scene); they outlive it.
void BuildPrologueScene(platform::Engine& engine);
