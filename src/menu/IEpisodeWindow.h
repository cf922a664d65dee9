#pragma once

// What the episode list and the episode start dialogue ask of the episode
// window (SS_Epi), so that they build and test without it; the scene builder
// wires the real one.
class IEpisodeWindow {
public:
    virtual ~IEpisodeWindow() = default;
    // Opens the window on episode en (1-10).
    virtual void Open(int en) = 0;
    // Clears isOpen and isShowStageTutorial, so that a tap on another episode
    // replaces the one shown in an open window.
    virtual void ClearOpenFlags() = 0;
    // The stage-button tutorial shows the next time the window finishes
    // opening (set by the end of episode 1's start dialogue).
    virtual void ShowStageTutorialNext() = 0;
};
