#pragma once

// The "StageSelect" scene on the harness: the content document of the data
// fixtures in memory, a new save in a private folder, and stand-ins for the
// episode window, the episode dialogue and the tutorial the list calls into.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/DataFixtures.h"
#include "data/GameShape.h"
#include "data/MainData.h"
#include "harness/Harness.h"
#include "menu/IEpisodeDialogue.h"
#include "menu/IEpisodeWindow.h"
#include "menu/IMenuTutorial.h"
#include "menu/SS_EpiScroll.h"
#include "menu/SS_Select.h"
#include "menu/StageSelectScene.h"
#include "platform/assets/Storage.h"
#include "services/SoundManager.h"

namespace menutest {

struct EpisodeWindow : IEpisodeWindow {
    std::vector<int> opened;
    int cleared = 0;
    void Open(int en) override { opened.push_back(en); }
    void ClearOpenFlags() override { ++cleared; }
    void ShowStageTutorialNext() override {}
};

struct EpisodeDialogue : IEpisodeDialogue {
    std::vector<int> loaded;
    void Load(int en) override { loaded.push_back(en); }
};

struct Tutorial : IMenuTutorial {
    bool isStarted = false;
    bool isStageStarted = false;
    int ended = 0;
    int stageEnded = 0;
    bool IsEpisodeListTutorialStarted() const override { return isStarted; }
    void ESTEnd() override {
        isStarted = false;
        ++ended;
    }
    void StageSelectTutorial() override { isStageStarted = true; }
    bool IsStageTutorialStarted() const override { return isStageStarted; }
    void SSTEnd() override {
        isStageStarted = false;
        ++stageEnded;
    }
};

class MenuFixture : public ::testing::Test {
protected:
    // Makes the game state (a new save) on a screen; the scene is loaded by Enter.
    void Boot(Harness::Options options = {}) {
        harness = std::make_unique<Harness>(options);
        auto& e = harness->GetEngine();
        e.GetLog().SetSink([](platform::LogLevel, std::string_view) {});
        storage = std::make_shared<platform::Storage>(e.GetLog(), folder.path);
        auto& assets = e.GetAssets();
        assets.SetRoot(folder.path / "no-assets");
        assets.AddText("full_data", fixtures::ContentText());
        assets.AddText("ui_text", fixtures::UiTextDocument());
        MainData::Setup setup;
        setup.storage = storage;
        setup.encryption.emplace(fixtures::kTestKey);
        setup.device = device;
        setup.makeSocial = makeSocial;
        setup.storePage = storePage;
        mainData = MainData::Create(e, setup);
        mainData->Load();
        SoundManager::Create(e);
        harness->RegisterScene(game::scenes::kStageSelect,
                               [](platform::Engine& engine) { BuildStageSelectScene(engine); });
        harness->RegisterScene(game::scenes::kMainGame,
                               [](platform::Engine& engine) { engine.CreateNode("Stage"); });
    }

    // Loads the menu; the stand-ins are wired before the buttons' first frame
    // (with isRealTutorial the buttons keep the scene's own tutorials).
    void Enter() {
        auto& e = harness->GetEngine();
        e.LoadSceneNow(game::scenes::kStageSelect);
        for (int n = 1; n <= 10; ++n) {
            SS_Select* s = Button(n);
            s->episode = &window;
            s->scripts = &dialogue;
            if (!isRealTutorial) s->tutorial = &tutorial;
        }
        harness->AdvanceFrames(1);
    }

    SS_Select* Button(int n) {
        char name[24];
        std::snprintf(name, sizeof name, "Episode%02d", n);
        return harness->FindComponent<SS_Select>(name);
    }
    SS_EpiScroll* Scroll() { return harness->FindComponent<SS_EpiScroll>("EpiContent"); }

    // Episodes 1..n cleared (with every stage), the rest as a new player has them.
    void ClearEpisodes(int n) {
        for (int i = 0; i < n; ++i) {
            auto& ep = mainData->episodeDatas[std::size_t(i)];
            ep.isClear = true;
            ep.isShowStartScript = true;
            for (auto& st : ep.stages) st.isClear = true;
        }
    }

    // Set before Boot: the games service, the store page setting, the device.
    std::function<SocialManager*(platform::Node&)> makeSocial;
    std::string storePage;
    std::shared_ptr<fixtures::FakeDevice> device = std::make_shared<fixtures::FakeDevice>();
    bool isRealTutorial = false;

    fixtures::TempFolder folder;
    std::unique_ptr<Harness> harness;
    std::shared_ptr<platform::Storage> storage;
    MainData* mainData = nullptr;
    EpisodeWindow window;
    EpisodeDialogue dialogue;
    Tutorial tutorial;
};

}  // namespace menutest
