#pragma once

namespace platform {
class Engine;
}

// A development scene for judging the backend by eye: texts in the seven
// languages wrapped in boxes, a masked sprite, a radial fill, a tweened panel
// and a button. Start it with --scene showcase.
class ShowcaseScene {
public:
    static void Build(platform::Engine& engine);
};
