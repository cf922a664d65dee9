/*
 * Combines what the generator says about each stage with what the pixel analysis measured, and
 * turns the two into messages and a tab-separated report. ReadFacts fills a map keyed by (episode,
 * stage), and later code relies on its order: the rows of one episode sit together, and the stage
 * before is found by looking up stage - 1. Problems, Goals and Write each take that table and a
 * finished TreeReport and change neither, so they can run in any order. ChangesOf and
 * SubjectHistogram give them a shared view of the differences, and Figures condenses one stage's
 * regions for Write.
 */
#include "content/check/StageReport.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

namespace content::check {

namespace {

// Rounds to the given number of digits, so Fixed(0.856, 2) gives "0.86". A text longer than 31
// characters is cut off, not written past buf.
std::string Fixed(double v, int digits) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

}  // namespace

// Walks the spots, not the regions: regionOfSpot and tapMargin are both indexed by spot, and the
// value in regionOfSpot indexes regions. Two spots that point at one region therefore count it
// twice. Every change weighs the same in the means, so areas of 300 and 500 pixels give a meanArea
// of 400 and a minArea of 300.
StageFigures StageReport::Figures(const StageResult& stage) {
    StageFigures f;
    double area = 0, fill = 0, contrast = 0;
    f.minMargin = 1e9;
    f.minArea = 1e9;
    for (std::size_t s = 0; s < stage.report.regionOfSpot.size(); ++s) {
        const int r = stage.report.regionOfSpot[s];
        // A negative index marks a spot without a region; it has to be skipped before it is used
        // as an index.
        if (r < 0) continue;
        const Region& reg = stage.report.regions[r];
        ++f.changes;
        area += reg.changedPixels;
        fill += reg.Fill();
        contrast += reg.Contrast();
        f.minArea = std::min(f.minArea, double(reg.changedPixels));
        f.minMargin = std::min(f.minMargin, stage.report.tapMargin[s]);
    }
    // Without a matched spot the means would divide by zero and the minima would still hold 1e9.
    // The zeroed result has changes == 0, which Write tests before it adds a stage to its totals.
    if (f.changes == 0) return {};
    f.meanArea = area / f.changes;
    f.meanFill = fill / f.changes;
    f.meanContrast = contrast / f.changes;
    return f;
}

// Builds the table line by line, splitting columns on whitespace. A column in the middle therefore
// cannot be left blank: the next one would be read in its place.
SceneFactsTable StageReport::ReadFacts(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    SceneFactsTable table;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Blank and # lines are skipped after number has gone up, so the line named in an error
        // matches the file.
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        int ep = 0, st = 0;
        SceneFacts facts;
        std::string kinds;
        // These seven numbers are required; if one is absent or not a number, the whole read stops
        // with an exception.
        if (!(fields >> ep >> st >> facts.items >> facts.emptyCells >> facts.unsupported >> facts.offWall >>
              facts.themeProps)) {
            throw std::runtime_error(file.string() + ":" + std::to_string(number) + ": malformed line");
        }
        std::string subjects, view;
        int grown = 0;
        // The columns from here on are optional and the result is not tested. A line that ends
        // early leaves the remaining values empty or zero, which the later checks take as "no
        // view" or "no subjects".
        fields >> kinds >> subjects >> view >> facts.placeViews >> grown;
        std::replace(view.begin(), view.end(), '_', ' ');
        facts.view = view;
        facts.isGrown = grown != 0;
        std::istringstream list(kinds);
        for (std::string k; std::getline(list, k, ',');) {
            if (!k.empty()) facts.kinds.push_back(k);
        }
        std::istringstream subjectList(subjects);
        for (std::string k; std::getline(subjectList, k, ',');) {
            // Spaces would have split the column, so they arrive as underscores. Kinds are kept as
            // written; only the view and the subjects are converted.
            std::replace(k.begin(), k.end(), '_', ' ');
            if (!k.empty()) facts.subjects.push_back(k);
        }
        // A later line for the same stage replaces the earlier one.
        table[{ep, st}] = std::move(facts);
    }
    return table;
}

