#pragma once

#include <memory>
#include <string>

#include "platform/core/Color.h"

namespace platform {
class Engine;
class Sprite;
}  // namespace platform

// The game's own look, shared by every scene builder: the palette and the UI
// art under Textures/UI/. The engine's UI kit (platform/ui/UiKit.h) places and
// styles; this says with which colours and pictures.
namespace look {

inline constexpr platform::Color kInk = platform::Color::Hex(0x141a2e);       // backgrounds, dimmers
inline constexpr platform::Color kPaper = platform::Color::Hex(0xf4ecd8);     // text on dark
inline constexpr platform::Color kAmber = platform::Color::Hex(0xf3c86b);     // highlights, lines
inline constexpr platform::Color kDimPaper = platform::Color::Hex(0xc4c6d2);  // text on a locked card

// The UI picture Textures/UI/<name> as a canvas sprite (null when missing).
std::shared_ptr<platform::Sprite> UiSprite(platform::Engine& engine, const std::string& name);
// The UI picture Textures/UI/<name> as a world sprite `worldWidth` world
// units wide (null when missing).
std::shared_ptr<platform::Sprite> UiWorldSprite(platform::Engine& engine, const std::string& name,
                                                float worldWidth = 1);

}  // namespace look
