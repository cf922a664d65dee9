// Stage play costs: one frame of a stage while the player pinches (every
// marker rescaled), and the layout load that runs when the opening fade ends
// (content document, save, stage picture, spots), without the fixed waits.
// Runs on the generated asset tree; stage 1-10 of the first episode whose
// tenth stage has the most spots is used.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "data/Encryption.h"
#include "data/MainData.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/device/Input.h"
#include "platform/assets/Storage.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "services/SoundManager.h"
#include "stage/MainGame.h"
#include "stage/MainGameScene.h"
#include "stage/XmlManager.h"

namespace {

struct StageWorld {
    std::filesystem::path folder;
    platform::Engine engine;
    MainData* mainData = nullptr;
    MainGame* game = nullptr;

    StageWorld() {
        folder = std::filesystem::temp_directory_path() / "sl-bench-stage";
        std::filesystem::create_directories(folder);
        engine.GetLog().SetSink([](platform::LogLevel, std::string_view) {});
        auto& assets = engine.GetAssets();
        assets.SetRoot(SL_TEST_ASSETS);
        assets.SetImageDecoder(std::make_shared<platform::SdlImageDecoder>());
        MainData::Setup setup;
        setup.storage = std::make_shared<platform::Storage>(engine.GetLog(), folder);
        setup.encryption.emplace("01234567890123456789012345678901");
        mainData = MainData::Create(engine, setup);
        mainData->Load();
        mainData->episodeNum = 1;
        mainData->stageNum = 10;  // spot counts rise through an episode: the tenth has the most
        SoundManager::Create(engine);
        engine.RegisterScene("MainGame", [](platform::Engine& e) { BuildMainGameScene(e); });
    }
    ~StageWorld() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    bool IsReady() const {
        return std::filesystem::exists(std::filesystem::path(SL_TEST_ASSETS) / "full_data.xml");
    }

    void LoadStage() {
        engine.LoadSceneNow("MainGame");
        game = engine.Find("MainGame")->GetComponent<MainGame>();
    }
    void PlayUntilReady() {
        for (int i = 0; i < 12 * 60 && !(game->isLoaded && game->isStop == 0); ++i) engine.Step(1.0f / 60);
    }
};

void BM_StageFrameDuringPinch(benchmark::State& state) {
    StageWorld w;
    if (!w.IsReady()) {
        state.SkipWithError("no generated content: build the sl_assets target first");
        return;
    }
    w.LoadStage();
    w.PlayUntilReady();
    auto& input = w.engine.GetInput();
    const platform::Vec2 center{320, 600};
    float spread = 80;
    input.QueueFingerDown(0, center - platform::Vec2(spread, 0));
    input.QueueFingerDown(1, center + platform::Vec2(spread, 0));
    w.engine.Step(1.0f / 60);
    float direction = 1;
    for (auto _ : state) {
        // Fingers spread and close between zoom 1 and 3, so every frame zooms.
        spread += direction * 4;
        if (spread > 300 || spread < 60) direction = -direction;
        input.QueueFingerMove(0, center - platform::Vec2(spread, 0));
        input.QueueFingerMove(1, center + platform::Vec2(spread, 0));
        w.engine.Step(1.0f / 60);
    }
    state.counters["spots"] = double(w.game->arrChecks.size());
    state.counters["zoom"] = w.game->scaleSize.x;
}
BENCHMARK(BM_StageFrameDuringPinch)->Unit(benchmark::kMicrosecond);

// frames: how much of the 1.5 s opening fade runs before the load is timed.
// The picture is decoded on a worker from the first frame, so a load at the
// real end of the fade (89 frames) finds it ready; one right after the first
// frame (1) also pays for the decode.
void BM_StageLoadAfterFade(benchmark::State& state) {
    StageWorld w;
    if (!w.IsReady()) {
        state.SkipWithError("no generated content: build the sl_assets target first");
        return;
    }
    const int frames = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        w.LoadStage();
        for (int i = 0; i < frames; ++i) w.engine.Step(1.0f / 60);
        // Steps run far faster than real frames: give the worker the fade's real time.
        if (frames > 1) std::this_thread::sleep_for(std::chrono::milliseconds(frames * 1000 / 60));
        auto* xml = w.engine.Find("XmlManager")->GetComponent<XmlManager>();
        state.ResumeTiming();
        xml->StageLoad();
        benchmark::DoNotOptimize(w.game->isLoaded);
    }
}
BENCHMARK(BM_StageLoadAfterFade)->Arg(1)->Arg(89)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
