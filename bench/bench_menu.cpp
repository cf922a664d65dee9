// Building the episode-select scene "StageSelect" and its first frame, with
// the generated art and the offscreen software renderer at 640 x 960. The
// cold case decodes every picture on the way (one iteration on a fresh
// engine); the warm case is a return to the menu with the pictures cached.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/MainData.h"
#include "menu/StageSelectScene.h"
#include "platform/assets/Assets.h"
#include "platform/assets/Storage.h"
#include "platform/core/Engine.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/render/Texture.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "services/SoundManager.h"

namespace {

constexpr float kFrame = 1.0f / 60;

struct MenuWorld {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "sl-bench-menu";
    std::unique_ptr<platform::SdlDevice> device;
    std::unique_ptr<platform::Engine> engine = std::make_unique<platform::Engine>();

    MenuWorld() {
        std::filesystem::create_directories(folder);
        engine->GetLog().SetSink([](platform::LogLevel, std::string_view) {});
        platform::SdlDeviceOptions options;
        options.isOffscreen = true;
        options.width = 640;
        options.height = 960;
        device = std::make_unique<platform::SdlDevice>(options, engine->GetLog());
        engine->SetDevice(device.get());
        engine->GetScreen().SetSize(640, 960);
        auto& assets = engine->GetAssets();
        assets.SetRoot(SL_TEST_ASSETS);
        assets.SetImageDecoder(std::make_shared<platform::SdlImageDecoder>());
        MainData::Setup setup;
        setup.storage = std::make_shared<platform::Storage>(engine->GetLog(), folder);
        setup.encryption.emplace("01234567890123456789012345678901");
        setup.storage->SetSyncEnabled(false);
        MainData::Create(*engine, setup)->Load();
        SoundManager::Create(*engine);
        engine->RegisterScene("StageSelect", [](platform::Engine& e) { BuildStageSelectScene(e); });
    }
    ~MenuWorld() {
        engine.reset();  // its textures live on the device
        device.reset();
        std::filesystem::remove_all(folder);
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
    world.BuildAndFirstFrame();
    for (auto _ : state) world.BuildAndFirstFrame();
}
BENCHMARK(BM_StageSelectBuildWarm)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
