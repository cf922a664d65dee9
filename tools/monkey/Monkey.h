#pragma once

#include <array>
#include <bitset>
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
#include "services/ServiceSettings.h"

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
//   - the save reads back whole at every check and every restart;
//   - a window scene's touch barrier (up while a window moves or the scene
//     fades out) is never up for more than the same bound: it would take every
//     tap from the player.
//
// It also records which places it reached (Place below: each scene, each
// window and window state, each screen size and language), so a run shows
// what it covered and `--require-all` can fail a run that missed one.
class Monkey {
public:
    // Every place the soak is meant to reach, in the order of PlaceName.
    enum class Place {
        Prologue,
        Title,
        Loading,
        StageSelect,
        MainGame,
        EpisodeListScrolled,
        EpisodeDialogue,
        EpisodeWindow,
        EpisodeClearPage,
        StoryRecapScrolled,
        MenuOptions,
        LanguageWindow,
        LanguageChanged,
        EpisodeListTutorial,
        StageButtonTutorial,
        ReviewPrompt,
        QuitConfirmation,
        StageDialogue,
        StageOptions,
        HintWindow,
        EvidenceWindow,
        ClearWindow,
        OverWindow,
        FirstSize,                      // one per screen size (kSizes in Monkey.cpp)
        FirstLanguage = FirstSize + 7,  // one per language (kLanguages)
        Count = FirstLanguage + 7,
    };
    using Places = std::bitset<std::size_t(Place::Count)>;
    static std::string PlaceName(std::size_t place);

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
        long menuFrames = 0;          // frames with the stage select showing
        long stageWindowsOpened = 0;  // windows put on a window stack, in a stage
        long menuWindowsOpened = 0;   // and in the stage select
        long buttonTaps = 0;          // taps aimed at a live button
        Places reached;
        std::vector<std::string> sceneChanges;  // "from>to", each pair once, in the order first seen
        std::string failure;                    // empty: no invariant broke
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
    void NoteReached();
    void Reach(Place place) { figures_.reached.set(std::size_t(place)); }
    bool TapLiveButton();
    void Fail(const std::string& what);
    platform::Vec2 RandomPoint();
    int Between(int low, int high);
    float Uniform(float low, float high);

    Options options_;
    Figures figures_;
    std::mt19937_64 random_;
    platform::Settings settings_;
    ServiceSettings services_;            // read once with the settings
    std::unique_ptr<Encryption> cipher_;  // the save's, to read it back
    std::filesystem::path dataDir_;
    std::unique_ptr<platform::Engine> engine_;
    AppOptions appOptions_;
    int width_ = 640, height_ = 960;
    int stuckFrames_ = 0;
    int unloadedFrames_ = 0;
    int barrierFrames_ = 0;
    std::size_t openWindows_ = 0;
    bool wasClear_ = false;
    std::deque<std::string> recentLog_;
    std::vector<std::string> sceneNames_;
    std::string lastScene_;
    int sessionLanguage_ = -1;
    platform::Vec2 recapOffset_{0, 0};
    bool isRecapOffsetKnown_ = false;
};
