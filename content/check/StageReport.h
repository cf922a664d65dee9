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

namespace content::check {

// What the generator knows of one stage's scene.
struct SceneFacts {
    int items = 0;
    int emptyCells = 0;
    std::vector<std::string> kinds;  // per spot, in listing order
};

using SceneFactsTable = std::map<std::pair<int, int>, SceneFacts>;  // by (episode, stage)

// What the pixels show of one stage's changes.
struct StageFigures {
    int changes = 0;
    double meanArea = 0;      // changed pixels per change
    double minArea = 0;
    double meanFill = 0;      // share of its box a change fills
    double meanContrast = 0;  // mean brightness change, 0..1
    double minMargin = 0;     // px inside the tap area, worst spot
};

class StageReport {
public:
    static StageFigures Figures(const StageResult& stage);
    // Reads the generator's table ("episode stage items empty_cells kinds", tab-separated, kinds
    // comma-separated). Throws std::runtime_error naming the file and line when it is malformed.
    static SceneFactsTable ReadFacts(const std::filesystem::path& file);
    // One line per stage, then the totals.
    static void Write(const TreeReport& tree, const SceneFactsTable& facts, std::ostream& out);
};

}  // namespace content::check
