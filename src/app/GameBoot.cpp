#include "app/GameBoot.h"

#include <charconv>
#include <memory>
#include <stdexcept>

#include "app/GameInfo.h"
#include "data/Encryption.h"
#include "data/Language.h"
#include "data/MainData.h"
#include "platform/device/DesktopDeviceInfo.h"
#include "platform/core/Engine.h"
#include "platform/assets/Settings.h"
#include "platform/assets/Storage.h"
#include "platform/core/Trace.h"
#include "services/GameServices.h"
#include "services/ServiceSettings.h"
#include "services/SocialManager.h"
#include "services/SoundManager.h"

std::optional<std::pair<int, int>> GameBoot::ParseStage(std::string_view text) {
    auto dash = text.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    auto number = [](std::string_view part) -> std::optional<int> {
        int value = 0;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (ec != std::errc() || end != part.data() + part.size() || value < 1 || value > 10)
            return std::nullopt;
        return value;
    };
    auto e = number(text.substr(0, dash));
    auto s = number(text.substr(dash + 1));
    if (!e || !s) return std::nullopt;
    return std::pair{*e, *s};
}

void GameBoot::Prepare(platform::Engine& engine, const AppOptions& options,
                       const platform::Settings& settings) {
    if (engine.Find("MainData")) return;
    MainData::Setup setup;
    setup.encryption = Encryption::FromSettings(settings);
    auto folder = options.dataDir.empty() ? platform::Storage::DefaultDataDirectory()
                                          : std::filesystem::path(options.dataDir);
    setup.storage = std::make_shared<platform::Storage>(engine.GetLog(), folder);
    setup.device = std::make_shared<platform::DesktopDeviceInfo>(engine.GetLog());
    if (!options.language.empty()) setup.languageOverride = ParseLanguage(options.language);
    ServiceSettings services = ServiceSettings::Load(settings);
    services.gameTitle = std::string(GameInfo::Name());
    GameServices::Install(setup, services, setup.storage->DataDirectory());
    MainData::Create(engine, setup);
    SoundManager::Create(engine);
}

void GameBoot::StartScene(platform::Engine& engine, const std::string& name) {
    MainData* mainData = engine.Find("MainData")->GetComponent<MainData>();
    mainData->Load();
    // The title and the loading scene come before the full read; every later scene after it.
    if (name == "Title" || name == "Loading") {
        engine.LoadSceneNow(name);
        return;
    }
    platform::Engine* e = &engine;
    mainData->DataLoad([e, name](bool) { e->LoadScene(name); });
}

void GameBoot::StartStage(platform::Engine& engine, int episode, int stage, const AppOptions& options) {
    MainData* mainData = engine.Find("MainData")->GetComponent<MainData>();
    mainData->Load();
    if (options.isSignIn && !mainData->isGoogleLogin) {
        mainData->isGoogleLogin = true;
        mainData->DataSave();
    }
    platform::Engine* e = &engine;
    const bool isShowAchievements = options.isShowAchievements;
    mainData->DataLoad([e, mainData, episode, stage, isShowAchievements](bool) {
        if (isShowAchievements && mainData->social) mainData->social->ShowAchievements();
        mainData->episodeNum = episode;
        mainData->stageNum = stage;
        int cleared = 0;
        for (const auto& ep : mainData->episodeDatas)
            for (const auto& st : ep.stages) cleared += st.isClear;
        platform::Trace(*e, "save read: hints " + std::to_string(mainData->restHintNum) + ", stages cleared " +
                                std::to_string(cleared));
        platform::Trace(*e, "stage start " + std::to_string(episode) + "-" + std::to_string(stage));
        e->LoadScene("MainGame");
    });
}
