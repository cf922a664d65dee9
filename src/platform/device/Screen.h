#pragma once

#include "platform/core/Math.h"

namespace platform {

// The screen in pixels (origin bottom-left, y up) and its safe area, as the
// backend reports them. Tests set them directly.
struct Screen {
    int width = 640;
    int height = 960;
    RectInt safeArea{0, 0, 640, 960};

    // Screen height minus safe-area height, in pixels: what a cut-out takes.
    int UnsafeHeight() const { return height - safeArea.height; }
    void SetSize(int w, int h, int safeTop = 0) {
        width = w;
        height = h;
        safeArea = {0, 0, w, h - safeTop};
    }
};

}  // namespace platform
