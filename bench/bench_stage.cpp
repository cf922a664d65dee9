// Stage play costs: one frame of a stage while the player pinches (every
// marker rescaled), and the layout load that runs when the opening fade ends
// (content document, save, stage picture, spots), without the fixed waits.
// Runs on the generated asset tree; stage 1-10 of the first episode whose
// tenth stage has the most spots is used.

#include <benchmark/benchmark.h>

#include "StageBenchWorld.h"
#include "platform/device/Input.h"

namespace {

void BM_StageFrameDuringPinch(benchmark::State& state) {
    StageBenchWorld w;
    if (!w.IsReady()) {
        state.SkipWithError("no generated content: build the sl_assets target first");
        return;
    }
    w.LoadStage();
    w.PlayUntilReady();
    auto& input = w.engine->GetInput();
    const platform::Vec2 center{320, 600};
    float spread = 80;
    input.QueueFingerDown(0, center - platform::Vec2(spread, 0));
    input.QueueFingerDown(1, center + platform::Vec2(spread, 0));
    w.engine->Step(1.0f / 60);
    float direction = 1;
    for (auto _ : state) {
        // Fingers spread and close between zoom 1 and 3, so every frame zooms.
        spread += direction * 4;
        if (spread > 300 || spread < 60) direction = -direction;
        input.QueueFingerMove(0, center - platform::Vec2(spread, 0));
        input.QueueFingerMove(1, center + platform::Vec2(spread, 0));
        w.engine->Step(1.0f / 60);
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
    StageBenchWorld w;
    if (!w.IsReady()) {
        state.SkipWithError("no generated content: build the sl_assets target first");
        return;
    }
    const int frames = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        w.LoadStage();
        w.PlayFade(frames);
        XmlManager* xml = &w.Loader();
        state.ResumeTiming();
        xml->StageLoad();
        benchmark::DoNotOptimize(w.game->isLoaded);
    }
}
BENCHMARK(BM_StageLoadAfterFade)->Arg(1)->Arg(89)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
