// Makes one stage picture: builds the scene, tries sets of differences until the checker's
// analysis proves one fair (every change visible, in brightness too, one spot each, far apart),
// and returns the stacked picture with its spots.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/check/DiffAnalyzer.h"
#include "content/draw/Surface.h"
#include "content/gen/SceneBuilder.h"
#include "content/story/Story.h"

namespace content::gen {

struct StagePicture {
    draw::Surface image;                // both versions stacked, kHalfWidth x 2 kHalfHeight
    std::vector<check::Spot> spots;     // in listing order
    int attempts = 0;                   // tries it took to find a fair set of differences
    std::vector<Change::Kind> kinds;    // per spot, in listing order
    std::vector<std::string> subjects;  // per spot: what kind of thing changed (Change::subject)
    std::vector<check::Box> boxes;      // per spot: the change the pixels show
    int items = 0;                      // objects in the first version, each piece of a cluster counted
    int emptyCells = 0;                 // 160 x 160 cells outside sky and windows with nothing in them
    int unsupported = 0;                // objects with nothing to stand or hang on
    int offWall = 0;                    // posters and frames not on a wall
    int uniqueProps = 0;                // the theme's own designs in the picture
    Scene base;                         // the scene before its differences
};

// What the next stage needs to know of the one before it.
struct StageTrace {
    std::vector<std::string> subjects;
    std::vector<Change::Kind> kinds;
    std::vector<check::Box> boxes;
    Scene base;  // a change-flagged stage grows out of it
};

class StageMaker {
public:
    // Throws std::runtime_error naming the stage when no fair set of differences was found.
    // A stage depends on the one before it (it changes no subject that one changed, and a
    // change-flagged stage nothing where it changed), so this makes the stages before it too.
    static StagePicture Make(const Story& story, int episode, int stage);
    // Stages 1..last of an episode, in order, each handed to `done` as it is made.
    static void MakeEpisode(const Story& story, int episode, int last,
                            const std::function<void(int stage, StagePicture&)>& done);
    // One stage after the stage before it (nullptr for the first); another salt makes it from
    // other tries, and none of the changes in alsoBanned (ChangeKey) is made.
    static StagePicture MakeAfter(const Story& story, int episode, int stage, const StageTrace* previous,
                                  int salt = 0, const std::vector<std::string>& alsoBanned = {});
    // Per stage of the episode: its planned number of differences and its evidence pictures.
    static std::vector<StageNeeds> NeedsOf(const Story& story, int episode);
};

}  // namespace content::gen
