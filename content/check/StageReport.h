// The per-stage figures of a checked asset tree: what the scene holds (item count, empty cells
// and the kinds of its differences, as the generator wrote them down) next to what the pixels
// show (area, fill and contrast of every change and how far inside its tap area it lies), and
// the totals over all stages and per stage number, which show the difficulty ramp.
#pragma once

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "content/check/AssetChecker.h"
#include "content/check/Composition.h"

namespace content::check {

// What the generator knows of one stage's scene.
struct SceneFacts {
    int items = 0;
    int emptyCells = 0;
    int unsupported = 0;                     // objects with nothing to stand or hang on (both versions)
    int offWall = 0;                         // posters and frames not on a wall (both versions)
    int themeProps = 0;                      // the theme's own designs in the picture
    std::vector<std::string> kinds;          // per spot, in listing order
    std::vector<std::string> subjects = {};  // per spot: what kind of thing changed ("clock", "stain")
    std::string view = {};                   // the composed view it shows ("corner", "from the door")
    int placeViews = 0;                      // how many views its place has
    bool isGrown = false;                    // grows out of the stage before (the same place, changed)
};

// What a dressed stage must hold (the scene's own rules, checked on the generator's facts).
struct DressingRules {
    int minItems = 80, maxItems = 150;
    int maxEmptyCells = 0;
    // No subject takes more than this share of an episode's differences (judged on a whole
    // episode, at least this many stages).
    double maxSubjectShare = 0.15;
    int wholeEpisode = 10;
    // Every place has this many views, an episode shows this many of them, and two stages in a
    // row share one only where the second grows out of the first.
    int minPlaceViews = 6, minEpisodeViews = 5;
    // The top 40% of every picture at least this busy, against the rest (MeasureEdges).
    double minEdgeBalance = kEdgeBalanceGoal;
};

// How often each subject changes in an episode, most first, and its share of the episode.
struct SubjectCount {
    std::string subject;
    int count = 0;
    double share = 0;
};

using SceneFactsTable = std::map<std::pair<int, int>, SceneFacts>;  // by (episode, stage)

std::vector<SubjectCount> SubjectHistogram(const SceneFactsTable& facts, int episode);
// "clock removed", ...: the changes of a stage (subject and kind), evidence aside.
std::vector<std::string> ChangesOf(const SceneFacts& facts);
// The changes of a stage that the stage before made too (the generator avoids them; the
// report counts them).
std::vector<std::string> RepeatsOfTheStageBefore(const SceneFactsTable& facts, int episode, int stage);

// What the pixels show of one stage's changes.
struct StageFigures {
    int changes = 0;
    double meanArea = 0;  // changed pixels per change
    double minArea = 0;
    double meanFill = 0;      // share of its box a change fills
    double meanContrast = 0;  // mean brightness change, 0..1
    double minMargin = 0;     // px inside the tap area, worst spot
};

class StageReport {
public:
    static StageFigures Figures(const StageResult& stage);
    // Reads the generator's table ("episode stage items empty_cells unsupported off_wall
    // theme_props kinds [subjects [view place_views grown]]", tab-separated, kinds and subjects
    // comma-separated, an underscore for a space in a subject). Throws std::runtime_error naming the file and
    // line when it is malformed.
    static SceneFactsTable ReadFacts(const std::filesystem::path& file);
    // Every broken rule, one message each naming the stage: too few or too many items, a bare
    // cell, an object with no support, a poster off the wall, the same change (subject and kind:
    // "clock removed") twice in a stage (evidence aside: the story places it), the view of the
    // stage before again (unless it grows out of it); per episode, a place with too few views
    // or too few of them shown;
    // and over the whole tree, more than half of the evidence spots in the bottom quarter of
    // the picture.
    static std::vector<std::string> Problems(const TreeReport& tree, const SceneFactsTable& facts,
                                             const DressingRules& rules = {});
    // The goals not yet reached, one message each: a subject over its share of a whole
    // episode, a picture whose top 40% is much barer than the rest. Reported, not failed.
    static std::vector<std::string> Goals(const TreeReport& tree, const SceneFactsTable& facts,
                                          const DressingRules& rules = {});
    // One line per stage, then the totals.
    static void Write(const TreeReport& tree, const SceneFactsTable& facts, std::ostream& out);
};

}  // namespace content::check
