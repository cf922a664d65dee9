// Checks every stage of a generated asset tree: reads the content document, loads each stage
// picture, compares its two halves and matches the changes against the listed spots. Also
// checks the document's own references that a stage depends on (evidence indices, pictures).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "content/check/Composition.h"
#include "content/check/DiffAnalyzer.h"

namespace content::check {

struct StageResult {
    int episode = 0, stage = 0;
    std::vector<Spot> spots;
    PairReport report;
    std::vector<std::string> errors;  // each already names the episode and stage
    EdgeBalance edges;                // of the first version
};

struct TreeReport {
    std::vector<StageResult> stages;
    std::vector<std::string> errors;  // every error of every stage, in stage order
    int spotCount = 0;
    int regionCount = 0;
};

class AssetChecker {
public:
    explicit AssetChecker(std::filesystem::path assets, AnalyzerSettings settings = {});

    // Checks all stages on `jobs` threads; writes one overlay PNG per stage into overlays when
    // given. Throws std::runtime_error when the document itself cannot be read.
    TreeReport Run(unsigned jobs, const std::optional<std::filesystem::path>& overlays) const;

    // Draws the stage picture with every change boxed (teal when matched, red when not) and
    // every spot ringed and numbered, at half size, and writes it to file.
    static void WriteOverlay(const std::filesystem::path& picture, const std::vector<Spot>& spots,
                             const PairReport& report, const std::filesystem::path& file);

private:
    std::filesystem::path assets_;
    DiffAnalyzer analyzer_;
};

// "01".."10": the two-digit episode and stage numbers of the picture names.
std::string TwoDigits(int n);
// Textures/Epi_ee/img_ep_ee_st_ss.png under the asset root: where a stage's picture is.
std::filesystem::path StagePicturePath(const std::filesystem::path& root, int episode, int stage);

}  // namespace content::check
