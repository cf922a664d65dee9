#pragma once

// What the episode list asks of the episode start dialogue (SS_Script), which
// opens the episode window when it ends.
class IEpisodeDialogue {
public:
    virtual ~IEpisodeDialogue() = default;
    virtual void Load(int en) = 0;
};
