/*
 * Works out the episode list's sizes from the canvas; For starts from the defaults in the header
 * and derives the rest from one cell height.
 */
#include "menu/StageSelectLayout.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kArtRatio = 1120.0f / 300.0f;  // the episode button art
constexpr float kBottomRow = 110;              // the arrows' row
constexpr float kMinCell = 48;                 // the smallest button a finger hits well
constexpr float kMaxCell = 112;
}  // namespace

StageSelectLayout StageSelectLayout::For(platform::Vec2 canvasSize, float unsafeHeight) {
    StageSelectLayout l;
    const float room = canvasSize.y - l.listTop - unsafeHeight - kBottomRow;
    // A 640 by 960 canvas without a cut-out leaves 750: less 84 for seven gaps, over eight
    // entries, 83.25 becomes 83.
    const float cell = std::floor((room - float((kShownEntries - 1) * l.interval)) / float(kShownEntries));
    const float height = std::clamp(cell, kMinCell, kMaxCell);
    l.cell = {std::min(canvasSize.x - 40, std::floor(height * kArtRatio)), height};
    l.frameSize = {l.cell.x, height * kShownEntries + float(l.interval * (kShownEntries - 1))};
    l.numberSize = {height * 0.9f, height * 0.6f};
    l.numberFont = std::round(height * 0.32f);
    return l;
}
