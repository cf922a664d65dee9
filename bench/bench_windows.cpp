// The stage clear window's show over a stage: one frame of it while the eight
// lights pulse, the effect turns and both title ribbons slide in. Logic alone
// (no device) and with the offscreen software renderer at 640 x 960. Each
// iteration opens the window on a freshly loaded stage and times the 30
// frames of the slides; "us_per_frame" / "ms_per_frame" are the figures.

#include <benchmark/benchmark.h>

#include <chrono>

#include "GameBenchWorld.h"
#include "data/GameShape.h"
#include "stage/MainGame.h"
#include "windows/GameClearWindow.h"
#include "windows/StageWindows.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kShowFrames = 30;  // the ribbons slide for 0.5 s

struct ClearWorld : GameBenchWorld {
    explicit ClearWorld(bool isRendered) : GameBenchWorld("windows", isRendered ? 640 : 0, 960, false) {
        engine->RegisterScene(game::scenes::kMainGame, [](platform::Engine& e) { BuildStageScene(e); });
    }

    // A stage in play with its clear window at the start of the show.
    void OpenShow() {
        mainData->episodeNum = 1;
        mainData->stageNum = 6;
        engine->LoadSceneNow(game::scenes::kMainGame);
        auto* game = engine->Find(game::nodes::kMainGame)->GetComponent<MainGame>();
        for (int i = 0; i < 12 * 60 && !(game->isLoaded && game->PauseCount() == 0); ++i)
            engine->Step(kFrame);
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
