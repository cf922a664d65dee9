/*
 * Stateless helpers for building a start-up scene: a black-backed camera, sprites from under
 * Textures/, cover sizing, and texts looked up through the "MainData" node.
 */
#include "startup/StartupLook.h"

#include <algorithm>

#include "data/MainData.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/world/Camera.h"

namespace startup {

void AddMainCamera(platform::Engine& engine) {
    auto* camera = engine.CreateNode("Main Camera")->AddComponent<platform::Camera>();
    camera->backgroundColor = platform::Color::Black();
}

std::shared_ptr<platform::Sprite> Picture(platform::Engine& engine, const std::string& path) {
    return engine.GetAssets().LoadSprite("Textures/" + path);
}

platform::Vec2 CoverSize(platform::Vec2 picture, platform::Vec2 area) {
    if (picture.x <= 0 || picture.y <= 0) return area;
    // The larger ratio wins, so both sides reach the area: 540 x 960 over 540 x 1200 gives max(1,
    // 1.25), so 675 x 1200 with the sides overhanging.
    const float scale = std::max(area.x / picture.x, area.y / picture.y);
    return picture * scale;
}

std::string ScreenText(platform::Engine& engine, UiKey key) {
    if (platform::Node* node = engine.Find("MainData"))
        if (auto* mainData = node->GetComponent<MainData>()) return mainData->UiText(key);
    return std::string(UiKeyName(key));
}

}  // namespace startup
