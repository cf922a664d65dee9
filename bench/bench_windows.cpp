// The stage clear window's show over a stage: one frame of it while the eight
// lights pulse, the effect turns and both title ribbons slide in. Logic alone
// (no device) and with the offscreen software renderer at 640 x 960. Each
// iteration opens the window on a freshly loaded stage and times the 30
// frames of the slides; "us_per_frame" / "ms_per_frame" are the figures.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "data/MainData.h"
#include "platform/assets/Assets.h"
#include "platform/assets/Storage.h"
#include "platform/core/Engine.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "services/SoundManager.h"
#include "stage/MainGame.h"
#include "windows/StageWindows.h"
#include "windows/GameClearWindow.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kShowFrames = 30;  // the ribbons slide for 0.5 s

struct ClearWorld {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "sl-bench-windows";
    std::unique_ptr<platform::SdlDevice> device;
    std::unique_ptr<platform::Engine> engine = std::make_unique<platform::Engine>();
    MainData* mainData = nullptr;

    explicit ClearWorld(bool isRendered) {
        std::filesystem::create_directories(folder);
        engine->GetLog().SetSink([](platform::LogLevel, std::string_view) {});
        if (isRendered) {
            platform::SdlDeviceOptions options;
            options.isOffscreen = true;
            options.width = 640;
            options.height = 960;
            device = std::make_unique<platform::SdlDevice>(options, engine->GetLog());
            engine->SetDevice(device.get());
        }
        engine->GetScreen().SetSize(640, 960);
        auto& assets = engine->GetAssets();
        assets.SetRoot(SL_TEST_ASSETS);
        assets.SetImageDecoder(std::make_shared<platform::SdlImageDecoder>());
        MainData::Setup setup;
        setup.storage = std::make_shared<platform::Storage>(engine->GetLog(), folder);
        setup.encryption.emplace("01234567890123456789012345678901");
        setup.storage->SetSyncEnabled(false);
        mainData = MainData::Create(*engine, setup);
        mainData->Load();
        SoundManager::Create(*engine);
        engine->RegisterScene("MainGame", [](platform::Engine& e) { BuildStageScene(e); });
    }
    ~ClearWorld() {
        engine.reset();  // its textures live on the device
        device.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    bool IsReady() const { return std::filesystem::exists(std::filesystem::path(SL_TEST_ASSETS) / "full_data.xml"); }

    // A stage in play with its clear window at the start of the show.
    void OpenShow() {
        mainData->episodeNum = 1;
        mainData->stageNum = 6;
        engine->LoadSceneNow("MainGame");
        auto* game = engine->Find("MainGame")->GetComponent<MainGame>();
        for (int i = 0; i < 12 * 60 && !(game->isLoaded && game->isStop == 0); ++i) engine->Step(kFrame);
        auto* clear = engine->Find("GameClearWindow")->GetComponent<GameClearWindow>();
        clear->Open();
        for (int i = 0; i < 91 && !clear->successImg->IsActiveSelf(); ++i) engine->Step(kFrame);
    }
};

void RunShow(benchmark::State& state, bool isRendered) {
    ClearWorld w(isRendered);
    if (!w.IsReady()) {
        state.SkipWithError("no generated content: build the sl_assets target first");
        return;
    }
    double seconds = 0;
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.OpenShow();
        w.engine->Step(kFrame);  // the show's first frame uploads and rasterises
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kShowFrames; ++i) w.engine->Step(kFrame);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        frames += kShowFrames;
    }
    if (isRendered)
        state.counters["ms_per_frame"] = seconds * 1e3 / double(frames);
    else
        state.counters["us_per_frame"] = seconds * 1e6 / double(frames);
}

void BM_ClearShowLogic(benchmark::State& state) {
    RunShow(state, false);
}
void BM_ClearShowRender(benchmark::State& state) {
    RunShow(state, true);
}
BENCHMARK(BM_ClearShowLogic)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClearShowRender)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
