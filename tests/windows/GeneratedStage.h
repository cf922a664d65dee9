#pragma once

// The whole "MainGame" scene on the harness over the generated asset tree
// (content document, pictures, sounds), with a new save in a private folder.

#include <memory>

#include "data/DataFixtures.h"
#include "data/GameShape.h"
#include "harness/Harness.h"
#include "platform/assets/Assets.h"
#include "platform/sdl/SdlImageDecoder.h"
#include "services/SoundManager.h"
#include "windows/StageWindows.h"

namespace windowstest {

struct GeneratedStage {
    Harness h;
    fixtures::TempFolder folder;
    MainData* data = nullptr;

    GeneratedStage(int episode, int stage) {
        auto& e = h.GetEngine();
        e.GetAssets().SetRoot(SL_TEST_ASSETS);
        e.GetAssets().SetImageDecoder(std::make_shared<platform::SdlImageDecoder>());
        MainData::Setup setup;
        setup.storage = std::make_shared<platform::Storage>(e.GetLog(), folder.path);
        setup.encryption.emplace(fixtures::kTestKey);
        setup.device = std::make_shared<fixtures::FakeDevice>();
        data = MainData::Create(e, setup);
        data->Load();
        data->episodeNum = episode;
        data->stageNum = stage;
        SoundManager::Create(e);
        h.RegisterScene(game::scenes::kMainGame, [](platform::Engine& engine) { BuildStageScene(engine); });
        h.RegisterScene(game::scenes::kStageSelect,
                        [](platform::Engine& engine) { engine.CreateNode("Menu"); });
    }
};

}  // namespace windowstest
