#include "content/gen/StagePlan.h"

#include <algorithm>
#include <vector>

#include "content/draw/Rng.h"
#include "data/GameShape.h"

namespace content::gen {

StagePlan StagePlan::ForEpisode(int episode) {
    StagePlan plan;
    draw::Rng rng(draw::Rng::SeedOf("plan", static_cast<std::uint64_t>(episode)));
    // Three steps up from 5 to 8 at distinct stages from the second to the last.
    std::vector<int> steps;
    while (steps.size() < 3) {
        const int s = rng.Int(2, game::kStageCount);
        if (std::find(steps.begin(), steps.end(), s) == steps.end()) steps.push_back(s);
    }
    if (std::find(steps.begin(), steps.end(), game::kStageCount) == steps.end() && rng.Chance(0.5))
        steps.back() = game::kStageCount;
    for (int s = 1; s <= game::kStageCount; ++s) {
        const int up =
            static_cast<int>(std::count_if(steps.begin(), steps.end(), [&](int t) { return t <= s; }));
        plan.count[s - 1] = 5 + up;
        const int t = 100 + 10 * (s - 1) + 15 * up - (episode - 1);
        plan.time[s - 1] = std::clamp(t / 5 * 5, 90, 240);
    }
    // One or two change stages, never the first and never two in a row.
    const int changes = rng.Int(1, 2);
    int placed = 0;
    while (placed < changes) {
        const int s = rng.Int(2, game::kStageCount);
        const bool nextToOther = (s > 1 && plan.change[s - 2]) || (s < game::kStageCount && plan.change[s]);
        if (plan.change[s - 1] || nextToOther) continue;
        plan.change[s - 1] = true;
        ++placed;
    }
    return plan;
}

}  // namespace content::gen
