// The play settings of an episode's stages: time limit, number of differences (rising from
// 5 to 8 through the episode) and which stages open with the picture-change preview.
#pragma once

#include <array>

namespace content::gen {

struct StagePlan {
    std::array<int, 10> time{};     // seconds, 90..240
    std::array<int, 10> count{};    // 5..8, never falling
    std::array<bool, 10> change{};  // one or two per episode, never stage 1 (it has no stage before it)

    static StagePlan ForEpisode(int episode);
};

}  // namespace content::gen
