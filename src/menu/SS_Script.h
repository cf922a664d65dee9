#pragma once

#include <vector>

#include "menu/IEpisodeDialogue.h"
#include "windows/ScriptDialogue.h"

class IEpisodeWindow;

// The start dialogue of an episode, played over the menu the first time the
// episode is opened, with the stage dialogue's look and timings
// (ScriptDialogue). It closes at once after the last line, saves that the
// episode's start dialogue was shown and opens the episode window. The back
// key is off while it runs.
class SS_Script : public ScriptDialogue, public IEpisodeDialogue {
public:
    void Awake() override;
    void Start() override;

    // Starts the start dialogue of episode en (1-10).
    void Load(int en) override;
    void CloseScripts() override;

    int epiNum = 0;
    // The episode window; may be null (then the dialogue just ends).
    IEpisodeWindow* episode = nullptr;

protected:
    // The episode's epiScripts: the catalogue's, not a copy.
    const std::vector<ScriptData>& Lines() const override;
};
