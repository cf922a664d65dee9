#pragma once

#include "app/AppOptions.h"

// Runs the game: reads the settings, opens the SDL device (a window, or
// offscreen), registers the scenes, starts the first one and steps frames
// until the app quits or the frame limit is reached. Returns the exit code.
class App {
public:
    explicit App(AppOptions options) : options_(std::move(options)) {}
    int Run();

private:
    // --screenshot: every K-th frame with a pattern and --screenshot-every, else the last one.
    bool IsShotFrame(int frame, int frameLimit) const;

    AppOptions options_;
};
