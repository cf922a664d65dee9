#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "platform/assets/Settings.h"
#include "platform/core/Math.h"

namespace platform {
class Engine;
}
class Encryption;

// Random input over every registered scene: taps, drags, pinches, back keys,
// bursts, edge and HUD gestures, app pause and resume, scene changes and
// restarts on several screen sizes and languages. After every frame it checks
// the invariants below; the first break stops the run with the seed and the
// event number, and the same seed replays the same run.
//
//   - the stage's pause counter is never below 0, and is 0 whenever nothing
//     holds play (no fade, window, card, preview or final flight);
//   - play is never stuck: a loaded stage takes input again within a bound;
//   - the save reads back whole at every check and every restart.
class Monkey {
public:
    struct Options {
        std::uint64_t seed = 1;
        long events = 20000;
        long eventsPerSession = 2500;  // then the app quits and starts again
        double seconds = 0;            // more than 0: stop after this long, events or not
        std::filesystem::path assets;
        std::filesystem::path settings;
        bool isVerbose = false;
    };
    struct Figures {
        long events = 0;
        long frames = 0;
        int sessions = 0;
        long sceneLoads = 0;
        long saveChecks = 0;
        long clears = 0;
        long menuFrames = 0;           // frames with the stage select showing
        long stageWindowsOpened = 0;   // windows put on a window stack, in a stage
        long menuWindowsOpened = 0;    // and in the stage select
        std::string failure;  // empty: no invariant broke
    };

    explicit Monkey(Options options);
    ~Monkey();
    Figures Run();

private:
    void StartSession();
    void EndSession();
    void OneEvent();
    void Step(int frames = 1);
    void CheckFrame();
    void CheckSave(const char* when);
    void CountWindows();
    void Fail(const std::string& what);
    platform::Vec2 RandomPoint();
    int Between(int low, int high);
    float Uniform(float low, float high);

    Options options_;
    Figures figures_;
    std::mt19937_64 random_;
    platform::Settings settings_;
    std::unique_ptr<Encryption> cipher_;  // the save's, to read it back
    std::filesystem::path dataDir_;
    std::unique_ptr<platform::Engine> engine_;
    AppOptions appOptions_;
    int width_ = 640, height_ = 960;
    int stuckFrames_ = 0;
    int unloadedFrames_ = 0;
    std::size_t openWindows_ = 0;
    bool wasClear_ = false;
    std::deque<std::string> recentLog_;
    std::vector<std::string> sceneNames_;
};
