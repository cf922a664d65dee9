#include "art/Art.h"

#include <stdexcept>

#include "art/ArtCatalog.h"
#include "art/ArtJob.h"

namespace content {

void GenerateArt(const content::Story& story, const std::filesystem::path& out, unsigned jobs) {
    std::vector<art::ArtJob> list;
    art::AddStoryJobs(story, list);
    art::AddUiJobs(list);
    art::AddSceneJobs(list);
    art::AddPrologueJobs(list);
    art::RunArtJobs(list, out, jobs == 0 ? 1 : jobs);
}

}  // namespace content
