#pragma once

namespace platform {
class Engine;
}
class MainGame;

// What holds a stage's play paused, seen from outside the stage: the
// soak and the scenario tests ask it whether the pause counter has any
// reason to be above 0.
class StagePauseState {
public:
    // The stage controller of the running scene, when it is the stage.
    static MainGame* Find(platform::Engine& engine);
    // A fade, the title card, a window over the stage (its touch barrier),
    // the picture-change preview, a reward video, or the last find's flight
    // and the clear that follows it. When none is, the counter must be 0.
    static bool IsAnyHolderActive(platform::Engine& engine, const MainGame& game);
    // A window over the stage holds play while its node is on screen (it
    // waits for the player's choice, however long that takes).
    static bool IsWindowHolding(platform::Engine& engine, const MainGame& game);
};
