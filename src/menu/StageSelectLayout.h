#pragma once

#include "platform/core/Math.h"

// The geometry of the episode-select screen for one canvas size, canvas
// units. The list frame shows eight of the ten entries (the arrows step it
// down at most two), so the cell height follows the height left between the
// top row and the arrows: more on tall phones, less on 3:4 screens.
struct StageSelectLayout {
    static constexpr int kShownEntries = 8;

    float topMargin = 20;       // above the hint counter
    float listTop = 100;        // from the top edge to the list frame (before the cut-out shift)
    int interval = 12;          // between two entries
    platform::Vec2 cell{0, 0};  // one episode button
    platform::Vec2 frameSize{0, 0};
    platform::Vec2 numberSize{0, 0};
    float numberFont = 30;
    platform::Vec2 thumbSize{0, 0};  // the episode's picture beside the medallion
    platform::Vec2 titleSize{0, 0};
    platform::Vec2 progressSize{0, 0};
    float titleFont = 20;
    float progressFont = 18;
    platform::Vec2 arrowSize{72, 72};
    // The quit message: between the options gear (left) and the hint counter (right).
    platform::Vec2 quitSize{328, 84};
    float arrowY = 62;  // the arrows' centres above the bottom edge

    static StageSelectLayout For(platform::Vec2 canvasSize, float unsafeHeight);
};
