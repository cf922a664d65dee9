/*
 * Works out an episode's stage page as plain values, without touching any UI.
 */
#include "menu/EpisodePage.h"

#include <cstdio>

std::string EpisodePage::NumberText(int epiNum) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", epiNum);
    return text;
}

EpisodePage EpisodePage::For(const EpisodeData& episode, int epiNum) {
    EpisodePage page;
    page.number = NumberText(epiNum);
    int slot = 0;
    for (int s = 0; s < kStages; ++s) {
        const StageData& stage = episode.stages[std::size_t(s)];
        // The s == 0 test must come before the look at stage s - 1. With stages 1 and 2 cleared, 3
        // is open and 4 locked.
        const bool isPlayable = stage.isClear || s == 0 || episode.stages[std::size_t(s - 1)].isClear;
        page.stages[std::size_t(s)] = {.isInteractable = isPlayable,
                                       .isLockShown = !isPlayable,
                                       .isClearShown = stage.isClear,
                                       .isClear = stage.isClear};
        for (const EvidenceData& evidence : stage.evidences) {
            if (slot >= kEvidenceSlots) break;
            // Points into the episode passed in, which must outlive the page.
            page.evidences[std::size_t(slot++)] = {
                .isShown = true, .isFound = stage.isClear, .evidence = &evidence};
        }
    }
    return page;
}