// Pairs subjects and kinds by position, so subjects {clock, evidence, stain} with kinds {removed,
// added, moved} give "clock removed" and "stain moved". A subject beyond the end of kinds keeps an
// empty kind instead of reading out of range.
std::vector<std::string> ChangesOf(const SceneFacts& sf) {
    std::vector<std::string> keys;
    for (std::size_t k = 0; k < sf.subjects.size(); ++k) {
        if (sf.subjects[k] != "evidence")
            keys.push_back(sf.subjects[k] + " " + (k < sf.kinds.size() ? sf.kinds[k] : ""));
    }
    return keys;
}

// Compares the ChangesOf keys of the two stages, so the same subject with another kind is no
// repeat. The result is empty when either stage has no row, which covers an episode's first stage.
std::vector<std::string> RepeatsOfTheStageBefore(const SceneFactsTable& facts, int episode, int stage) {
    std::vector<std::string> out;
    const auto now = facts.find({episode, stage});
    const auto before = facts.find({episode, stage - 1});
    if (now == facts.end() || before == facts.end()) return out;
    const auto earlier = ChangesOf(before->second);
    for (const auto& change : ChangesOf(now->second)) {
        if (std::find(earlier.begin(), earlier.end(), change) != earlier.end()) out.push_back(change);
    }
    return out;
}

// Counts one episode's subjects over all its rows. Evidence is counted too and is part of the
// total, so it lowers the share of the other subjects; callers leave it out when they judge
// shares.
std::vector<SubjectCount> SubjectHistogram(const SceneFactsTable& facts, int episode) {
    std::map<std::string, int> counts;
    int total = 0;
    for (const auto& [key, f] : facts) {
        if (key.first != episode) continue;
        for (const auto& subject : f.subjects) {
            ++counts[subject];
            ++total;
        }
    }
    std::vector<SubjectCount> out;
    // total cannot be zero here, since each entry in counts added at least one to it. Three clocks
    // among 20 subjects give a share of 0.15.
    for (const auto& [subject, n] : counts) out.push_back({subject, n, double(n) / total});
    // The map hands the subjects over alphabetically and the stable sort keeps that order among
    // equal counts, so the report comes out the same on each run.
    std::stable_sort(out.begin(), out.end(),
                     [](const SubjectCount& a, const SubjectCount& b) { return a.count > b.count; });
    return out;
}

