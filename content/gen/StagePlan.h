// The play settings of an episode's stages: time limit, number of differences (rising from
// 5 to 8 through the episode) and which stages open with the picture-change preview.
#pragma once

#include <array>

#include "data/GameShape.h"

namespace content::gen {

struct StagePlan {
    std::array<int, game::kStageCount> time{};   // seconds, 90..240
    std::array<int, game::kStageCount> count{};  // 5..8, never falling
    std::array<bool, game::kStageCount>
        change{};  // one or two per episode, never stage 1 (it has no stage before it)

    static StagePlan ForEpisode(int episode);
};

}  // namespace content::gen
