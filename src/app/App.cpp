/*
 * Turns the parsed options and the settings file into a running game and tears it down again.
 * Start() builds things in dependency order: settings and input script, engine, device, input,
 * scenes, then game state where the first scene needs it. RunFrame() wraps StepFrame(), which
 * picks the time step, feeds the script, steps the engine and handles screenshots, and it turns an
 * exception into exit code 1. Finish() quits the engine, flushes the services and releases the
 * engine before the device. The frame counter, clock and finished flag carry the state from one
 * call to the next.
 */
#include "app/App.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/GameBoot.h"
#include "app/GameInfo.h"
#include "app/SceneRegistry.h"
#include "data/GameShape.h"
#include "platform/assets/Assets.h"
#include "platform/assets/Settings.h"
#include "platform/core/Engine.h"
#include "platform/core/Trace.h"
#include "platform/device/Audio.h"
#include "platform/device/DeviceInfo.h"
#include "platform/sdl/InputScript.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "platform/sdl/SdlInput.h"
#include "platform/services/ServiceHost.h"
#include "services/ServiceSettings.h"

#ifndef SL_DEFAULT_ASSETS
// Both fallbacks apply only when the build defines no path, and being relative they depend on the
// working directory.
#define SL_DEFAULT_ASSETS "assets"
#endif
#ifndef SL_DEFAULT_SETTINGS
#define SL_DEFAULT_SETTINGS "config/second-look.ini"
#endif

namespace {

// The step in seconds for offscreen frames and a window's first frame; it also sets the pacing
// target and turns a script's length into frames.
constexpr double kFixedStep = 1.0 / 60.0;
constexpr double kLongestStep = 0.1;  // a stall (debugger, drag of the window) is not a jump in game time

void Fail(const std::string& message) {
    std::fprintf(stderr, "second-look: %s\n", message.c_str());
}

// Starts from the default fonts and replaces only the families the settings name. The bold and
// regular variants are read only when their family's main key is present.
platform::TtfFontFiles FontsFrom(const platform::Settings& settings) {
    platform::TtfFontFiles fonts = platform::TtfFontFiles::Defaults();
    if (auto sans = settings.Find("fonts", "sans")) {
        fonts.regular = *sans;
        // The bold face sits beside the regular one unless named.
        std::string bold = *sans;
        // "Sans-Regular.ttf" becomes "Sans-Bold.ttf"; 7 is the length of "Regular". A path without
        // that word stays as it is, so bold then uses the regular file.
        if (auto at = bold.find("Regular"); at != std::string::npos) bold.replace(at, 7, "Bold");
        // A derived bold file that does not exist falls back to the regular face, so a guessed
        // path is never handed on.
        fonts.bold = settings.Get("fonts", "sans_bold", std::filesystem::exists(bold) ? bold : *sans);
    }
    // Here the main key names the bold face, and the regular one borrows it unless it has a key of
    // its own.
    if (auto serif = settings.Find("fonts", "serif")) {
        fonts.serifBold = *serif;
        fonts.serif = settings.Get("fonts", "serif_regular", *serif);
    }
    return fonts;
}

}  // namespace

// Frames count from 1, so a pattern with every 10 gives frames 10, 20, 30. Without a pattern the
// frame must equal the limit, and a window with no limit (0) never matches.
bool App::IsShotFrame(int frame, int frameLimit) const {
    if (options_.screenshot.empty()) return false;
    if (options_.IsScreenshotPattern() && options_.screenshotEvery > 0)
        return frame % options_.screenshotEvery == 0;
    return frame == frameLimit;
}

App::App(AppOptions options) : options_(std::move(options)) {}

// These resets matter when the app is dropped without Finish(), after which the pointers are
// already empty. Left to themselves, the members would go in reverse order of declaration, the
// device before the engine.
App::~App() {
    // The engine's textures live on the device: the engine goes first.
    engine_.reset();
    input_.reset();
    device_.reset();
}

