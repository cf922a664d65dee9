#pragma once

namespace platform {

class Engine;

// Canvas layout, UI raycasts and button events (filled in by the UI work).
class UiSystem {
public:
    explicit UiSystem(Engine& engine) : engine_(engine) {}
    // Lays out the canvas and turns this frame's touches into UI events;
    // called by Engine::Step right after input.
    void ProcessInput();

private:
    Engine& engine_;
};

}  // namespace platform
