#pragma once

// A "MainGame" scene on the harness: the content document of the data
// fixtures in memory, stage pictures made in the test (upper half dark, lower
// half light), a new save in a private folder, and test doubles for the
// windows and services the stage calls into.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/AssetPaths.h"
#include "data/DataFixtures.h"
#include "data/GameShape.h"
#include "fixtures/Wav.h"
#include "harness/Harness.h"
#include "platform/ui/Image.h"
#include "platform/world/BoxCollider2D.h"
#include "platform/world/SpriteRenderer.h"
#include "services/AdmobManager.h"
#include "services/FireBaseManager.h"
#include "services/SocialManager.h"
#include "services/SoundManager.h"
#include "stage/CheckData.h"
#include "stage/ClockManager.h"
#include "stage/IBackKeyControl.h"
#include "stage/IEvidenceWindow.h"
#include "stage/IScriptWindow.h"
#include "stage/IStageResultWindow.h"
#include "stage/MainGame.h"
#include "stage/MainGameScene.h"
#include "stage/MiniMap.h"
#include "stage/ZoomTutorial.h"

namespace stagetest {

// A stage picture: two 1280 x 800 halves would be slow to make per test, so
// a 160 x 200 picture keeps the 16:10 halves.
inline std::shared_ptr<platform::Texture> StagePicture(platform::Color upper, platform::Color lower) {
    const int w = 160, h = 200;
    std::vector<std::uint8_t> px(std::size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            platform::Color c = y < h / 2 ? upper : lower;  // top rows first
            auto* p = &px[(std::size_t(y) * w + x) * 4];
            p[0] = std::uint8_t(c.r * 255);
            p[1] = std::uint8_t(c.g * 255);
            p[2] = std::uint8_t(c.b * 255);
            p[3] = 255;
        }
    return std::make_shared<platform::Texture>(w, h, std::move(px), "stage");
}

struct ResultWindow : IStageResultWindow {
    int opened = 0;
    void Open() override { ++opened; }
};

struct EvidenceWindow : IEvidenceWindow {
    int opened = 0;
    int dismissed = 0;
    void Dismiss() override { ++dismissed; }
    std::shared_ptr<platform::Sprite> sprite;
    std::string text;
    void Open(std::shared_ptr<platform::Sprite> s, const std::string& t) override {
        ++opened;
        sprite = std::move(s);
        text = t;
    }
};

// Plays a dialogue in no time: the opening one hands on to the title card,
// the closing one to the clear window, as the dialogue window does.
struct ScriptWindow : IScriptWindow {
    MainGame* game = nullptr;
    IStageResultWindow* clear = nullptr;
    std::vector<bool> loads;  // isStartScript of every Load
    std::size_t lastCount = 0;
    void Load(const std::vector<MainData::ScriptData>& lines, bool isStart) override {
        loads.push_back(isStart);
        lastCount = lines.size();
        if (isStart)
            game->ShowStageWindow();
        else
            clear->Open();
    }
};

struct BackKey : IBackKeyControl {
    bool isActive = true;
    void SetActive(bool a) override { isActive = a; }
    bool IsActive() const override { return isActive; }
};

struct Ads : AdmobManager {
    bool isReady = false;
    bool isShown = true;
    int loads = 0;
    std::function<void(bool)> pending;
    void LoadReward() override { ++loads; }
    bool IsRewardvideoAdReady() override { return isReady; }
    bool ShowReward(std::function<void(bool)> callback) override {
        if (!isShown) return false;
        pending = std::move(callback);
        return true;
    }
};

// A games service that records the achievements it is asked to unlock.
struct Social : SocialManager {
    std::vector<std::string> unlocked;
    void UnlockAchievement(const std::string& id, Callback callback) override {
        unlocked.push_back(id);
        if (callback) callback(true);
    }
};

struct Analytics : FireBaseManager {
    std::vector<std::string> events;
    void WhatTimeRewardAdToStage(int e, int s) override {
        events.push_back("RewardADTime_ep" + std::to_string(e) + "_st_" + std::to_string(s));
    }
    void WhatUseHintToStage(int e, int s) override {
        events.push_back("UseHint_ep" + std::to_string(e) + "_st_" + std::to_string(s));
    }
    void ClickTimeRewardInPlay() override { events.push_back("ClickTimeRewardInPlay"); }
    void ClickHintRewardInPlay() override { events.push_back("ClickHintRewardInPlay"); }
    void ClickHintRewardInClear() override { events.push_back("ClickHintRewardInClear"); }
    void ClickTimeRewardInOver() override { events.push_back("ClickTimeRewardInOver"); }
    void WhatHintRewardAdToStage(int e, int s) override {
        events.push_back("RewardADHint_ep" + std::to_string(e) + "_st_" + std::to_string(s));
    }
    void WhenPlayTimeToGame() override { events.push_back("PlayTime"); }
};

class StageFixture : public ::testing::Test {
protected:
    // The stage scene of episode e, stage s; with screen size and cut-out.
    void Boot(int episode, int stage, Harness::Options options = {}) {
        harness = std::make_unique<Harness>(options);
        auto& e = harness->GetEngine();
        // The fixture has none of the UI art; keep the missing-picture warnings out of the output.
        e.GetLog().SetSink([](platform::LogLevel, std::string_view) {});
        e.GetLog().StartCapture();
        storage = std::make_shared<platform::Storage>(e.GetLog(), folder.path);
        // Counts the saves: every atomic write opens its temporary file once.
        storage->SetFaultHook([this](platform::Storage::WriteStep step) {
            if (step == platform::Storage::WriteStep::Open) ++writes;
            return false;
        });
        auto& assets = e.GetAssets();
        assets.SetRoot(folder.path / "no-assets");
        assets.AddText("full_data", content);
        assets.AddText("ui_text", uiText);
        assets.AddTexture(AssetPaths::Ui("star"),
                          platform::Texture::Solid(32, 32, platform::Color::White(), "star"));
        for (int ep = 1; ep <= 10; ++ep) {
            for (int st = 1; st <= 10; ++st) {
                const std::string path = AssetPaths::StagePicture(ep, st);
                if (std::find(withoutPictures.begin(), withoutPictures.end(), path) != withoutPictures.end())
                    continue;
                assets.AddTexture(
                    path, StagePicture(platform::Color::Hex(0x203040 + st), platform::Color::Hex(0xc0d0e0)));
            }
            assets.AddTexture(AssetPaths::EvidencePicture(ep, "ev_" + std::to_string(ep) + "_3"),
                              platform::Texture::Solid(40, 20, platform::Color::Black(), "ev"));
        }
        for (const char* clip :
             {"sfx_button", "sfx_evidenceFind", "sfx_paper", "sfx_stageClear", "sfx_stageOver", "sfx_fail",
              "sfx_mgchange", "sfx_check", "sfx_hint", "sfx_clock", "sfx_clockAlarm", "sfx_rain",
              "sfx_thunder", "sfx_audience", "bgm_prologue", "bgm_stageSelect", "bgm_mainGame"})
            assets.AddBytes(std::string("Sounds/") + clip, fixtures::Wav(2));
        MainData::Setup setup;
        setup.storage = storage;
        setup.encryption.emplace(fixtures::kTestKey);
        setup.device = std::make_shared<fixtures::FakeDevice>();
        setup.makeSocial = [this](platform::Node& node) { return social = node.AddComponent<Social>(); };
        setup.languageOverride = language;
        setup.services.push_back([this](platform::Node& node, MainData& data) {
            if (installServices) return installServices(node, data);
            ads = node.AddComponent<Ads>();
            data.admob = ads;
            analytics = node.AddComponent<Analytics>();
        });
        mainData = MainData::Create(e, setup);
        mainData->Load();
        mainData->episodeNum = episode;
        mainData->stageNum = stage;
        sound = SoundManager::Create(e);
        harness->RegisterScene(game::scenes::kMainGame, [this](platform::Engine& engine) {
            BuildStage(engine);
            game = engine.Find(game::nodes::kMainGame)->GetComponent<MainGame>();
            if (!isWindowDoubles) return;
            game->gameOverWindow = &over;
            game->gameClearWindow = &clear;
            game->evidenceWindow = &evidence;
            game->scriptWindow = &script;
            script.game = game;
            script.clear = &clear;
            game->backKeyControl = &backKey;
        });
        if (prepareAssets) prepareAssets(assets);
        harness->LoadScene(game::scenes::kMainGame);
    }

