#pragma once

// What the episode list asks of the episode window (SS_Epi), so that the list
// builds and tests without it; the scene builder wires the real one.
class IEpisodeWindow {
public:
    virtual ~IEpisodeWindow() = default;
    // Opens the window on episode en (1-10).
    virtual void Open(int en) = 0;
    // Clears isOpen and isShowStageTutorial, so that a tap on another episode
    // replaces the one shown in an open window.
    virtual void ClearOpenFlags() = 0;
};
