#include "app/SceneRegistry.h"

#include <functional>
#include <utility>

#include "app/ShowcaseScene.h"
#include "data/GameShape.h"
#include "menu/StageSelectScene.h"
#include "platform/core/Engine.h"
#include "startup/LoadingScene.h"
#include "startup/PrologueScene.h"
#include "startup/TitleScene.h"
#include "windows/StageWindows.h"

namespace {

using Builder = std::function<void(platform::Engine&)>;

// Name and builder of every scene, the start scene first.
std::vector<std::pair<std::string_view, Builder>> Scenes(const AppOptions& options) {
    (void)options;  // the game's builders take it (language, data folder)
    return {
        {SceneRegistry::kFirstScene, [](platform::Engine& e) { BuildPrologueScene(e); }},
        {game::scenes::kTitle, [](platform::Engine& e) { BuildTitleScene(e); }},
        {game::scenes::kLoading, [](platform::Engine& e) { BuildLoadingScene(e); }},
        {game::scenes::kMainGame, [](platform::Engine& e) { BuildStageScene(e); }},
        {game::scenes::kStageSelect, [](platform::Engine& e) { BuildStageSelectScene(e); }},
        {SceneRegistry::kShowcase, [](platform::Engine& e) { ShowcaseScene::Build(e); }},
    };
}

}  // namespace

void SceneRegistry::RegisterAll(platform::Engine& engine, const AppOptions& options) {
    for (auto& [name, builder] : Scenes(options)) engine.RegisterScene(name, builder);
    // Decoded while a stage fades out to the menu, and while the menu fades out to a stage.
    engine.SetSceneArt(game::scenes::kStageSelect, StageSelectArt());
    engine.SetSceneArt(game::scenes::kMainGame, StageSceneArt());
}

std::string SceneRegistry::DefaultScene(const platform::Engine& engine) {
    // The showcase is the fallback on an engine where the first scene was not registered.
    return engine.HasScene(kFirstScene) ? std::string(kFirstScene) : std::string(kShowcase);
}

bool SceneRegistry::IsGameScene(std::string_view name) {
    // Tests only for the showcase, so an unknown name also counts as a game scene; whether it
    // exists has to be checked separately.
    return name != kShowcase;
}

std::vector<std::string> SceneRegistry::Names(const AppOptions& options) {
    std::vector<std::string> names;
    for (auto& [name, builder] : Scenes(options)) names.emplace_back(name);
    return names;
}