// Collects messages instead of stopping at the first, in three passes: single stages, then views
// per episode, then evidence over the tree. With an empty facts table only the last pass can
// report anything.
std::vector<std::string> StageReport::Problems(const TreeReport& tree, const SceneFactsTable& facts,
                                               const DressingRules& rules) {
    std::vector<std::string> out;
    for (const auto& [key, f] : facts) {
        const std::string where =
            "episode " + std::to_string(key.first) + " stage " + std::to_string(key.second) + ": ";
        if (f.items < rules.minItems || f.items > rules.maxItems)
            out.push_back(where + std::to_string(f.items) + " items, outside " +
                          std::to_string(rules.minItems) + "-" + std::to_string(rules.maxItems));
        if (f.emptyCells > rules.maxEmptyCells)
            out.push_back(where + std::to_string(f.emptyCells) +
                          " bare 160 x 160 cells outside sky and windows");
        if (f.unsupported > 0)
            out.push_back(where + std::to_string(f.unsupported) +
                          " objects with nothing to stand or hang on");
        if (f.offWall > 0)
            out.push_back(where + std::to_string(f.offWall) + " posters or frames off the wall");
        // A change is its subject and its kind ("clock removed"): once a stage.
        const std::vector<std::string> mine = ChangesOf(f);
        // Looks for mine[k] only among the entries before it, so the first occurrence is silent
        // and each further one gets a message: three equal changes give two.
        for (std::size_t k = 0; k < mine.size(); ++k) {
            if (std::find(mine.begin(), mine.begin() + static_cast<std::ptrdiff_t>(k), mine[k]) !=
                mine.begin() + static_cast<std::ptrdiff_t>(k))
                out.push_back(where + "the same change twice (" + mine[k] + ")");
        }
    }
    // The composed views: each place has enough, each episode shows enough of them, and a stage
    // shows another than the stage before unless it grows out of it.
    std::map<int, std::set<std::string>> shown;
    // Each row with a view overwrites its episode's number, so the highest such stage decides.
    // Rows without a view enter neither map, and an episode with none is not judged on views.
    std::map<int, int> placeViews;
    for (const auto& [key, f] : facts) {
        if (f.view.empty()) continue;
        shown[key.first].insert(f.view);
        placeViews[key.first] = f.placeViews;
        // Only stage - 1 is compared. If that row is absent, the stage passes, and a view may come
        // back after a different one in between.
        const auto before = facts.find({key.first, key.second - 1});
        if (before != facts.end() && before->second.view == f.view && !f.isGrown)
            out.push_back("episode " + std::to_string(key.first) + " stage " + std::to_string(key.second) +
                          ": the same view as the stage before (" + f.view + ")");
    }
    for (const auto& [episode, views] : shown) {
        const std::string where = "episode " + std::to_string(episode) + ": ";
        if (placeViews[episode] < rules.minPlaceViews)
            out.push_back(where + "its place has " + std::to_string(placeViews[episode]) +
                          " views, fewer than " + std::to_string(rules.minPlaceViews));
        if (static_cast<int>(views.size()) < rules.minEpisodeViews)
            out.push_back(where + "its stages show " + std::to_string(views.size()) + " views, fewer than " +
                          std::to_string(rules.minEpisodeViews));
    }
    // Evidence spots are those with eviIndex above zero, and they are counted over the whole tree,
    // so one stage with low spots can be balanced by others.
    int evidence = 0, low = 0;
    for (const StageResult& s : tree.stages) {
        for (const Spot& spot : s.spots) {
            if (spot.eviIndex <= 0) continue;
            ++evidence;
            if (spot.y < 0.25) ++low;  // y counts up from the bottom of the picture
        }
    }
    // Doubling low keeps the test in whole numbers: 3 of 6 passes, 4 of 6 is reported.
    if (evidence > 0 && 2 * low > evidence)
        out.push_back(std::to_string(low) + " of " + std::to_string(evidence) +
                      " evidence spots lie in the bottom quarter of their picture (at most half may)");
    return out;
}

// Works like Problems but covers softer targets, which main prints without letting them change the
// exit code.
std::vector<std::string> StageReport::Goals(const TreeReport& tree, const SceneFactsTable& facts,
                                            const DressingRules& rules) {
    std::vector<std::string> out;
    // No subject takes more than its share of an episode's differences.
    std::map<int, int> stagesOf;
    for (const auto& [key, f] : facts) ++stagesOf[key.first];
    for (const auto& [episode, stages] : stagesOf) {
        // In a short episode a few differences already make a large share, so it is judged only
        // once it has wholeEpisode rows in the table.
        if (stages < rules.wholeEpisode) continue;
        for (const SubjectCount& c : SubjectHistogram(facts, episode)) {
            // The small tolerance keeps a share that equals the limit from being reported through
            // rounding. At a limit of 0.15, 3 of 20 passes and 4 of 20 is reported as 20%.
            if (c.subject != "evidence" && c.share > rules.maxSubjectShare + 1e-9)
                out.push_back("episode " + std::to_string(episode) + ": " + c.subject + " changes " +
                              std::to_string(c.count) + " times, " + Fixed(100 * c.share, 0) +
                              "% of its differences (at most " + Fixed(100 * rules.maxSubjectShare, 0) +
                              "%)");
        }
    }
    for (const StageResult& s : tree.stages) {
        // The top of the picture holds architecture and what hangs from it, as busy as the rest.
        if (s.edges.bottom > 0 && s.edges.Ratio() < rules.minEdgeBalance)
            out.push_back("episode " + std::to_string(s.episode) + " stage " + std::to_string(s.stage) +
                          ": the top 40% is bare (edge balance " + Fixed(s.edges.Ratio(), 2) + ", at least " +
                          Fixed(rules.minEdgeBalance, 2) + ")");
    }
    return out;
}

