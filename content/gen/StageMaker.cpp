#include "content/gen/StageMaker.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "content/check/Image.h"
#include "content/gen/SceneBuilder.h"
#include "content/gen/StagePlan.h"
#include "content/gen/StageRenderer.h"
#include "data/GameShape.h"

namespace content::gen {

namespace {

std::string Where(int ep, int st) {
    return "episode " + std::to_string(ep) + " stage " + std::to_string(st);
}

std::vector<bool> ChangeFlags(const StagePlan& plan) {
    return std::vector<bool>(plan.change.begin(), plan.change.end());
}

constexpr int kMaxAttempts = 300;

// Matches each planned change to the one region found inside its box; empty when any change
// shows as no region or as several, or a region belongs to no change. `miss` gets the box of
// the change or region that did not match.
std::optional<std::vector<check::Spot>> SpotsFor(const std::vector<Change>& changes,
                                                 const std::vector<check::Region>& regions,
                                                 check::Box& miss) {
    std::vector<check::Spot> spots;
    std::vector<bool> claimed(regions.size(), false);
    for (const Change& c : changes) {
        int found = -1;
        for (std::size_t r = 0; r < regions.size(); ++r) {
            const check::Box& b = regions[r].box;
            const bool inside =
                b.x0 >= c.box.x0 - 4 && b.y0 >= c.box.y0 - 4 && b.x1 <= c.box.x1 + 4 && b.y1 <= c.box.y1 + 4;
            if (!inside) continue;
            if (found >= 0) {
                miss = c.box;
                return std::nullopt;
            }
            found = static_cast<int>(r);
        }
        if (found < 0 || claimed[found]) {
            miss = c.box;
            return std::nullopt;
        }
        claimed[found] = true;
        const check::Box& b = regions[found].box;
        spots.push_back({b.CentreX() / kHalfWidth, 1.0 - b.CentreY() / kHalfHeight, c.eviIndex});
    }
    for (std::size_t r = 0; r < regions.size(); ++r) {
        if (!claimed[r]) {
            miss = regions[r].box;
            return std::nullopt;
        }
    }
    return spots;
}

}  // namespace

std::vector<StageNeeds> StageMaker::NeedsOf(const Story& story, int episode) {
    const StagePlan plan = StagePlan::ForEpisode(episode);
    std::vector<StageNeeds> needs(game::kStageCount);
    for (int s = 0; s < game::kStageCount; ++s) {
        needs[s].count = plan.count[s];
        for (const Evidence& ev : story.episodes[episode - 1].stages[s].evidence)
            needs[s].evidence.push_back(ev.image);
        if (static_cast<int>(needs[s].evidence.size()) > needs[s].count) {
            throw std::runtime_error(Where(episode, s + 1) + ": more evidence than differences");
        }
    }
    return needs;
}

StagePicture StageMaker::Make(const Story& story, int episode, int stage) {
    const StagePlan plan = StagePlan::ForEpisode(episode);
    const auto needs = NeedsOf(story, episode);
    Scene base = SceneBuilder::BuildBase(episode, stage, ChangeFlags(plan), needs);
    const std::vector<std::string>& evidence = needs[stage - 1].evidence;
    const check::DiffAnalyzer analyzer;
    // A stage that grows out of the one before never repeats one of its differences: nothing
    // changes again where something changed there.
    std::vector<check::Box> before;
    if (stage > 1 && plan.change[stage - 1]) before = Make(story, episode, stage - 1).boxes;
    // Why tries were thrown away, so a stage that never comes out says what stood in the way.
    int noRoom = 0, unmatched = 0;
    std::string lastProblem;
    std::vector<check::Box> avoid;
    // Places that came out unfair twice are never tried again: in a dressed scene giving them
    // back for room would only bring the same failure round.
    std::vector<check::Box> failedOnce, never;
    const auto failedAt = [&](const check::Box& b) {
        const auto same = [&](const check::Box& o) { return o.Contains(b.CentreX(), b.CentreY(), 0); };
        if (std::any_of(failedOnce.begin(), failedOnce.end(), same)) {
            if (std::none_of(never.begin(), never.end(), same)) never.push_back(b);
        } else {
            failedOnce.push_back(b);
        }
        avoid.push_back(b);
    };
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        // Half the tries gone: make room by taking away some of the small dressing.
        if (attempt == kMaxAttempts / 2 || attempt == kMaxAttempts * 3 / 4)
            base = SceneBuilder::Thinned(base);
        std::vector<check::Box> ruledOut = before;
        ruledOut.insert(ruledOut.end(), avoid.begin(), avoid.end());
        ruledOut.insert(ruledOut.end(), never.begin(), never.end());
        const auto scenes = SceneBuilder::MakeStage(base, plan.count[stage - 1], evidence, attempt, ruledOut);
        if (!scenes) {
            // Too much ruled out: give the oldest place back.
            // and only when nothing else is left, a place of the stage before.
            ++noRoom;
            if (!avoid.empty()) {
                avoid.erase(avoid.begin());
            } else if (!before.empty() && noRoom % 8 == 0) {
                before.pop_back();
            }
            continue;
        }
        draw::Surface first = StageRenderer::Render(scenes->first);
        draw::Surface second = StageRenderer::Render(scenes->second);
        const auto a = check::Image::FromSurface(first.Raw(), 0, kHalfHeight);
        const auto b = check::Image::FromSurface(second.Raw(), 0, kHalfHeight);
        check::Box miss;
        const auto spots = SpotsFor(scenes->changes, analyzer.FindRegions(a, b), miss);
        if (!spots) {
            ++unmatched;
            failedAt(miss);
            continue;
        }
        const auto report = analyzer.Check(a, b, *spots);
        if (!report.IsClean()) {
            const auto& problem = report.problems.front();
            lastProblem = problem.message;
            if (problem.spot >= 0 && problem.spot < static_cast<int>(scenes->changes.size())) {
                const Change& c = scenes->changes[problem.spot];
                lastProblem += std::string(" [") + KindName(c.kind) + " " + c.what + "]";
            }
            for (const auto& p : report.problems) {
                if (p.box.Width() > 0) failedAt(p.box);
            }
            continue;
        }
        StagePicture out{StageRenderer::Stack(first, second), *spots, attempt + 1, {}, {}, 0, 0};
        for (const Change& c : scenes->changes) out.kinds.push_back(c.kind);
        for (const int r : report.regionOfSpot) out.boxes.push_back(report.regions[r].box);
        out.items = SceneBuilder::ItemCount(scenes->first);
        // Bare cells of the dressed scene: a removal difference may bare a cell in one version.
        out.emptyCells = SceneBuilder::EmptyCells(base);
        out.unsupported =
            SceneBuilder::Unsupported(scenes->first) + SceneBuilder::Unsupported(scenes->second);
        out.offWall = SceneBuilder::OffWall(scenes->first) + SceneBuilder::OffWall(scenes->second);
        out.uniqueProps = SceneBuilder::UniqueProps(scenes->first);
        return out;
    }
    throw std::runtime_error(Where(episode, stage) + ": no fair set of " +
                             std::to_string(plan.count[stage - 1]) + " differences after " +
                             std::to_string(kMaxAttempts) + " tries (" + std::to_string(noRoom) +
                             " without room, " + std::to_string(unmatched) +
                             " with a change that did not show as planned; last problem: " +
                             (lastProblem.empty() ? "none" : lastProblem) + ")");
}

}  // namespace content::gen
