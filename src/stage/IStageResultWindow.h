#pragma once

// The clear and game-over windows as the stage sees them: opened once when the
// attempt ends. They raise the stage's pause counter themselves.
class IStageResultWindow {
public:
    virtual ~IStageResultWindow() = default;
    virtual void Open() = 0;
    // Records what the attempt achieved, before anything else is shown (a
    // closing dialogue); opening records it too, once. Nothing to record by default.
    virtual void Record() {}
};