// Returns 2 for bad settings, a bad script, failed game preparation or an unknown scene, and 1
// when the device cannot open. A first scene that fails to load is different: it returns nothing
// and leaves the code to Finish().
std::optional<int> App::Start() {
    // Settings first: a broken file stops the start with its name and line.
    std::string settingsPath = options_.settingsFile.empty() ? SL_DEFAULT_SETTINGS : options_.settingsFile;
    ServiceSettings services;
    try {
        settings_ = platform::Settings::LoadFile(settingsPath);
        services = ServiceSettings::Load(settings_);
    } catch (const std::exception& e) {
        Fail(e.what());
        return 2;
    }

    // Read before any window opens, so a broken script ends the start early.
    if (!options_.inputScript.empty()) {
        try {
            script_ = platform::InputScript::Load(options_.inputScript);
        } catch (const std::exception& e) {
            Fail(e.what());
            return 2;
        }
    }

#ifdef __EMSCRIPTEN__
    // A page without cross-origin isolation has no threads: the pool runs its
    // jobs on the main thread, a slice each frame.
    engine_ = std::make_unique<platform::Engine>(0u);
#else
    engine_ = std::make_unique<platform::Engine>();
#endif
    engine_->SetTraceEnabled(options_.isTrace);
    platform::Engine* enginePtr = engine_.get();
    // The sink holds the engine as a plain pointer and must not be called after the engine is
    // gone.
    engine_->GetLog().SetSink([enginePtr](platform::LogLevel level, std::string_view message) {
        constexpr std::string_view kLoaded = "scene loaded: ";
        // "scene loaded: Title" is traced as "scene Title", and the message still goes to stderr
        // below.
        if (message.starts_with(kLoaded))
            platform::Trace(*enginePtr, "scene " + std::string(message.substr(kLoaded.size())));
        const char* tag = level == platform::LogLevel::Info      ? "info"
                          : level == platform::LogLevel::Warning ? "warning"
                                                                 : "error";
        // A string_view need not end in a null, so the length is passed along with the pointer.
        std::fprintf(stderr, "[%s] %.*s\n", tag, int(message.size()), message.data());
    });
    platform::Engine& engine = *engine_;
    engine.GetLog().Info(std::string(GameInfo::Name()) + " " + std::string(GameInfo::Version()));
    platform::Trace(engine, "engine ready");

    std::string assets = options_.assetsDir.empty() ? SL_DEFAULT_ASSETS : options_.assetsDir;
    engine.GetAssets().SetRoot(assets);
    // Pictures come from the game's own asset tree only.
    engine.GetAssets().SetImageDecoder(
        std::make_shared<platform::SdlImageDecoder>(platform::SdlImageDecoder::Checks::kSkipChecksums));

    platform::SdlDeviceOptions deviceOptions;
    deviceOptions.isOffscreen = options_.isOffscreen;
    deviceOptions.width = options_.width;
    deviceOptions.height = options_.height;
    deviceOptions.isFullscreen = options_.isFullscreen;
    deviceOptions.title = std::string(GameInfo::Name());
    deviceOptions.fonts = FontsFrom(settings_);
    try {
        device_ = std::make_unique<platform::SdlDevice>(deviceOptions, engine.GetLog());
    } catch (const std::exception& e) {
        Fail(std::string(e.what()) + (options_.isOffscreen ? "" : " (no display? try --offscreen)"));
        return 1;
    }
    platform::SdlDevice& device = *device_;
    // The engine gets a plain pointer while device_ keeps ownership, so the device has to outlive
    // the engine.
    engine.SetDevice(device_.get());
    input_ = std::make_unique<platform::SdlInput>(engine, device, options_.safeTop);

    std::string language = options_.language;
    // With no language asked for, the system's is used if the game has it, else English.
    if (language.empty()) {
        language = AppOptions::NormalizeLanguage(GameBoot::MakeDeviceInfo(engine.GetLog())->SystemLanguage())
                       .value_or("en");
    }
    device.TextLayoutImpl().SetLanguage(language);
    // Not fatal: the error is logged and the start goes on without texts.
    if (!device.TextLayoutImpl().IsUsable())
        engine.GetLog().Error("text: no usable font; texts will not show");

    platform::Trace(engine, "fonts and text ready");
    SceneRegistry::RegisterAll(engine, options_);
    // Without options the game starts as a player meets it, in its first
    // scene. --stage and --scene start further on (development and tests).
    const bool isStageStart = options_.stageEpisode > 0 || options_.scene == game::scenes::kMainGame;
    // A stage start wins over the scene name, and --scene with the main game's name counts as one
    // too.
    std::string start = isStageStart             ? std::string(game::scenes::kMainGame)
                        : options_.scene.empty() ? SceneRegistry::DefaultScene(engine)
                                                 : options_.scene;
    // The game's scenes run on the game state: it is made with the first scene.
    if (SceneRegistry::IsGameScene(start) && engine.HasScene(start)) {
        try {
            GameBoot::Prepare(engine, options_, settings_, services);
        } catch (const std::exception& e) {
            Fail(e.what());
            return 2;
        }
        platform::Trace(engine, "game state and catalogue ready");
    }
    if (!engine.HasScene(start)) {
        std::string names;
        for (const auto& n : SceneRegistry::Names(options_)) names += (names.empty() ? "" : ", ") + n;
        Fail("--scene: no scene named '" + start + "' (known: " + names + ")");
        return 2;
    }

    if (device.IsOffscreen())
        platform::Trace(engine, "offscreen " + std::to_string(device.OutputWidth()) + "x" +
                                    std::to_string(device.OutputHeight()) + " " + device.RendererName());
    else
        platform::Trace(engine, "app window open " + std::to_string(device.OutputWidth()) + "x" +
                                    std::to_string(device.OutputHeight()) + " " + device.RendererName());

    try {
        // The main game named by --scene leaves both numbers at 0, so the max calls start it at
        // episode 1, stage 1.
        if (isStageStart)
            GameBoot::StartStage(engine, std::max(options_.stageEpisode, 1),
                                 std::max(options_.stageNumber, 1), options_);
        else if (start == game::scenes::kStageSelect)
            GameBoot::StartMenu(engine, options_);
        else if (SceneRegistry::IsGameScene(start) && start != SceneRegistry::kFirstScene)
            GameBoot::StartScene(engine, start);
        else
            engine.LoadSceneNow(start);
    } catch (const std::exception& e) {
        Fail(std::string("stopped: ") + e.what());
        // Nothing is returned, so Run() goes on: RunFrame() answers false at once and Finish()
        // closes everything and returns this 1.
        exitCode_ = 1;
        isFinished_ = true;
        return std::nullopt;
    }

    frameLimit_ = options_.frames;
    // Offscreen there is no one to close the app, so a limit is needed. A script ending at 2.49 s
    // spans 149.4 steps, rounded up to 150, plus 2 makes 152 frames; without a script one frame is
    // enough.
    if (options_.isOffscreen && frameLimit_ <= 0)
        frameLimit_ = script_ ? int(std::ceil(script_->EndTime() / kFixedStep)) + 2 : 1;
    isPaced_ = !device.IsOffscreen() && !device.HasVsync();
    last_ = SDL_GetPerformanceCounter();
    return std::nullopt;
}

