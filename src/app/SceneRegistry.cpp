#include "app/SceneRegistry.h"

#include <functional>
#include <utility>

#include "app/ShowcaseScene.h"
#include "menu/StageSelectScene.h"
#include "windows/StageWindows.h"
#include "platform/core/Engine.h"

namespace {

using Builder = std::function<void(platform::Engine&)>;

// Name and builder of every scene, the start scene first.
std::vector<std::pair<std::string, Builder>> Scenes(const AppOptions& options) {
    (void)options;  // the game's builders take it (language, data folder)
    return {
        {"MainGame", [](platform::Engine& e) { BuildStageScene(e); }},
        {"StageSelect", [](platform::Engine& e) { BuildStageSelectScene(e); }},
        {"showcase", [](platform::Engine& e) { ShowcaseScene::Build(e); }},
    };
}

}  // namespace

void SceneRegistry::RegisterAll(platform::Engine& engine, const AppOptions& options) {
    for (auto& [name, builder] : Scenes(options)) engine.RegisterScene(name, builder);
}

std::string SceneRegistry::DefaultScene(const platform::Engine& engine) {
    auto names = Names({});
    for (const auto& name : names)
        if (name != "showcase" && engine.HasScene(name)) return name;
    return "showcase";
}

std::vector<std::string> SceneRegistry::Names(const AppOptions& options) {
    std::vector<std::string> names;
    for (auto& [name, builder] : Scenes(options)) names.push_back(name);
    return names;
}
