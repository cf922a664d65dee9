#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "app/AppOptions.h"
#include "platform/assets/Settings.h"
#include "platform/sdl/InputScript.h"

namespace platform {
class Engine;
class SdlDevice;
class SdlInput;
}  // namespace platform

// Runs the game: reads the settings, opens the SDL device (a window, or
// offscreen), registers the scenes, starts the first one and steps frames
// until the app quits or the frame limit is reached.
//
// The frame is a step of its own: Run() is Start(), RunFrame() until it
// answers false, then Finish(). A host that owns the loop (the browser's
// animation frames) calls the three itself and never blocks between frames.
class App {
public:
    explicit App(AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Everything up to the first frame; the exit code when the start failed.
    std::optional<int> Start();
    // One frame: events, one engine step, present. False once the app is done
    // (quit, frame limit reached or a fault), after which Finish() is due.
    bool RunFrame();
    // Quits the game if it still runs, lets the last saves land and closes the
    // device; the exit code.
    int Finish();
    // The desktop loop: Start, frames, Finish.
    int Run();

    platform::Engine* GetEngine() const { return engine_.get(); }
    platform::SdlDevice* GetDevice() const { return device_.get(); }
    platform::SdlInput* GetInput() const { return input_.get(); }

private:
    // --screenshot: every K-th frame with a pattern and --screenshot-every, else the last one.
    bool IsShotFrame(int frame, int frameLimit) const;
    bool StepFrame();

    AppOptions options_;
    platform::Settings settings_;
    std::optional<platform::InputScript> script_;
    std::unique_ptr<platform::Engine> engine_;
    std::unique_ptr<platform::SdlDevice> device_;
    std::unique_ptr<platform::SdlInput> input_;
    int frame_ = 0;
    int frameLimit_ = 0;
    bool isPaced_ = false;
    bool isLastShotTaken_ = false;
    bool isFinished_ = false;
    std::uint64_t last_ = 0;
    double clock_ = 0;
    int exitCode_ = 0;
};
