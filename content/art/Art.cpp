#include "art/Art.h"

#include <stdexcept>

#include "art/ArtCatalog.h"
#include "art/ArtJob.h"

// The logo's font is looked up through fontconfig, which keeps a few allocations of its own for
// the life of the process. Leak checking in sanitizer builds would fail the generator on them,
// so they are listed here as known; our own allocations are still checked.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

namespace content {

void GenerateArt(const content::Story& story, const std::filesystem::path& out, unsigned jobs) {
    std::vector<art::ArtJob> list;
    art::AddStoryJobs(story, list);
    art::AddUiJobs(list);
    art::AddWindowJobs(list);
    art::AddSceneJobs(list);
    art::AddPrologueJobs(list);
    art::RunArtJobs(list, out, jobs == 0 ? 1 : jobs);
}

}  // namespace content
