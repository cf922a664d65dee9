#include "content/gen/StageMaker.h"

#include <algorithm>
#include <map>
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
// The checker's share: no subject over 15% of an episode's differences.
constexpr double kMostSubjectShare = 0.15;
// Makes of a stage that keep to the ramp's shares of whole and part changes; later ones (a stage
// that found no fair set) give the ramp up before the rules.
constexpr int kStrictRampMakes = 3;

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
    std::optional<StagePicture> last;
    MakeEpisode(story, episode, stage, [&](int, StagePicture& picture) { last = std::move(picture); });
    return std::move(*last);
}

namespace {

StageTrace TraceOf(const StagePicture& picture) {
    return {picture.subjects, picture.kinds, picture.boxes, picture.base};
}

}  // namespace

void StageMaker::MakeEpisode(const Story& story, int episode, int last,
                             const std::function<void(int stage, StagePicture&)>& done) {
    // A stage is handed on only once the next one came out: when a stage finds no fair set
    // after what the stage before changed, the stage before is made again with other changes
    // (none it made before), which leaves those to this stage, and this stage tried once more
    // from another layout.
    constexpr int kRemakes = 6;
    std::optional<StagePicture> pending;  // the stage before, not yet handed on
    std::optional<StageTrace> beforePending;
    // No subject takes more than its share of the episode's differences: once it has, later
    // stages change other things.
    const StagePlan plan = StagePlan::ForEpisode(episode);
    int total = 0;
    for (int count : plan.count) total += count;
    const int most = static_cast<int>(kMostSubjectShare * total);
    std::map<std::string, int> uses;  // of the stages handed on
    const auto handOn = [&](int stage, StagePicture& picture) {
        for (const std::string& subject : picture.subjects) ++uses[subject];
        done(stage, picture);
    };
    // Subjects that could pass their share with the stage before and one stage more (a stage
    // may change two things of one subject in two ways).
    const auto saturatedWith = [&](const std::optional<StagePicture>& before) {
        std::map<std::string, int> n = uses;
        if (before) {
            for (const std::string& subject : before->subjects) ++n[subject];
        }
        std::vector<std::string> out;
        for (const auto& [subject, count] : n) {
            if (subject != "evidence" && count >= most) out.push_back(subject);
        }
        return out;
    };
    for (int stage = 1; stage <= last; ++stage) {
        std::optional<StagePicture> picture;
        std::vector<std::string> spent;  // changes the stage before made in earlier makes
        for (int remake = 0;; ++remake) {
            try {
                const std::optional<StageTrace> previous =
                    pending ? std::optional(TraceOf(*pending)) : std::nullopt;
                // The last try lets a subject pass its share rather than fail the stage (the
                // checker reports the shares).
                // and the very last one lets it repeat a change of the stage before (the checker
                // counts those).
                const bool lastTry = remake > kRemakes;
                const bool lastResort = remake > kRemakes + 1;
                std::optional<StageTrace> trace = previous;
                if (trace && lastResort) trace->subjects.clear(), trace->kinds.clear();
                picture = MakeAfter(story, episode, stage, trace ? &*trace : nullptr, remake,
                                    lastTry ? std::vector<std::string>{} : saturatedWith(pending));
                break;
            } catch (const std::runtime_error&) {
                if (!pending || remake > kRemakes + 1) throw;
                if (remake >= kRemakes) continue;
                if (spent.empty()) spent = saturatedWith(std::nullopt);
                for (std::size_t k = 0; k < pending->subjects.size(); ++k) {
                    if (pending->subjects[k] != "evidence")
                        spent.push_back(ChangeKey(pending->subjects[k], pending->kinds[k]));
                }
                try {
                    pending = MakeAfter(story, episode, stage - 1, beforePending ? &*beforePending : nullptr,
                                        remake + 1, spent);
                } catch (const std::runtime_error&) {
                    remake = kRemakes;  // the stage before has no other way: try this one a last time
                }
            }
        }
        if (pending) {
            beforePending = TraceOf(*pending);
            handOn(stage - 1, *pending);
        }
        pending = std::move(picture);
    }
    if (pending) handOn(last, *pending);
}

StagePicture StageMaker::MakeAfter(const Story& story, int episode, int stage, const StageTrace* previous,
                                   int salt, const std::vector<std::string>& alsoBanned) {
    const StagePlan plan = StagePlan::ForEpisode(episode);
    const auto needs = NeedsOf(story, episode);
    const std::vector<std::string>& evidence = needs[stage - 1].evidence;
    const check::DiffAnalyzer analyzer;
    // A stage that grows out of the one before never repeats one of its differences: nothing
    // changes again where something changed there. And no stage makes a change the stage
    // before it made (a clock taken away, a lamp shade swapped).
    std::vector<check::Box> before;
    std::vector<std::string> bannedSubjects = alsoBanned;
    if (previous) {
        if (plan.change[stage - 1]) before = previous->boxes;
        for (std::size_t k = 0; k < previous->subjects.size() && k < previous->kinds.size(); ++k) {
            if (previous->subjects[k] != "evidence")
                bannedSubjects.push_back(ChangeKey(previous->subjects[k], previous->kinds[k]));
        }
    }
    Scene base = SceneBuilder::BuildAfter(episode, stage, ChangeFlags(plan), needs,
                                          previous ? &previous->base : nullptr, bannedSubjects, salt * 5);
    const Scene unthinned = base;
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
        const auto scenes = SceneBuilder::MakeStage(base, plan.count[stage - 1], evidence,
                                                    static_cast<std::uint64_t>(attempt + salt * kMaxAttempts),
                                                    ruledOut, bannedSubjects, salt <= kStrictRampMakes);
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
        StagePicture out{
            StageRenderer::Stack(first, second), *spots, attempt + 1, {}, {}, {}, 0, 0, 0, 0, 0, {}};
        out.base = unthinned;
        for (const Change& c : scenes->changes) {
            out.kinds.push_back(c.kind);
            out.subjects.push_back(c.subject);
        }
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
