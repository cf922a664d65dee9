// Builds the scenes of the stages: the base scene of each stage (a change-flagged stage grows
// out of the scene before it: same place and objects, later in the night, some things moved),
// and the two versions of a stage with their differences: a whole object that was removed,
// added, recoloured, resized, moved or mirrored, or one part of an object that changed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/check/DiffAnalyzer.h"
#include "content/gen/Scene.h"

namespace content::gen {

struct Change {
    // Backdrop: a detail of the set itself (SetMark), not of an object.
    enum class Kind { Removed, Added, Recoloured, Resized, Moved, Mirrored, Evidence, Part, Backdrop };
    static constexpr int kKindCount = 9;
    Kind kind = Kind::Removed;
    check::Box box;    // where the change can show, drawing margins included
    int eviIndex = 0;  // 1-based evidence index, 0 for an ordinary difference
    std::string what;  // the object (and part) changed, for the stage report
    // What a player would call the thing changed ("clock", "poster", "lamp shade", "stain"): a
    // stage makes one change of each kind on a subject at most (ChangeKey), two stages in a row
    // never the same one, and no subject takes much of an episode.
    std::string subject = {};
};

// The subject of a change of this object: close relatives share one (every clock is "clock").
std::string SubjectOf(const Prop& prop);
// "clock removed": the same change of the same kind of thing, which two stages in a row never
// make.
std::string ChangeKey(const std::string& subject, Change::Kind kind);

// "removed", "part", ...: how the stage report names a kind of difference.
const char* KindName(Change::Kind kind);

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
    // The same after the stage before was made: a change-flagged stage grows out of `previous`
    // (that stage's base), and the layout must have room without the changes in `banned`
    // (ChangeKey of what the stage before changed). Layouts are tried from firstVariant on.
    static Scene BuildAfter(int episode, int stage, const std::vector<bool>& changeFlags,
                            const std::vector<StageNeeds>& needs, const Scene* previous,
                            const std::vector<std::string>& banned, int firstVariant);

    // One try at the two versions with `count` differences, of which the first
    // evidence.size() (in evidence order) reveal the evidence pieces. Differences are placed
    // at least kMinSpotGap apart. Empty when this try found no room.
    // Changes whose box holds the centre of one of `avoid` are left out: a try that came out
    // unfair there tells the next one to pick something else. No change named in
    // `bannedSubjects` (a ChangeKey, or a whole subject) is made, and no change twice in the stage.
    // strictRamp holds early stages to mostly whole things and late ones to mostly parts.
    static std::optional<StageScenes> MakeStage(const Scene& base, int count,
                                                const std::vector<std::string>& evidence,
                                                std::uint64_t attempt,
                                                const std::vector<check::Box>& avoid = {},
                                                const std::vector<std::string>& bannedSubjects = {},
                                                bool strictRamp = true);

    // Whether a stage carries a difference of the set itself; more likely late in an episode.
    // Fixed by the place and the stage, whatever the try.
    static bool WantsBackdropChange(const Scene& base);
    // The set marks a player could find on this scene: on the set's own windows, sky, walls
    // and floor, in the playable part of the picture, far enough from `taken`, and with no
    // object in front of them.
    static std::vector<SetMark> BackdropOptions(const Scene& base, const std::vector<check::Box>& taken,
                                                std::uint64_t attempt);

    // The scene with every other heap and row of goods taken away: room for a stage whose
    // differences find no fair place in the full dressing.
    static Scene Thinned(const Scene& scene);

    // Drawing order of a scene's objects (layer, then from back to front).
    static std::vector<std::size_t> DrawOrder(const Scene& scene);

    // The things a player can name in the scene: each object, each piece of a cluster.
    static int ItemCount(const Scene& scene);
    // 160 x 160 cells of the picture, outside open sky and windows, that no object reaches into.
    static int EmptyCells(const Scene& scene);
    // Objects whose support is missing: a floor object above the floor line, a wall object on
    // open sky or glass, a thing on a top whose carrier is gone or elsewhere, a boat off the water.
    static int Unsupported(const Scene& scene);
    // Posters, frames and boards that are not on a wall (on tent canvas, sky or glass).
    static int OffWall(const Scene& scene);
    // How many of the theme's own designs the scene shows.
    static int UniqueProps(const Scene& scene);

private:
    // `view`: the composed view to show (nullptr: the stage's own, Theme::ShotFor).
    static Scene BuildFresh(int episode, int stage, int variant, const Shot* view = nullptr);
    static Scene Evolve(const Scene& previous, int stage, int variant);
    static bool HasRoom(const Scene& scene, const StageNeeds& needs, const std::vector<std::string>& banned);
};

}  // namespace content::gen
