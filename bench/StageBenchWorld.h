#pragma once

// The real stage scene on the generated asset tree, for the benchmarks.

#include <chrono>
#include <cstdlib>
#include <thread>

#include "GameBenchWorld.h"
#include "data/GameShape.h"
#include "stage/MainGame.h"
#include "stage/MainGameScene.h"
#include "stage/XmlManager.h"

struct StageBenchWorld : GameBenchWorld {
    MainGame* game = nullptr;

    // width 0: no device (logic only).
    explicit StageBenchWorld(int width = 0, int height = 0) : GameBenchWorld("stage", width, height) {
        SetStage(1, 10);  // spot counts rise through an episode: the tenth has the most
        engine->RegisterScene(game::scenes::kMainGame, [](platform::Engine& e) { BuildMainGameScene(e); });
    }

    void SetStage(int episode, int stage) {
        mainData->episodeNum = episode;
        mainData->stageNum = stage;
    }
    void LoadStage() {
        engine->LoadSceneNow(game::scenes::kMainGame);
        game = engine->Find(game::nodes::kMainGame)->GetComponent<MainGame>();
    }
    XmlManager& Loader() { return *engine->Find("XmlManager")->GetComponent<XmlManager>(); }
    // Steps until the layout load is the next thing the opening fade does,
    // giving the picture decode the fade's real time.
    void PlayFade(int frames) {
        for (int i = 0; i < frames; ++i) engine->Step(1.0f / 60);
        if (frames > 1) std::this_thread::sleep_for(std::chrono::milliseconds(frames * 1000 / 60));
    }
    void PlayUntilReady() {
        for (int i = 0; i < 12 * 60 && !(game->isLoaded && game->PauseCount() == 0); ++i)
            engine->Step(1.0f / 60);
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
