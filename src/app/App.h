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
    AppOptions options_;
};
