// Draws a scene (set, objects, atmosphere) into one version of a stage picture, and stacks the
// two versions into the stage image the game cuts in half.
#pragma once

#include "content/draw/Surface.h"
#include "content/gen/Scene.h"

namespace content::gen {

class StageRenderer {
public:
    // A kHalfWidth x kHalfHeight picture of the scene.
    static draw::Surface Render(const Scene& scene);
    // The stage image: first above second, each half kHalfWidth x kHalfHeight.
    static draw::Surface Stack(const draw::Surface& first, const draw::Surface& second);
};

}  // namespace content::gen
