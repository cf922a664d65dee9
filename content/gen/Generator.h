// The content generator: draws every stage picture, writes the content document and runs the
// art and sound generators, on a pool of threads. Output is the same bytes on every run.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "content/story/Story.h"

namespace content::gen {

struct GeneratorOptions {
    std::filesystem::path out;
    std::filesystem::path story;
    unsigned jobs = 1;
    std::optional<int> only;  // draw the stage pictures of this episode only (no document, no art)
    // Where to write the scene facts of every stage (items, empty cells, kinds of difference)
    // for the checker's report; none when empty. Kept outside the asset tree.
    std::filesystem::path facts;
};

class Generator {
public:
    // The whole run. Throws std::runtime_error (or StoryError) with a message naming the file,
    // episode and stage that failed.
    static void Run(const GeneratorOptions& options);

    // Textures/Epi_ee/img_ep_ee_st_ss.png under the asset root.
    static std::filesystem::path StagePath(const std::filesystem::path& root, int episode, int stage);
};

}  // namespace content::gen