// Once it has answered false it stays false, because isFinished_ is checked before anything is
// stepped.
bool App::RunFrame() {
    if (isFinished_) return false;
    try {
        if (StepFrame()) return true;
        // A script that quits early still leaves the last frame it drew (offscreen it stays in memory).
        if (device_->IsOffscreen() && !options_.screenshot.empty() && !options_.IsScreenshotPattern() &&
            !isLastShotTaken_)
            device_->SaveScreenshot(options_.screenshot);
    } catch (const std::exception& e) {
        Fail(std::string("stopped: ") + e.what());
        exitCode_ = 1;
    }
    isFinished_ = true;
    return false;
}

bool App::StepFrame() {
    platform::Engine& engine = *engine_;
    platform::SdlDevice& device = *device_;
    // Counted from 1 and before the limit check: with a limit of 5, calls 1 to 5 step the engine
    // and the sixth returns false.
    const int frame = ++frame_;
    if (frameLimit_ > 0 && frame > frameLimit_) return false;
    double dt = kFixedStep;
    // Offscreen no window events are pumped and each step is exactly 1/60 s, so game time does not
    // depend on the machine's speed.
    if (!options_.isOffscreen) {
        input_->Pump();
        Uint64 now = SDL_GetPerformanceCounter();
        // A window at rest waited for input on purpose: that time is the game's.
        dt = std::clamp(double(now - last_) / double(SDL_GetPerformanceFrequency()), 0.0,
                        kLongestStep + device.LastRestWait());
        last_ = now;
        // The time since Start() says nothing about play, so the first frame counts as one plain
        // step.
        if (frame == 1) dt = kFixedStep;
    }
    // A quit that came with the events stops here, before the script or the engine moves; one
    // raised during the step is caught after it.
    if (engine.IsQuitRequested()) return false;
    clock_ += dt;
    // The script runs on the summed steps, not wall time, and before the engine step so that its
    // input belongs to this frame.
    if (script_)
        script_->Apply(engine, clock_,
                       [&device](const std::string& path) { device.RequestScreenshot(path); });
    // Requested before the step that draws the frame; the flush comes after it.
    if (IsShotFrame(frame, frameLimit_)) {
        device.RequestScreenshot(options_.ScreenshotPath(frame));
        isLastShotTaken_ = frame == frameLimit_;
    }
    engine.Step(float(dt));
    if (frame == 1) platform::Trace(engine, "first frame presented");
    device.Audio()->Advance(dt);
    device.FlushScreenshots();
    if (engine.IsQuitRequested()) return false;
    if (isPaced_) {
        // Without vsync a window would spin as fast as it can: hold it near 60 frames a second.
        double spent = double(SDL_GetPerformanceCounter() - last_) / double(SDL_GetPerformanceFrequency());
        // With 6 ms spent, 10.67 ms remain and the cast cuts that to a 10 ms delay. A frame that
        // overran is not delayed, which also keeps the unsigned value from wrapping.
        if (spent < kFixedStep) SDL_Delay(Uint32((kFixedStep - spent) * 1000));
    }
    return true;
}

int App::Finish() {
    isFinished_ = true;
    if (engine_) {
        // Quit comes before the flush so that a save started by the quit handler is among those
        // waited for.
        if (!engine_->IsQuitRequested()) engine_->Quit();
        // The quit handler's cloud save is still on its way: let it land.
        if (auto* host = platform::ServiceHost::Find(*engine_)) host->Flush();
        platform::Trace(*engine_, device_ && device_->IsOffscreen() ? "offscreen end" : "app window close");
    }
    // The engine's textures live on the device: the engine goes first.
    engine_.reset();
    input_.reset();
    device_.reset();
    return exitCode_;
}

// A code from Start() is returned without Finish(); the destructor then releases whatever was
// built.
int App::Run() {
    if (auto code = Start()) return *code;
    while (RunFrame()) {
    }
    return Finish();
}