    // The scene's builder; the windows' suites build the whole scene.
    virtual void BuildStage(platform::Engine& engine) { BuildMainGameScene(engine); }

    // Runs until play begins (fade, load, title card), at most 12 s.
    void PlayUntilReady() {
        for (int i = 0;
             i < 12 * 60 && !(game->isLoaded && game->PauseCount() == 0 && game->backKeyControl->IsActive());
             ++i)
            harness->AdvanceFrames(1);
        ASSERT_TRUE(game->isLoaded);
        ASSERT_EQ(game->PauseCount(), 0);
    }

    platform::Vec2 MarkerScreen(int spot, bool onFirst = true) {
        auto* data = game->arrChecks.at(std::size_t(spot));
        return harness->WorldToScreen(
            platform::Vec2((onFirst ? data->firstCheck : data->secondCheck)->Position()));
    }
    platform::Node* Picture(bool isFirst = true) {
        return isFirst ? game->firstPicture : game->secondPicture;
    }
    platform::Rect Bounds(platform::Node* n) {
        return n->GetComponent<platform::BoxCollider2D>()->WorldBounds();
    }
    // A screen point inside the first picture that is far from every spot of the fixture.
    platform::Vec2 EmptyPointOnFirst() {
        platform::Rect b = Bounds(game->first);
        return harness->WorldToScreen({b.x + b.width * 0.3f, b.y + b.height * 0.3f});
    }

    // Set before Boot to put other service components on "MainData" than the fakes.
    std::function<void(platform::Node&, MainData&)> installServices;
    fixtures::TempFolder folder;
    std::string content = fixtures::ContentText();
    // The screens' texts ("ui_text") and the player's language, when a test sets them.
    std::string uiText = fixtures::UiTextDocument();
    std::optional<Language> language;
    // Stage pictures Boot leaves out, and a last say over the assets before the scene loads.
    std::vector<std::string> withoutPictures;
    std::function<void(platform::Assets&)> prepareAssets;
    std::unique_ptr<Harness> harness;
    std::shared_ptr<platform::Storage> storage;
    MainData* mainData = nullptr;
    SoundManager* sound = nullptr;
    MainGame* game = nullptr;
    Ads* ads = nullptr;
    Analytics* analytics = nullptr;
    ResultWindow over, clear;
    EvidenceWindow evidence;
    ScriptWindow script;
    BackKey backKey;
    Social* social = nullptr;
    // Saves written since Boot.
    int writes = 0;
    // False: the scene keeps its real windows.
    bool isWindowDoubles = true;
};

}  // namespace stagetest
