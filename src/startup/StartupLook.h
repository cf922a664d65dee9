#pragma once

#include <memory>
#include <string>

#include "data/UiTexts.h"
#include "platform/core/Math.h"

namespace platform {
class Engine;
class Sprite;
}  // namespace platform

// What the three start-up scene builders share: their camera, their
// full-screen pictures and their texts.
namespace startup {

// The scene's main camera, showing 6 world units across.
void AddMainCamera(platform::Engine& engine);
// The picture Textures/<path> as a canvas sprite (null when missing).
std::shared_ptr<platform::Sprite> Picture(platform::Engine& engine, const std::string& path);
// The size a picture of `picture` proportions takes to cover `area` whole
// (cropping, never stretching).
platform::Vec2 CoverSize(platform::Vec2 picture, platform::Vec2 area);
// A text of the screens in the player's language, through "MainData" (its key without one).
std::string ScreenText(platform::Engine& engine, UiKey key);

}  // namespace startup
