#pragma once

// A game world on the generated asset tree, for the benchmarks: a fresh save
// in a temporary folder, MainData and SoundManager as the game makes them, and
// optionally an offscreen SDL device of a given size. The scenes a benchmark
// needs are registered by the benchmark.

#include <filesystem>
#include <memory>
#include <string>

#include "data/MainData.h"
#include "platform/assets/Assets.h"
#include "platform/assets/Storage.h"
#include "platform/core/Engine.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "services/SoundManager.h"

struct GameBenchWorld {
    std::filesystem::path folder;
    std::unique_ptr<platform::SdlDevice> device;
    std::unique_ptr<platform::Engine> engine = std::make_unique<platform::Engine>();
    MainData* mainData = nullptr;

    // width 0: no device (logic only). isSaveSynced false keeps fsync out of
    // figures that are not about saving.
    GameBenchWorld(const std::string& name, int width, int height, bool isSaveSynced = true)
        : folder(std::filesystem::temp_directory_path() / ("sl-bench-" + name)) {
        std::filesystem::create_directories(folder);
        engine->GetLog().SetSink([](platform::LogLevel, std::string_view) {});
        auto& assets = engine->GetAssets();
        assets.SetRoot(SL_TEST_ASSETS);
        // As the game reads its own asset tree.
        assets.SetImageDecoder(
            std::make_shared<platform::SdlImageDecoder>(platform::SdlImageDecoder::Checks::kSkipChecksums));
        if (width > 0) {
            platform::SdlDeviceOptions options;
            options.isOffscreen = true;
            options.width = width;
            options.height = height;
            device = std::make_unique<platform::SdlDevice>(options, engine->GetLog());
            engine->SetDevice(device.get());
        }
        engine->GetScreen().SetSize(width > 0 ? width : 640, width > 0 ? height : 960);
        MainData::Setup setup;
        setup.storage = std::make_shared<platform::Storage>(engine->GetLog(), folder);
        setup.encryption.emplace("01234567890123456789012345678901");
        if (!isSaveSynced) setup.storage->SetSyncEnabled(false);
        // As the app does: a save's write and flush never count in a frame.
        setup.isWritingBehind = true;
        mainData = MainData::Create(*engine, setup);
        mainData->Load();
        SoundManager::Create(*engine);
    }
    ~GameBenchWorld() {
        engine.reset();  // its textures live on the device
        device.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    GameBenchWorld(const GameBenchWorld&) = delete;
    GameBenchWorld& operator=(const GameBenchWorld&) = delete;

    bool IsReady() const {
        return std::filesystem::exists(std::filesystem::path(SL_TEST_ASSETS) / "full_data.xml");
    }
};
