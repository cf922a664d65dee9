#pragma once

// What the episode list and the episode window ask of the menu tutorials
// (SS_Tutorial).
class IMenuTutorial {
public:
    virtual ~IMenuTutorial() = default;
    // The episode-list tutorial has started and not ended (isESTStart).
    virtual bool IsEpisodeListTutorialStarted() const = 0;
    // Ends it and saves that it was seen.
    virtual void ESTEnd() = 0;
    // Starts the stage-button tutorial (the episode window, when it finishes
    // opening right after episode 1's start dialogue).
    virtual void StageSelectTutorial() = 0;
    // The stage-button tutorial has started and not ended (isSSTStart).
    virtual bool IsStageTutorialStarted() const = 0;
    virtual void SSTEnd() = 0;
};
