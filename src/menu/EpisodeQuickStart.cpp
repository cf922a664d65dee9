/*
 * Starts an episode's next stage without a window: Open finds it from the EpisodePage states,
 * hands it to SS_Stage::SetStage, then calls ClickStage, which reads those fields.
 */
#include "menu/EpisodeQuickStart.h"

#include "data/MainData.h"
#include "menu/EpisodePage.h"
#include "menu/SS_Stage.h"

int EpisodeQuickStart::NextStage(const EpisodeData& episode, int en) {
    const EpisodePage page = EpisodePage::For(episode, en);
    // With stages 1 to 3 cleared, index 3 is the first match and 4 is returned.
    for (int i = 0; i < EpisodePage::kStages; ++i)
        if (page.stages[std::size_t(i)].isInteractable && !page.stages[std::size_t(i)].isClear) return i + 1;
    return 1;
}

void EpisodeQuickStart::Open(int en) {
    if (!stage || !stage->mainData || en < 1 || en > int(stage->mainData->episodeDatas.size())) return;
    const int sn = NextStage(stage->mainData->episodeDatas[std::size_t(en - 1)], en);
    stage->SetStage(en, sn, false);
    stage->ClickStage();
}
