// Writes the content document (full_data.xml): prologue, episodes with their texts and
// dialogues, and each stage's time, change flag, dialogues, evidence and difference spots.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "content/check/DiffAnalyzer.h"
#include "content/gen/StagePlan.h"
#include "content/story/Story.h"
#include "data/GameShape.h"

namespace content::gen {

using StageSpots = std::array<std::array<std::vector<check::Spot>, game::kStageCount>,
                              game::kEpisodeCount>;  // [episode - 1][stage - 1]

class DocumentWriter {
public:
    // The document as text. Throws std::runtime_error naming the episode and stage when a
    // stage's spots and its evidence do not agree.
    static std::string Build(const Story& story, const std::array<StagePlan, game::kEpisodeCount>& plans,
                             const StageSpots& spots);
    // Build, then write atomically to file.
    static void Write(const Story& story, const std::array<StagePlan, game::kEpisodeCount>& plans,
                      const StageSpots& spots, const std::filesystem::path& file);

    // The screens' own texts (ui_text.xml): one <text key="ui..."> per key with the
    // attributes text_en ... text_de.
    static std::string BuildUiTexts(const Story& story);
    static void WriteUiTexts(const Story& story, const std::filesystem::path& file);
};

}  // namespace content::gen
