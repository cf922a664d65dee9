#pragma once

#include "data/CatalogueRecords.h"
#include "menu/IEpisodeWindow.h"
#include "platform/core/Behaviour.h"

class SS_Stage;

// Until the episode window (SS_Epi) is built, a tap on an open episode starts
// the stage the player is up to in it, through the stage button's fade, so the
// game can be played from the title onwards. The scene builder replaces it
// with the episode window once that exists.
class EpisodeQuickStart : public platform::Behaviour, public IEpisodeWindow {
public:
    void Open(int en) override;
    void ClearOpenFlags() override {}
    void ShowStageTutorialNext() override {}

    // The first stage of the episode that is playable and not cleared; stage 1
    // once all ten are cleared.
    static int NextStage(const EpisodeData& episode, int en);

    SS_Stage* stage = nullptr;
};
