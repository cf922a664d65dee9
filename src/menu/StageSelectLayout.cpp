#include "menu/StageSelectLayout.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kArtRatio = 1120.0f / 300.0f;  // the episode button art
constexpr float kBottomRow = 110;              // the arrows' row
constexpr float kMinCell = 48;                 // the smallest button a finger hits well
constexpr float kMaxCell = 140;                // a tall phone: the list fills the height down to the arrows
}  // namespace

StageSelectLayout StageSelectLayout::For(platform::Vec2 canvasSize, float unsafeHeight) {
    StageSelectLayout l;
    const float room = canvasSize.y - l.listTop - unsafeHeight - kBottomRow;
    const float cell = std::floor((room - float((kShownEntries - 1) * l.interval)) / float(kShownEntries));
    const float height = std::clamp(cell, kMinCell, kMaxCell);
    l.cell = {std::min(canvasSize.x - 40, std::floor(height * kArtRatio)), height};
    l.frameSize = {l.cell.x, height * kShownEntries + float(l.interval * (kShownEntries - 1))};
    l.numberSize = {height * 0.9f, height * 0.6f};
    l.numberFont = std::round(height * 0.32f);
    // The bar's parts, at the places its art leaves for them (the art is
    // 1120 x 300, the card's middle 136 from its top).
    l.thumbSize = {std::floor(l.cell.x * 0.18f), std::floor(l.cell.x * 0.18f / 1.6f)};
    // The title has room for two lines above the middle, the progress one below.
    l.titleSize = {std::floor(l.cell.x * 0.45f), std::floor(height * 0.43f)};
    l.progressSize = {std::floor(l.cell.x * 0.45f), std::floor(height * 0.3f)};
    l.titleFont = std::clamp(std::round(height * 0.2f), 13.0f, 26.0f);
    l.progressFont = std::clamp(std::round(height * 0.17f), 12.0f, 24.0f);
    return l;
}