// Prints a row per stage while gathering totals in the same loop, then prints the summaries. The
// order of the columns here must match the header line.
void StageReport::Write(const TreeReport& tree, const SceneFactsTable& facts, std::ostream& out) {
    out << "stage\titems\tempty\tunsupported\toff_wall\ttheme_props\tkinds\tchanges\tmean_area\tmin_"
           "area\tfill\t"
           "contrast\ttap_margin\tedge_balance\n";
    std::map<std::string, int> kindTotals, kindStages;  // spots of each kind, stages with one
    int kindCount = 0, itemSum = 0, itemMin = 1 << 30, itemMax = 0, emptySum = 0, withFacts = 0;
    int unsupportedSum = 0, offWallSum = 0;
    std::vector<int> items;
    double marginMin = 1e9;
    std::vector<double> balances;
    // Sums for one stage number across the episodes; n counts the stages added, and the division
    // waits until the end.
    struct Ramp {
        double area = 0, contrast = 0;
        int n = 0;
    };
    Ramp ramp[10];
    for (const StageResult& s : tree.stages) {
        const StageFigures f = Figures(s);
        const auto it = facts.find({s.episode, s.stage});
        out << TwoDigits(s.episode) << "-" << TwoDigits(s.stage) << "\t";
        if (it != facts.end()) {
            const SceneFacts& sf = it->second;
            std::string kinds;
            for (const auto& k : sf.kinds) {
                kinds += (kinds.empty() ? "" : ",") + k;
                ++kindTotals[k];
                ++kindCount;
            }
            // Works on a sorted copy without duplicates, since kinds keeps its listing order for
            // the row. Kinds "removed,removed,added" add 2 to kindTotals for removed but 1 to
            // kindStages.
            std::vector<std::string> once = sf.kinds;
            std::sort(once.begin(), once.end());
            once.erase(std::unique(once.begin(), once.end()), once.end());
            for (const auto& k : once) ++kindStages[k];
            out << sf.items << "\t" << sf.emptyCells << "\t" << sf.unsupported << "\t" << sf.offWall << "\t"
                << sf.themeProps << "\t" << kinds << "\t";
            items.push_back(sf.items);
            unsupportedSum += sf.unsupported;
            offWallSum += sf.offWall;
            itemSum += sf.items;
            itemMin = std::min(itemMin, sf.items);
            itemMax = std::max(itemMax, sf.items);
            emptySum += sf.emptyCells;
            ++withFacts;
        } else {
            // Six dashes stand for the six facts columns, so the pixel figures stay under their
            // headings.
            out << "-\t-\t-\t-\t-\t-\t";
        }
        out << f.changes << "\t" << Fixed(f.meanArea, 0) << "\t" << Fixed(f.minArea, 0) << "\t"
            << Fixed(f.meanFill, 2) << "\t" << Fixed(f.meanContrast, 3) << "\t" << Fixed(f.minMargin, 1)
            << "\t" << Fixed(s.edges.Ratio(), 2) << "\n";
        balances.push_back(s.edges.Ratio());
        // A stage without matched changes has all-zero figures, which would pull the smallest
        // margin and the ramp means down to 0.
        if (f.changes > 0) {
            marginMin = std::min(marginMin, f.minMargin);
            if (s.stage >= 1 && s.stage <= 10) {
                // Adds the stage's mean, not its pixel sum, so each episode weighs the same
                // however many changes it has.
                ramp[s.stage - 1].area += f.meanArea;
                ramp[s.stage - 1].contrast += f.meanContrast;
                ++ramp[s.stage - 1].n;
            }
        }
    }
    out << "\n";
    if (withFacts > 0) {
        // Sorted for the median, which is the upper of the two middle values when the count is
        // even: of 80, 90, 100, 110 it is 100.
        std::sort(items.begin(), items.end());
        out << "items per picture: mean " << Fixed(double(itemSum) / withFacts, 1) << ", min " << itemMin
            << ", median " << items[items.size() / 2] << ", max " << itemMax << "\n";
        out << "empty cells: " << emptySum << " in " << withFacts << " stages\n";
        out << "objects without support: " << unsupportedSum << ", posters off the wall: " << offWallSum
            << "\n";
        out << "difference kinds:";
        for (const auto& [k, n] : kindTotals)
            out << " " << k << " " << n << " (" << Fixed(100.0 * n / std::max(1, kindCount), 0) << "%)";
        out << "\n";
        out << "stages with a kind:";
        for (const auto& [k, n] : kindStages) out << " " << k << " " << n;
        out << " (of " << withFacts << ")\n";
    }
    std::string repeats;
    int repeating = 0;
    // Runs over the facts table, not the tree. A stage counts once however many changes it
    // repeats, and only the first of them is named.
    for (const auto& [key, f] : facts) {
        const auto r = RepeatsOfTheStageBefore(facts, key.first, key.second);
        if (r.empty()) continue;
        ++repeating;
        repeats += " " + TwoDigits(key.first) + "-" + TwoDigits(key.second) + " (" + r.front() + ")";
    }
    if (!facts.empty())
        out << "stages repeating a change of the stage before (goal 0): " << repeating << repeats << "\n";
    int lastEpisode = 0;
    for (const auto& [key, f] : facts) {
        // The map keeps an episode's rows together, so remembering the last number is enough to
        // handle each episode once. f is then the episode's first row, and its placeViews is the
        // one printed below.
        if (key.first == lastEpisode) continue;
        lastEpisode = key.first;
        const auto histogram = SubjectHistogram(facts, key.first);
        // histogram.front() below needs an entry. An episode without subjects prints no views line
        // either.
        if (histogram.empty()) continue;
        out << "episode " << key.first << " subjects:";
        for (const SubjectCount& c : histogram) out << " " << c.subject << " " << c.count;
        out << " (largest share " << Fixed(100 * histogram.front().share, 0) << "%";
        for (const SubjectCount& c : histogram) {
            // Write takes no rules, so the default limit applies. Unlike in Goals, short episodes
            // are marked as well.
            if (c.share > DressingRules{}.maxSubjectShare && c.subject != "evidence")
                out << "; over the goal of " << Fixed(100 * DressingRules{}.maxSubjectShare, 0)
                    << "%: " << c.subject;
        }
        out << ")\n";
        std::set<std::string> views;
        std::string order;
        // Looks up stages in number order, so order reads as the player's sequence, while the set
        // counts a repeated view once.
        for (int stage = 1; stage <= 10; ++stage) {
            const auto it = facts.find({key.first, stage});
            if (it == facts.end() || it->second.view.empty()) continue;
            views.insert(it->second.view);
            order += std::string(order.empty() ? "" : ", ") + it->second.view +
                     (it->second.isGrown ? " (grown)" : "");
        }
        if (!views.empty())
            out << "episode " << key.first << " views: " << views.size() << " of the place's " << f.placeViews
                << ": " << order << "\n";
    }
    if (!balances.empty()) {
        // Sorting puts the smallest and largest at the ends and the median in the middle.
        std::sort(balances.begin(), balances.end());
        const auto reached =
            std::count_if(balances.begin(), balances.end(), [](double b) { return b >= kEdgeBalanceGoal; });
        out << "edge density top 40% / rest: min " << Fixed(balances.front(), 2) << ", median "
            << Fixed(balances[balances.size() / 2], 2) << ", max " << Fixed(balances.back(), 2) << "; "
            << reached << " of " << balances.size() << " pictures at the goal of "
            << Fixed(kEdgeBalanceGoal, 1) << "\n";
    }
    out << "smallest tap margin: " << Fixed(marginMin, 1) << " px\n";
    int evidence = 0, low = 0, raised = 0;
    for (const StageResult& s : tree.stages) {
        for (const Spot& spot : s.spots) {
            if (spot.eviIndex <= 0) continue;
            ++evidence;
            // Spots from 0.25 up to just under 0.5 fall in neither count, so low and raised need
            // not add up to evidence.
            low += spot.y < 0.25 ? 1 : 0;
            raised += spot.y >= 0.5 ? 1 : 0;
        }
    }
    out << "evidence spots: " << evidence << ", in the bottom quarter " << low << ", in the upper half "
        << raised << "\n";
    out << "by stage number (mean area px / contrast):";
    for (int i = 0; i < 10; ++i) {
        // A stage number without samples is left out, which also avoids dividing by zero.
        if (ramp[i].n == 0) continue;
        out << " " << i + 1 << ": " << Fixed(ramp[i].area / ramp[i].n, 0) << "/"
            << Fixed(ramp[i].contrast / ramp[i].n, 3);
    }
    out << "\n";
}

}  // namespace content::check
