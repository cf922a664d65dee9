// Builds the scenes of the stages: the base scene of each stage (a change-flagged stage grows
// out of the scene before it: same place and objects, later in the night, some things moved),
// and the two versions of a stage with their differences, each a whole object that was
// removed, added, recoloured, resized, moved or mirrored.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/check/DiffAnalyzer.h"
#include "content/gen/Scene.h"

namespace content::gen {

struct Change {
    enum class Kind { Removed, Added, Recoloured, Resized, Moved, Mirrored, Evidence };
    Kind kind = Kind::Removed;
    check::Box box;    // where the change can show, drawing margins included
    int eviIndex = 0;  // 1-based evidence index, 0 for an ordinary difference
};

struct StageScenes {
    Scene first, second;
    std::vector<Change> changes;  // in the order the spots are listed
};

// What a stage must make room for: its number of differences and its evidence pieces.
struct StageNeeds {
    int count = 5;
    std::vector<std::string> evidence;
};

// Smallest gap between two differences, box to box (so centres are at least as far apart).
inline constexpr int kMinSpotGap = 120;

class SceneBuilder {
public:
    // The base scene of a stage; changeFlags[s - 1] tells whether stage s grows out of s - 1.
    // A layout without room for needs[s - 1] is laid out again from the next seed, so every
    // stage can hold its differences at the required distance.
    static Scene BuildBase(int episode, int stage, const std::vector<bool>& changeFlags,
                           const std::vector<StageNeeds>& needs);

    // One try at the two versions with `count` differences, of which the first
    // evidence.size() (in evidence order) reveal the evidence pieces. Differences are placed
    // at least kMinSpotGap apart. Empty when this try found no room.
    static std::optional<StageScenes> MakeStage(const Scene& base, int count,
                                                const std::vector<std::string>& evidence,
                                                std::uint64_t attempt);

    // Drawing order of a scene's objects (layer, then from back to front).
    static std::vector<std::size_t> DrawOrder(const Scene& scene);

private:
    static Scene BuildFresh(int episode, int stage, int variant);
    static Scene Evolve(const Scene& previous, int stage, int variant);
    static bool HasRoom(const Scene& scene, const StageNeeds& needs);
};

}  // namespace content::gen
