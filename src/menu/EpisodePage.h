#pragma once

#include <array>
#include <string>

#include "data/CatalogueRecords.h"
#include "data/GameShape.h"

// What the stage page of the episode window shows for one episode's progress:
// the number text, the ten stage buttons' states and the five evidence slots.
// The episode window fills its staging panel from it.
struct EpisodePage {
    static constexpr int kStages = game::kStageCount;
    static constexpr int kEvidenceSlots = 5;

    struct StageButton {
        bool isInteractable = false;
        bool isLockShown = false;
        bool isClearShown = false;
        bool isClear = false;
    };
    struct EvidenceSlot {
        bool isShown = false;
        // The evidence of a cleared stage shows its picture; others the placeholder.
        bool isFound = false;
        const EvidenceData* evidence = nullptr;
    };

    std::string number;  // "01" ... "09", "10"
    std::array<StageButton, kStages> stages{};
    std::array<EvidenceSlot, kEvidenceSlots> evidences{};

    // Stage 1 is always playable, a later stage once the one before it is
    // cleared, and a cleared stage stays playable. The evidence slots are
    // filled in order over all stages; evidence beyond the fifth slot is not
    // shown (an episode holds at most five).
    static EpisodePage For(const EpisodeData& episode, int epiNum);
    // The episode number in two digits at least.
    static std::string NumberText(int epiNum);
};
