/*
 * Loads the game's UI pictures by name, either for the canvas or sized for the world.
 */
#include "ui/GameLook.h"

#include "data/AssetPaths.h"
#include "platform/assets/Assets.h"
#include "platform/core/Engine.h"
#include "platform/world/Sprite.h"

namespace look {

std::shared_ptr<platform::Sprite> UiSprite(platform::Engine& engine, const std::string& name) {
    return engine.GetAssets().LoadSprite(AssetPaths::Ui(name));
}

std::shared_ptr<platform::Sprite> UiWorldSprite(platform::Engine& engine, const std::string& name,
                                                float worldWidth) {
    auto texture = engine.GetAssets().LoadTexture(AssetPaths::Ui(name));
    if (!texture) return nullptr;
    // Pixels per world unit: a 200-pixel texture shown 2 units wide gives 100. worldWidth must not
    // be zero.
    return platform::Sprite::FromTexture(texture, float(texture->Width()) / worldWidth);
}

}  // namespace look
