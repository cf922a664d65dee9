#include "app/SceneRegistry.h"

#include <functional>
#include <utility>

#include "app/ShowcaseScene.h"
#include "menu/StageSelectScene.h"
#include "platform/core/Engine.h"
#include "startup/LoadingScene.h"
#include "startup/PrologueScene.h"
#include "startup/TitleScene.h"
#include "windows/StageWindows.h"

namespace {

using Builder = std::function<void(platform::Engine&)>;

// Name and builder of every scene, the start scene first.
std::vector<std::pair<std::string, Builder>> Scenes(const AppOptions& options) {
    (void)options;  // the game's builders take it (language, data folder)
    return {
        {std::string(SceneRegistry::kFirstScene), [](platform::Engine& e) { BuildPrologueScene(e); }},
        {"Title", [](platform::Engine& e) { BuildTitleScene(e); }},
        {"Loading", [](platform::Engine& e) { BuildLoadingScene(e); }},
        {"MainGame", [](platform::Engine& e) { BuildStageScene(e); }},
        {"StageSelect", [](platform::Engine& e) { BuildStageSelectScene(e); }},
        {std::string(SceneRegistry::kShowcase), [](platform::Engine& e) { ShowcaseScene::Build(e); }},
    };
}

}  // namespace

void SceneRegistry::RegisterAll(platform::Engine& engine, const AppOptions& options) {
    for (auto& [name, builder] : Scenes(options)) engine.RegisterScene(name, builder);
    // Decoded while a stage fades out to the menu, and while the menu fades out to a stage.
    engine.SetSceneArt("StageSelect", StageSelectArt());
    engine.SetSceneArt("MainGame", StageSceneArt());
}

std::string SceneRegistry::DefaultScene(const platform::Engine& engine) {
    return engine.HasScene(kFirstScene) ? std::string(kFirstScene) : std::string(kShowcase);
}

bool SceneRegistry::IsGameScene(std::string_view name) {
    return name != kShowcase;
}

std::vector<std::string> SceneRegistry::Names(const AppOptions& options) {
    std::vector<std::string> names;
    for (auto& [name, builder] : Scenes(options)) names.push_back(name);
    return names;
}
