#pragma once

// The real stage scene on the generated asset tree, for the benchmarks: a
// fresh save in a temporary folder, MainData and SoundManager as the game
// makes them, and optionally an offscreen SDL device of a given size.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "data/MainData.h"
#include "platform/assets/Assets.h"
#include "platform/assets/Storage.h"
#include "platform/core/Engine.h"
#include "platform/sdl/SdlDevice.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "services/SoundManager.h"
#include "stage/MainGame.h"
#include "stage/MainGameScene.h"
#include "stage/XmlManager.h"

struct StageBenchWorld {
    std::filesystem::path folder;
    std::unique_ptr<platform::SdlDevice> device;
    std::unique_ptr<platform::Engine> engine;
    MainData* mainData = nullptr;
    MainGame* game = nullptr;

    // width 0: no device (logic only).
    explicit StageBenchWorld(int width = 0, int height = 0) {
        folder = std::filesystem::temp_directory_path() / "sl-bench-stage";
        std::filesystem::create_directories(folder);
        engine = std::make_unique<platform::Engine>();
        engine->GetLog().SetSink([](platform::LogLevel, std::string_view) {});
        auto& assets = engine->GetAssets();
        assets.SetRoot(SL_TEST_ASSETS);
        assets.SetImageDecoder(std::make_shared<platform::SdlImageDecoder>());
        if (width > 0) {
            platform::SdlDeviceOptions options;
            options.isOffscreen = true;
            options.width = width;
            options.height = height;
            device = std::make_unique<platform::SdlDevice>(options, engine->GetLog());
            engine->SetDevice(device.get());
            engine->GetScreen().SetSize(width, height);
        }
        MainData::Setup setup;
        setup.storage = std::make_shared<platform::Storage>(engine->GetLog(), folder);
        setup.encryption.emplace("01234567890123456789012345678901");
        mainData = MainData::Create(*engine, setup);
        mainData->Load();
        SetStage(1, 10);  // spot counts rise through an episode: the tenth has the most
        SoundManager::Create(*engine);
        engine->RegisterScene("MainGame", [](platform::Engine& e) { BuildMainGameScene(e); });
    }
    ~StageBenchWorld() {
        engine.reset();  // its textures live on the device
        device.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    StageBenchWorld(const StageBenchWorld&) = delete;
    StageBenchWorld& operator=(const StageBenchWorld&) = delete;

    bool IsReady() const {
        return std::filesystem::exists(std::filesystem::path(SL_TEST_ASSETS) / "full_data.xml");
    }
    void SetStage(int episode, int stage) {
        mainData->episodeNum = episode;
        mainData->stageNum = stage;
    }
    void LoadStage() {
        engine->LoadSceneNow("MainGame");
        game = engine->Find("MainGame")->GetComponent<MainGame>();
    }
    XmlManager& Loader() { return *engine->Find("XmlManager")->GetComponent<XmlManager>(); }
    // Steps until the layout load is the next thing the opening fade does,
    // giving the picture decode the fade's real time.
    void PlayFade(int frames) {
        for (int i = 0; i < frames; ++i) engine->Step(1.0f / 60);
        if (frames > 1) std::this_thread::sleep_for(std::chrono::milliseconds(frames * 1000 / 60));
    }
    void PlayUntilReady() {
        for (int i = 0; i < 12 * 60 && !(game->isLoaded && game->isStop == 0); ++i) engine->Step(1.0f / 60);
    }
    // Both pictures at the zoom, centred.
    void SetZoom(float zoom) {
        game->scaleSize = {zoom, zoom, 1};
        for (platform::Node* frame : {game->first, game->second}) {
            frame->GetChild(0)->SetLocalScale(game->scaleSize);
            frame->GetChild(0)->SetLocalPosition({0, 0, 0});
        }
    }
};
