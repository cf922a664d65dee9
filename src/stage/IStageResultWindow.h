#pragma once

// The clear and game-over windows as the stage sees them: opened once when the
// attempt ends. They raise the stage's pause counter themselves.
class IStageResultWindow {
public:
    virtual ~IStageResultWindow() = default;
    virtual void Open() = 0;
};
