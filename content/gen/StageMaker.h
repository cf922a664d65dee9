// Makes one stage picture: builds the scene, tries sets of differences until the checker's
// analysis proves one fair (every change visible, in brightness too, one spot each, far apart),
// and returns the stacked picture with its spots.
#pragma once

#include <vector>

#include "content/check/DiffAnalyzer.h"
#include "content/draw/Surface.h"
#include "content/gen/SceneBuilder.h"
#include "content/story/Story.h"

namespace content::gen {

struct StagePicture {
    draw::Surface image;              // both versions stacked, kHalfWidth x 2 kHalfHeight
    std::vector<check::Spot> spots;   // in listing order
    int attempts = 0;                 // tries it took to find a fair set of differences
    std::vector<Change::Kind> kinds;  // per spot, in listing order
    std::vector<check::Box> boxes;    // per spot: the change the pixels show
    int items = 0;                    // objects in the first version, each piece of a cluster counted
    int emptyCells = 0;               // 160 x 160 cells outside sky and windows with nothing in them
    int unsupported = 0;              // objects with nothing to stand or hang on
    int offWall = 0;                  // posters and frames not on a wall
    int uniqueProps = 0;              // the theme's own designs in the picture
};

class StageMaker {
public:
    // Throws std::runtime_error naming the stage when no fair set of differences was found.
    static StagePicture Make(const Story& story, int episode, int stage);
    // Per stage of the episode: its planned number of differences and its evidence pictures.
    static std::vector<StageNeeds> NeedsOf(const Story& story, int episode);
};

}  // namespace content::gen
