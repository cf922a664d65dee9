// Building the episode-select scene "StageSelect" and its first frame, with
// the generated art and the offscreen software renderer at 640 x 960. The
// cold case decodes every picture on the way (one iteration on a fresh
// engine); the warm case is a return to the menu with the pictures cached.
// The from-stage case is the game's way back: a stage in play fades out for
// half a second (arg 1: with the menu's art decoding ahead during the fade,
// as the windows do; arg 0: without), then the menu is built; the figure is
// the build and first frame, main-thread CPU in the "cpu_ms" counter.

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "GameBenchWorld.h"
#include "data/GameShape.h"
#include "menu/EpisodeWindowBuilder.h"
#include "menu/MenuWindowsBuilder.h"
#include "menu/SS_ClearScroll.h"
#include "menu/StageSelectScene.h"
#include "menu/StoryRecap.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiKit.h"
#include "stage/MainGame.h"
#include "windows/DialogueView.h"
#include "windows/StageWindows.h"

namespace {

constexpr float kFrame = 1.0f / 60;

struct MenuWorld : GameBenchWorld {
    MenuWorld() : GameBenchWorld("menu", 640, 960, false) {
        engine->RegisterScene(game::scenes::kStageSelect,
                              [](platform::Engine& e) { BuildStageSelectScene(e); });
    }
    void BuildAndFirstFrame() {
        engine->LoadSceneNow(game::scenes::kStageSelect);
        engine->Step(kFrame);
    }
};

void BM_StageSelectBuildCold(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<MenuWorld>();
        state.ResumeTiming();
        world->BuildAndFirstFrame();
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StageSelectBuildCold)->Unit(benchmark::kMillisecond)->Iterations(5);

// The pictures held decoded across the reload (the cache is weak, so a plain
// reload decodes them again: that is the cold figure).
void BM_StageSelectBuildWarm(benchmark::State& state) {
    MenuWorld world;
    auto& assets = world.engine->GetAssets();
    // What the menu names for decoding ahead.
    const auto held = assets.LoadTextures(StageSelectArt());
    world.BuildAndFirstFrame();
    for (auto _ : state) world.BuildAndFirstFrame();
}
BENCHMARK(BM_StageSelectBuildWarm)->Unit(benchmark::kMillisecond);

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

void BM_StageSelectFromStage(benchmark::State& state) {
    const bool isPrefetched = state.range(0) != 0;
    double cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<MenuWorld>();
        world->engine->RegisterScene(game::scenes::kMainGame,
                                     [](platform::Engine& e) { BuildStageScene(e); });
        world->engine->SetSceneArt(game::scenes::kStageSelect, StageSelectArt());
        world->mainData->episodeNum = 1;
        world->mainData->stageNum = 1;
        world->engine->LoadSceneNow(game::scenes::kMainGame);
        auto* game = world->engine->Find(game::nodes::kMainGame)->GetComponent<MainGame>();
        for (int i = 0; i < 12 * 60 && !game->isLoaded; ++i) world->engine->Step(kFrame);
        if (isPrefetched) world->engine->PrefetchSceneArt(game::scenes::kStageSelect);
        for (int i = 0; i < 30; ++i) world->engine->Step(kFrame);  // the fade out
        state.ResumeTiming();
        const double start = ThreadCpuMs();
        world->BuildAndFirstFrame();
        cpu += ThreadCpuMs() - start;
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["cpu_ms"] = cpu / double(state.iterations());
}
BENCHMARK(BM_StageSelectFromStage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

// The story recap of a fully played episode on the menu, in a clear page of
// its own (520 x 600, as the episode window's): three frames, drawn, with
// and without a ClearLoad at their start. The layout runs on the second or
// third frame, so the difference of the two figures is what opening the
// window on the recap adds: rebuilding, measuring with the real font,
// laying out and drawing the new items.
struct RecapWorld : MenuWorld {
    SS_ClearScroll* recap = nullptr;
    RecapWorld() {
        auto& episode = mainData->episodeDatas[0];
        for (auto& stage : episode.stages) stage.isClear = true;
        episode.isClear = true;
        BuildAndFirstFrame();
        platform::Node* canvas = &platform::Canvas::Find(*engine)->GetNode();
        platform::Node* area =
            &platform::ui::AddNode(canvas, "RecapArea", platform::ui::Centre({0, 0}, {520, 600}))->GetNode();
        recap = BuildStoryRecap(*engine, area);
        Frames(recap, true);  // art and glyphs warm
    }
    void Frames(SS_ClearScroll* load, bool isClearMode) {
        if (load) load->ClearLoad(1, isClearMode);
        for (int i = 0; i < 3; ++i) engine->Step(kFrame);
    }
};

void BM_RecapClearLoadAndLayout(benchmark::State& state) {
    RecapWorld world;
    for (auto _ : state) world.Frames(world.recap, true);
    state.counters["items"] = double(world.recap->content->GetNode().ChildCount());
}
BENCHMARK(BM_RecapClearLoadAndLayout)->Unit(benchmark::kMillisecond);

void BM_RecapFramesWithoutLoad(benchmark::State& state) {
    RecapWorld world;
    for (auto _ : state) world.Frames(nullptr, false);
}
BENCHMARK(BM_RecapFramesWithoutLoad)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
