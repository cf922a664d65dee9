/*
 * Turns the start-up choices into a running game. Prepare comes first and, once per engine, checks
 * the assets and builds the game state and sound; the Start methods then look up the "MainData"
 * node and use it straight away, so they need that step done. StartStage, StartMenu and the later
 * scenes of StartScene share StartAfterRead, which reads the save, lets a small callback adjust
 * the state and loads the scene last. The title and loading scenes take a shorter path without the
 * full read.
 */
#include "app/GameBoot.h"

#include <charconv>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>

#include "app/GameInfo.h"
#include "app/WebHost.h"
#include "data/Encryption.h"
#include "data/GameShape.h"
#include "data/Language.h"
#include "data/MainData.h"
#include "platform/assets/Assets.h"
#include "platform/assets/Settings.h"
#include "platform/assets/Storage.h"
#include "platform/core/Engine.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Trace.h"
#include "platform/device/DesktopDeviceInfo.h"
#include "services/GameServices.h"
#include "services/ServiceSettings.h"
#include "services/SocialManager.h"
#include "services/SoundManager.h"

// Splits at the first dash, so "2-3" tries 2 and 3 against their own limits, while "2-3-1" passes
// "3-1" as the stage and fails because parsing stops at the second dash.
std::optional<std::pair<int, int>> GameBoot::ParseStage(std::string_view text) {
    auto dash = text.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    auto number = [](std::string_view part, int most) -> std::optional<int> {
        int value = 0;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars accepts a leading number and stops, so the end check is what rejects "2x"; an
        // empty part or one too big for an int sets ec, and "-2" parses but falls below 1.
        if (ec != std::errc() || end != part.data() + part.size() || value < 1 || value > most)
            return std::nullopt;
        return value;
    };
    auto e = number(text.substr(0, dash), game::kEpisodeCount);
    auto s = number(text.substr(dash + 1), game::kStageCount);
    if (!e || !s) return std::nullopt;
    return std::pair{*e, *s};
}

std::shared_ptr<platform::DeviceInfo> GameBoot::MakeDeviceInfo(platform::Log& log) {
#ifdef __EMSCRIPTEN__
    (void)log;
    return std::make_shared<WebDeviceInfo>();
#else
    return std::make_shared<platform::DesktopDeviceInfo>(log);
#endif
}

void GameBoot::CheckAssetTree(platform::Engine& engine) {
    // Without these folders every stage would fail to load; better said at once than as a time-out.
    const std::filesystem::path root = engine.GetAssets().Root();
    for (const char* folder : kRequiredFolders) {
        // With an error code passed in, a failed lookup counts as a missing folder and ends in the
        // message below, not in a filesystem exception.
        std::error_code ec;
        if (!std::filesystem::is_directory(root / folder, ec))
            throw std::runtime_error("assets: the asset tree '" + root.string() + "' has no folder '" +
                                     folder +
                                     "' (pictures every stage needs); point --assets at a whole asset tree");
    }
}

void GameBoot::Prepare(platform::Engine& engine, const AppOptions& options,
                       const platform::Settings& settings, const ServiceSettings& services) {
    // A repeated call returns here and ignores its arguments, so the first call's settings stay in
    // force.
    if (engine.Find("MainData")) return;
    // Runs before anything is created, so a bad tree leaves no half-built state.
    CheckAssetTree(engine);
    MainData::Setup setup;
    setup.encryption = Encryption::FromSettings(settings);
    auto folder = options.dataDir.empty() ? platform::Storage::DefaultDataDirectory()
                                          : std::filesystem::path(options.dataDir);
    setup.storage = std::make_shared<platform::Storage>(engine.GetLog(), folder);
    setup.device = MakeDeviceInfo(engine.GetLog());
    // A save never holds up a frame; quitting waits for it.
    setup.isWritingBehind = true;
    if (!options.language.empty()) setup.languageOverride = ParseLanguage(options.language);
    ServiceSettings titled = services;
    titled.gameTitle = std::string(GameInfo::Name());
    // The services get the setup before MainData::Create takes it; the directory is asked of the
    // storage, so they are given the one it uses.
    GameServices::Install(setup, titled, setup.storage->DataDirectory());
    MainData::Create(engine, setup);
    SoundManager::Create(engine);
}

namespace {

// The save read of the game's start-up (Load, then the full read), then the
// scene; `ready` runs on the game state first. With options.isSignIn sign-in
// is chosen first (and saved), as the title's choice does; with
// options.isShowAchievements the service's achievements screen opens once
// the read has signed in.
void StartAfterRead(platform::Engine& engine, const AppOptions& options, std::string scene,
                    std::function<void(MainData&)> ready) {
    MainData* mainData = engine.Find("MainData")->GetComponent<MainData>();
    mainData->Load();
    // Load has to come first, since it may set this flag from the save; the write is skipped when
    // sign-in was already chosen.
    if (options.isSignIn && !mainData->isGoogleLogin) {
        mainData->isGoogleLogin = true;
        mainData->DataSave();
    }
    // Copied out because the callback may run after this function returns, when options, a
    // temporary in StartScene, is gone.
    const bool isShowAchievements = options.isShowAchievements;
    mainData->DataLoad(platform::Bind(*mainData, [isShowAchievements, scene = std::move(scene),
                                                  ready = std::move(ready)](MainData& data, bool) {
        platform::Engine* e = &data.GetEngine();
        if (isShowAchievements && data.social) data.social->ShowAchievements();
        int cleared = 0;
        for (const auto& ep : data.episodeDatas)
            for (const auto& st : ep.stages) cleared += st.isClear;
        platform::Trace(*e, "save read: hints " + std::to_string(data.restHintNum) + ", stages cleared " +
                                std::to_string(cleared));
        // Runs before LoadScene, so the episode and stage that StartStage sets are in the state by
        // then. The read's bool result is ignored, and the scene loads either way.
        if (ready) ready(data);
        e->LoadScene(scene);
    }));
}

}  // namespace

void GameBoot::StartScene(platform::Engine& engine, const std::string& name) {
    // The title and the loading scene come before the full read; every later scene after it.
    if (name == game::scenes::kTitle || name == game::scenes::kLoading) {
        engine.Find("MainData")->GetComponent<MainData>()->Load();
        engine.LoadSceneNow(name);
        return;
    }
    platform::Engine* e = &engine;
    // Default options: no sign-in is forced and no achievements screen opens.
    StartAfterRead(engine, {}, name, [e, name](MainData&) { platform::Trace(*e, "scene start " + name); });
}

void GameBoot::StartStage(platform::Engine& engine, int episode, int stage, const AppOptions& options) {
    platform::Engine* e = &engine;
    StartAfterRead(
        engine, options, std::string(game::scenes::kMainGame), [e, episode, stage](MainData& data) {
            data.episodeNum = episode;
            data.stageNum = stage;
            platform::Trace(*e, "stage start " + std::to_string(episode) + "-" + std::to_string(stage));
        });
}

void GameBoot::StartMenu(platform::Engine& engine, const AppOptions& options) {
    platform::Engine* e = &engine;
    StartAfterRead(engine, options, std::string(game::scenes::kStageSelect),
                   [e](MainData&) { platform::Trace(*e, "menu start"); });
}
