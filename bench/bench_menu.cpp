// Building the episode-select scene "StageSelect" and its first frame, with
// the generated art and the offscreen software renderer at 640 x 960. The
// cold case decodes every picture on the way (one iteration on a fresh
// engine); the warm case is a return to the menu with the pictures cached.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "GameBenchWorld.h"
#include "menu/MenuWindowsBuilder.h"
#include "menu/StageSelectScene.h"
#include "platform/render/Texture.h"

namespace {

constexpr float kFrame = 1.0f / 60;

struct MenuWorld : GameBenchWorld {
    MenuWorld() : GameBenchWorld("menu", 640, 960, false) {
        engine->RegisterScene("StageSelect", [](platform::Engine& e) { BuildStageSelectScene(e); });
    }
    void BuildAndFirstFrame() {
        engine->LoadSceneNow("StageSelect");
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
    std::vector<std::shared_ptr<platform::Texture>> held;
    for (const char* name : {"bg", "episode_open", "episode_locked", "episode_cleared", "episode_coming_soon",
                             "arrow_up", "arrow_down", "hint_counter"})
        held.push_back(assets.LoadTexture(std::string("Textures/Menu/") + name));
    held.push_back(assets.LoadTexture("Textures/UI/quit_panel"));
    for (const std::string& path : MenuWindowsArt()) held.push_back(assets.LoadTexture(path));
    world.BuildAndFirstFrame();
    for (auto _ : state) world.BuildAndFirstFrame();
}
BENCHMARK(BM_StageSelectBuildWarm)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
