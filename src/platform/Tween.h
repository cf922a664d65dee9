#pragma once

namespace platform {

class Engine;

// Runs every tween of an engine (filled in by the tween work).
class TweenManager {
public:
    explicit TweenManager(Engine& engine) : engine_(engine) {}
    // Advances every tween; called by Engine::Step in the tween phase.
    void Update(float scaledDt, float realDt);

private:
    Engine& engine_;
};

}  // namespace platform
